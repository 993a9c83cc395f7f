#pragma once
// The described form of a damage record, for components that show who dealt the damage and with what.
#include <vector>

#include "game/core/RecordTraits.h"
#include "game/core/SharedRecords.h"

namespace vantrel {

inline const std::vector<RecordMember<AttackerInfo>>& AttackerInfoMembers() {
    static const std::vector<RecordMember<AttackerInfo>> members = {
        Member("Weapon", &AttackerInfo::Weapon),
        Member("HelpInfo", &AttackerInfo::HelpInfo),
        Member("DMG", &AttackerInfo::DMG),
        Member("Karma", &AttackerInfo::Karma),
        Member("Flamethrower", &AttackerInfo::Flamethrower),
        Member("AttackerPlayerID", &AttackerInfo::AttackerPlayerID),
        Member("HasDamagePosition", &AttackerInfo::HasDamagePosition),
        Member("DamageFromPosition", &AttackerInfo::DamageFromPosition),
    };
    return members;
}

template <>
struct FieldTraits<AttackerInfo> : MemberListTraits<AttackerInfo, &AttackerInfoMembers> {};

}  // namespace vantrel
