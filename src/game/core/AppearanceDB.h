#pragma once
// The catalogue of one kind of appearance item, loaded by the kind's name followed by "_DB", and the
// designers' word list that only their tools use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "game/core/ItemKinds.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

enum class MenuWeaponBuyType : int32_t { HereGray = 0, HereGold = 1, DropInCase = 2 };
enum class WeaponQualityType : int32_t {
    Standard = 0,
    IndustrialClass = 1,
    Special = 2,
    Limited = 3,
    Secret = 4,
    Arcane = 5,
    ExtraRare = 6,
};

/// One skin of a catalogue entry.
struct SkinPack {
    static const std::vector<RecordMember<SkinPack>>& Members();
    std::string ShowName;
    std::string SaveName;
    WeaponQualityType Quality = WeaponQualityType::Standard;
    bool NeedHas = true;
    bool IsHas = false;
    float Cost = 1000;
    MenuWeaponBuyType BuyType = MenuWeaponBuyType::HereGray;
};

/// One catalogue entry; the save name "None" marks the empty entry.
struct MenuWeaponInfo {
    static const std::vector<RecordMember<MenuWeaponInfo>>& Members();
    std::string ShowName;
    std::string SaveName;
    float AmmoInMax = 30, Magazines = 3, Damage = 20, FireRate = 0.7f, Recoil = 0.6f, AcuurateRange = 200,
          Mobility = 0.8f, Penetration = 100;
    std::string SpawnObject;
    std::vector<SkinPack> SkinPacks;
    Vector3 LocalRotation{};
    ItemCategory Category = ItemCategory::None;

    const SkinPack* FindSkin(const std::string& SkinName) const;
};

template <>
struct FieldTraits<SkinPack> : RecordTraits<SkinPack> {};
template <>
struct FieldTraits<MenuWeaponInfo> : RecordTraits<MenuWeaponInfo> {};

/// The catalogue of one kind of appearance item.
class AppearanceDB : public Asset {
public:
    static void Describe(vantrel::Type<AppearanceDB>& type);
    ItemCategory Category = ItemCategory::None;
    AppearanceType Type = AppearanceType::None;
    int32_t SaveID = 0;
    std::vector<MenuWeaponInfo> DB;
    std::string Bundle;

    /// The first entry with that save name, or none.
    const MenuWeaponInfo* Find(const std::string& Name) const;
    /// The same through an output: true with the entry, or false and none.
    bool Find(const MenuWeaponInfo*& FindedWeapon, const std::string& Name) const {
        FindedWeapon = Find(Name);
        return FindedWeapon != nullptr;
    }
    /// The entry's spawn object; an unknown name comes back unchanged.
    std::string ConvertSavedNameToSpawnObject(const std::string& name) const;
};

/// One word of the designers' list.
struct TranslatorWordDB {
    static const std::vector<RecordMember<TranslatorWordDB>>& Members();
    std::string Word;
    std::vector<std::string> TranslatedWord;
    std::string GlobalID;
};

template <>
struct FieldTraits<TranslatorWordDB> : RecordTraits<TranslatorWordDB> {};

/// The designers' word list; the running game never reads it.
class TranslatorsDB : public Asset {
public:
    static void Describe(Type<TranslatorsDB>& type);
    std::string LastUsedID_String;
    std::vector<TranslatorWordDB> Words;

    uint64_t LastUsedID() const;
    void SetLastUsedID(uint64_t id) { LastUsedID_String = std::to_string(id); }
    uint64_t GetNextID();
    std::string GetWordFromID(const std::string& GlobalID) const;
    /// Gives the word's id, adding it with the next id when it is new; always true.
    bool HasInDB(const std::string& Word, const std::vector<std::string>& Translated, std::string& GlobalID);
    bool HasInDB_GlobalID(const std::string& GlobalID) const;
    void RemoveFromDB_GlobalID(const std::string& GlobalID);
    std::vector<std::string> GetAllIdsOfContains(const std::string& Word) const;
    static TranslatorsDB* Instance();
};

}  // namespace vantrel
