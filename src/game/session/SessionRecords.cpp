/*
 * Builds the tables that pair text names with the fields of three plain records, so that code can
 * walk a record's fields without knowing them in advance. Each function fills its table on the
 * first call and returns the same vector by reference afterwards.
 */
#include "game/session/SessionRecords.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Translator.h"

namespace vantrel {

// The names are written out separately from the member pointers, so renaming a C++ field leaves
// its text name as it was. Keep spellings such as "PersentOfAll" unless whatever uses the names
// changes too.
const std::vector<RecordMember<RoleInfo>>& RoleInfoMembers() {
    // A function-local static is built on first use, once even if threads race, so a caller
    // running during static initialisation still gets a full table.
    static const std::vector<RecordMember<RoleInfo>> members = {
        Member("Name", &RoleInfo::Name),
        Member("color", &RoleInfo::color),
        Member("RoleName", &RoleInfo::RoleName),
        Member("VictoryText", &RoleInfo::VictoryText),
        Member("TeamMaximal", &RoleInfo::TeamMaximal),
        Member("hasMaximal", &RoleInfo::hasMaximal),
        Member("PersentOfAll", &RoleInfo::PersentOfAll),
        Member("isPriority", &RoleInfo::isPriority),
        Member("MyTeamNameInPriority", &RoleInfo::MyTeamNameInPriority),
        Member("UniqueTeamID", &RoleInfo::UniqueTeamID),
        Member("MyPriorityTeamID", &RoleInfo::MyPriorityTeamID),
        Member("MinimalPlayersToBe", &RoleInfo::MinimalPlayersToBe),
        Member("PlayerResource", &RoleInfo::PlayerResource),
        Member("TeamShowType", &RoleInfo::TeamShowType),
        Member("ShowThisTeam", &RoleInfo::ShowThisTeam),
        Member("ChatType", &RoleInfo::ChatType),
        Member("VoiceType", &RoleInfo::VoiceType),
        Member("VoiceNumber", &RoleInfo::VoiceNumber),
        Member("DeadAddTime", &RoleInfo::DeadAddTime),
        Member("KarmaLostForKillThisTeam", &RoleInfo::KarmaLostForKillThisTeam),
        Member("KarmaLostForKillOtherTeams", &RoleInfo::KarmaLostForKillOtherTeams),
        Member("KarmaLostForKillMyTeamPlayers", &RoleInfo::KarmaLostForKillMyTeamPlayers),
        Member("AchievementKey", &RoleInfo::AchievementKey),
        Member("LeaderboardKey", &RoleInfo::LeaderboardKey),
    };
    return members;
}

const std::vector<RecordMember<SpectratorOptionInfo>>& SpectratorOptionMembers() {
    // Entries hold pointers to members, not addresses in one object, so a single table serves
    // every SpectatorOptionInfo.
    static const std::vector<RecordMember<SpectratorOptionInfo>> members = {
        Member("Chat", &SpectratorOptionInfo::Chat),
        Member("VoiceChat", &SpectratorOptionInfo::VoiceChat),
        Member("TeamColor", &SpectratorOptionInfo::TeamColor),
    };
    return members;
}

const std::vector<RecordMember<MoneySystem_Text>>& MoneyTextMembers() {
    static const std::vector<RecordMember<MoneySystem_Text>> members = {
        Member("MoneyCount", &MoneySystem_Text::MoneyCount),
        Member("TextInfo", &MoneySystem_Text::TextInfo),
        Member("Description", &MoneySystem_Text::Description),
    };
    // The reference stays valid after return because the vector is static.
    return members;
}

}  // namespace vantrel
