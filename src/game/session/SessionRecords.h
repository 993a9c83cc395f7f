#pragma once
// Content forms of the shared records that the session's templates set: teams, spectator options and
// reward lines.
#include <string>
#include <vector>

#include "game/core/MonoExtensions.h"
#include "game/core/RecordTraits.h"
#include "game/core/SharedRecords.h"
#include "game/session/Gamemode_Main.h"

namespace vantrel {

const std::vector<RecordMember<RoleInfo>>& RoleInfoMembers();
const std::vector<RecordMember<SpectratorOptionInfo>>& SpectratorOptionMembers();
const std::vector<RecordMember<MoneySystem_Text>>& MoneyTextMembers();

template <>
struct FieldTraits<RoleInfo> : MemberListTraits<RoleInfo, &RoleInfoMembers> {};
template <>
struct FieldTraits<SpectratorOptionInfo> : MemberListTraits<SpectratorOptionInfo, &SpectratorOptionMembers> {
};
template <>
struct FieldTraits<MoneySystem_Text> : MemberListTraits<MoneySystem_Text, &MoneyTextMembers> {};

}  // namespace vantrel
