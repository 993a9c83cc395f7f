#pragma once
// The plain records of weapons and world items: weapon kinds, weapon definitions, the occupied-slot
// record, count selectors and item kinds, with the content forms of the records the templates hold.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/RecordTraits.h"
#include "game/core/SharedRecords.h"

namespace vantrel {

class AudioClip;

/// The kind of a held weapon: picks its attach point, animator flag and layer.
enum class TypeOfWeapon : int32_t {
    None = 0,
    Rifle = 1,
    Pistol = 2,
    Knife = 3,
    Grenade = 4,
    SniperRifle = 5
};

/// One count of a slot.
enum class InventoryHowMuchField : uint8_t { AmmoIN = 0, AmmoHas = 1, MaxAmmo = 2 };

/// How a world item is handled when looked at: taken, or used.
enum class ItemDataType : uint8_t { ItemBase = 0, MilitaryItem = 1, InvokeMe = 2 };

/// One weapon definition of the controller's table; a switch holds a copy.
struct WeaponInfo {
    std::string ShowName;
    /// The key that slots, switch messages and damage records use.
    std::string Name;
    std::string ResourceThirdName;
    std::string ResourceFirstName;
    Vector3 DefaultScale{1, 1, 1};
    /// Degrees.
    Vector3 RotationLocal{};
    Vector3 PositionLocal{};
    TypeOfWeapon WeaponType = TypeOfWeapon::None;
    bool CanAIM = false;
    int16_t AmmoInMax = 0;
    int16_t AmmoMax = 0;
    Ref<AudioClip> PickUpAudio;
    /// Content path of the icon picture.
    std::string Icon;
    bool NotDropable = false;
    bool CanFire = true;

    WeaponInfo Clone() const { return *this; }
    static const std::vector<RecordMember<WeaponInfo>>& Members();
};

/// One occupied slot as the weapon controller numbers them.
struct LastWeapon {
    std::string Weapon;
    std::string Skin;
    bool NotDropable = false;
};

template <>
struct FieldTraits<WeaponInfo> : RecordTraits<WeaponInfo> {};

/// Content forms of the shared impact and drop records, whose members are listed here.
const std::vector<RecordMember<SourceList>>& SourceListMembers();
const std::vector<RecordMember<TagImpact>>& TagImpactMembers();
const std::vector<RecordMember<DropItemData>>& DropItemDataMembers();

template <>
struct FieldTraits<SourceList> : MemberListTraits<SourceList, &SourceListMembers> {};
template <>
struct FieldTraits<TagImpact> : MemberListTraits<TagImpact, &TagImpactMembers> {};
template <>
struct FieldTraits<DropItemData> : MemberListTraits<DropItemData, &DropItemDataMembers> {};

}  // namespace vantrel
