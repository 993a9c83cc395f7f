/*
 * Lists the named members of the weapon, impact and drop records, which the traits in the header
 * use as their content form. Each list is built on the first call and shared from then on, so the
 * returned reference stays valid until the program shuts down. The strings are the names used in
 * content, so renaming one cuts the tie to content already written under it.
 */
#include "game/weapons/WeaponTypes.h"

#include "engine/audio/AudioClip.h"

namespace vantrel {

// A member added to the record has to be added here as well, or the list will not know it.
const std::vector<RecordMember<WeaponInfo>>& WeaponInfo::Members() {
    static const std::vector<RecordMember<WeaponInfo>> members{
        Member("ShowName", &WeaponInfo::ShowName),
        Member("Name", &WeaponInfo::Name),
        Member("ResourceThirdName", &WeaponInfo::ResourceThirdName),
        Member("ResourceFirstName", &WeaponInfo::ResourceFirstName),
        Member("DefaultScale", &WeaponInfo::DefaultScale),
        Member("RotationLocal", &WeaponInfo::RotationLocal),
        Member("PositionLocal", &WeaponInfo::PositionLocal),
        Member("WeaponType", &WeaponInfo::WeaponType),
        Member("CanAIM", &WeaponInfo::CanAIM),
        Member("AmmoInMax", &WeaponInfo::AmmoInMax),
        Member("AmmoMax", &WeaponInfo::AmmoMax),
        Member("PickUpAudio", &WeaponInfo::PickUpAudio),
        Member("Icon", &WeaponInfo::Icon),
        Member("NotDropable", &WeaponInfo::NotDropable),
        Member("CanFire", &WeaponInfo::CanFire),
    };
    return members;
}

// This list and the two below are free functions because their records are declared elsewhere; the
// header ties each to its record through MemberListTraits.
const std::vector<RecordMember<SourceList>>& SourceListMembers() {
    static const std::vector<RecordMember<SourceList>> members{
        Member("ParticleType", &SourceList::ParticleType),
        Member("ClipList", &SourceList::ClipList),
        Member("ImpactList", &SourceList::ImpactList),
    };
    return members;
}

const std::vector<RecordMember<TagImpact>>& TagImpactMembers() {
    static const std::vector<RecordMember<TagImpact>> members{
        Member("TagName", &TagImpact::TagName),
        Member("ResourceName", &TagImpact::ResourceName),
    };
    return members;
}

const std::vector<RecordMember<DropItemData>>& DropItemDataMembers() {
    static const std::vector<RecordMember<DropItemData>> members{
        Member("ItemName", &DropItemData::ItemName),
        Member("DropResource", &DropItemData::DropResource),
    };
    return members;
}

}  // namespace vantrel
