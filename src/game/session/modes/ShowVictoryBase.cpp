/*
 * Plays the victory show once the game mode announces a winner. The mode's event reaches
 * OnShowVictory, which hands out rewards, blanks the best-player rows, fills the panel and
 * schedules its hiding. The number passed along is a team index in the base show and a player's
 * owner id in the free-for-all one, so the latter overrides the steps that interpret it. Both
 * variants collect reward lines and give them to Reward, which raises the profile's progress and,
 * if asked, runs the coin display.
 */
#include "game/session/modes/ShowVictoryBase.h"

#include <stdexcept>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/AccountProcess.h"
#include "game/core/GlobalInGame.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/menu/appearance/shop/MoneySystem_Base.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/SessionRecords.h"
#include "game/session/modes/BestPlayersData.h"

namespace vantrel {

const MoneySystem_Text& Mafia_VictoryType::RandomData() const {
    // An empty list has no valid index to draw, so this test must precede the draw. The returned
    // reference points into VictoryData and lasts only until that vector is changed.
    if (VictoryData.empty()) throw std::runtime_error("no reward line");
    return VictoryData[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(VictoryData.size())))];
}

const std::vector<RecordMember<Mafia_VictoryType>>& Mafia_VictoryType::Members() {
    static const std::vector<RecordMember<Mafia_VictoryType>> members = {
        Member("VictoryData", &Mafia_VictoryType::VictoryData),
        Member("AchievementKey", &Mafia_VictoryType::AchievementKey),
    };
    return members;
}

const std::vector<RecordMember<BestPlayers>>& BestPlayers::Members() {
    static const std::vector<RecordMember<BestPlayers>> members = {
        Member("Info", &BestPlayers::Info),
        Member("Nickname", &BestPlayers::Nickname),
    };
    return members;
}

void ShowVictoryBase::Describe(Type<ShowVictoryBase>& type) {
    type.Base<CustomBehaviour>();
    type.Field("AllObject", &ShowVictoryBase::AllObject);
    type.Field("WinColor", &ShowVictoryBase::WinColor);
    type.Field("WinText", &ShowVictoryBase::WinText);
    // The described name differs from the C++ member, because BestPlayers is already the name of
    // the row struct.
    type.Field("BestPlayers", &ShowVictoryBase::BestPlayerRows);
    type.Field("Gamemode", &ShowVictoryBase::Gamemode);
    type.Field("ShowTime", &ShowVictoryBase::ShowTime);
    type.Field("VView", &ShowVictoryBase::VView).Required();
    type.Field("OnlyForPlay", &ShowVictoryBase::OnlyForPlay);
    type.Field("YourTeamVictory", &ShowVictoryBase::YourTeamVictory);
    type.State("LastShowCoins", &ShowVictoryBase::LastShowCoins);
    type.State("LastShowLines", &ShowVictoryBase::LastShowLines);
}

// The show links to its mode at creation, whatever the ready flag.
void ShowVictoryBase::OnAwake() {
    instance = this;
    // A mode already linked takes precedence; the current one is only a fallback. With neither,
    // the show stays unsubscribed.
    if (!Gamemode) Gamemode = Gamemode_Main::Current();
    if (Gamemode_Main* mode = Gamemode.Get())
        mode->OnWinTeamShowed.Add(this, &ShowVictoryBase::OnShowVictory);
}

void ShowVictoryBase::OnDestroy() {
    // A later show may have replaced this one in the static reference, and its entry must survive
    // this destruction.
    if (instance.Get() == this) instance.Reset();
}

// The steps are virtual and run in a fixed order. An exception from an earlier step, such as an
// unknown winner, leaves this method before the panel is shown and before hiding is scheduled.
void ShowVictoryBase::OnShowVictory(uint64_t value) {
    Log::Info("Victory show ");
    DoMoneyVictory(value);
    std::vector<BestBase*> best;
    if (BestPlayersData* data = Virtual::GlobalInGameEvents().BestPlayersData.Get())
        best = data->Categories();
    DoPretendents(best);
    DoVictoryPanel(value);
    CallAfter(ShowTime, &ShowVictoryBase::HideWin);
}

// Both team numbers are indices into mode.Teams, and one outside the list counts as not winning.
// Roles sharing a UniqueTeamID win together. A non-priority role also wins with the team whose
// index it holds in MyPriorityTeamID: if that is 0, it wins when team 0 does, even though the
// unique ids differ.
bool ShowVictoryBase::OnWinningSide(const Gamemode_Main& mode, int32_t team, int32_t myTeam) {
    const auto count = static_cast<int32_t>(mode.Teams.size());
    if (team < 0 || team >= count || myTeam < 0 || myTeam >= count) return false;
    const RoleInfo& winner = mode.Teams[static_cast<std::size_t>(team)];
    const RoleInfo& mine = mode.Teams[static_cast<std::size_t>(myTeam)];
    if (winner.UniqueTeamID == mine.UniqueTeamID) return true;
    return !mine.isPriority && mine.MyPriorityTeamID == team;
}

void ShowVictoryBase::Reward(const std::vector<MoneySystem_Text>& lines, bool credit) {
    float coins = 0;
    for (const MoneySystem_Text& line : lines) coins += line.MoneyCount;
    // Progress grows even when credit is false. Lines of 50 and 20 coins make 70, so 7 is added.
    // The early return below then leaves the LastShow values of the previous credited show in
    // place.
    if (SaveController* save = SaveController::instance.Get()) save->Data.Profile.Progress += coins / 10;
    if (!credit) return;
    LastShowCoins = coins;
    LastShowLines = static_cast<int32_t>(lines.size());
    // The coin panel belongs to the in-game interface; a scene without it credits nothing.
    if (MoneySystem_Base* money = MoneySystem_Base::instance.Get())
        money->ShowMoneyInfo(lines);
    else
        Log::Error("Victory show: no coin panel in the scene");
}

void ShowVictoryBase::DoMoneyVictory(uint64_t value) {
    Gamemode_Main* mode = Gamemode.Get();
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    if (!mode || !mine) return;
    const auto team = static_cast<int32_t>(value);
    // With three teams, only 0, 1 and 2 pass. The check comes before any reward, so a bad index
    // changes neither the profile nor the counters.
    if (team < 0 || team >= static_cast<int32_t>(mode->Teams.size()))
        throw std::out_of_range("winner is not a team");
    const RoleInfo& role = mine->Role();
    std::vector<MoneySystem_Text> lines;
    if (OnWinningSide(*mode, team, mine->TeamID())) {
        lines.push_back(YourTeamVictory.RandomData());
        // Stays null without a save or for a role id other than 0 to 2; such a winner still gets
        // the victory line, but no count or leaderboard score.
        int32_t* counter = nullptr;
        SaveController* save = SaveController::instance.Get();
        if (save) {
            if (role.UniqueTeamID == 0) counter = &save->Data.Stats.InnocentVictoryCount;
            if (role.UniqueTeamID == 1) counter = &save->Data.Stats.TraitorVictoryCount;
            if (role.UniqueTeamID == 2) counter = &save->Data.Stats.DetectiveVictoryCount;
        }
        if (counter) {
            // The leaderboard receives the new total and not the step, so the increment has to
            // come first: a count of 11 becomes 12, and 12 is sent.
            ++*counter;
            if (AccountProcess* account = AccountProcess::Current())
                account->AddScoreToLeaderboard(role.LeaderboardKey, *counter, false);
        }
    }
    // Winners and losers alike get this line, so a winner ends up with two lines and a loser with
    // one.
    lines.push_back(OnlyForPlay.RandomData());
    Reward(lines, true);
}

void ShowVictoryBase::DoVictoryPanel(uint64_t value) {
    Gamemode_Main* mode = Gamemode.Get();
    if (!mode) return;
    const RoleInfo& team = mode->GetTeamInfo(static_cast<int32_t>(value));
    // A team named "None" leaves the panel as it was, with no text, colour or activation applied.
    if (team.Name == "None") return;
    if (Panel* color = WinColor.Get()) color->SetColor(team.color);
    if (Label* text = WinText.Get())
        text->SetText(team.VictoryText ? team.VictoryText->LastText() : team.Name);
    if (SceneObject* panel = AllObject.Get()) panel->SetActive(true);
}

void ShowVictoryBase::CheckRemovedPlayers() {
    // No category records nominees, so there is no candidate to drop.
}

void ShowVictoryBase::DoPretendents(std::vector<BestBase*>) {
    CheckRemovedPlayers();
    for (BestPlayers& row : BestPlayerRows) {
        if (Label* info = row.Info.Get()) info->SetText("");
        if (Label* name = row.Nickname.Get()) name->SetText("");
    }
}

void ShowVictoryBase::HideWin() {
    // Runs later from the timer set in OnShowVictory; a standard exception ends here as a log
    // entry and does not reach the timer's caller.
    try {
        if (SceneObject* panel = AllObject.Get()) panel->SetActive(false);
    } catch (const std::exception& e) {
        Log::Write(Log::Level::Error, std::string("Error in HideWin ") + e.what());
    }
}

void FFA_ShowVictory::Describe(Type<FFA_ShowVictory>& type) {
    type.Base<ShowVictoryBase>();
}

// Here the argument identifies a player, so the team range check of the base does not apply. The
// extra line depends on sharing the first team's unique id, while the coin display depends on
// being the winner.
void FFA_ShowVictory::DoMoneyVictory(uint64_t PlayerID) {
    Gamemode_Main* mode = Gamemode.Get();
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    if (!mode || !mine || mode->Teams.empty()) return;
    std::vector<MoneySystem_Text> lines;
    if (mode->Teams[0].UniqueTeamID == mine->Role().UniqueTeamID) {
        MoneySystem_Text line = YourTeamVictory.RandomData().Clone();
        // Scales a separate record, so the configured line keeps its amount for the next show. A
        // line of 10 coins in a room of 8 players pays 80.
        line.MoneyCount *= static_cast<float>(VantrelNetwork::CountOfPlayersInRoom());
        lines.push_back(line);
    }
    lines.push_back(OnlyForPlay.RandomData());
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* winner = loader ? loader->GetPlayerByOwnerID(PlayerID) : nullptr;
    // For everyone but the winner, credit is false, and Reward adds progress only.
    Reward(lines, winner && winner == mine);
}

void FFA_ShowVictory::DoVictoryPanel(uint64_t PlayerID) {
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* winner = loader ? loader->GetPlayerByOwnerID(PlayerID) : nullptr;
    // Thrown before the panel is touched, so an unknown winner never shows an old name or colour.
    if (!winner) throw std::runtime_error("winner is not registered");
    if (Panel* color = WinColor.Get())
        if (RoleInfo* role = winner->getMyRole()) color->SetColor(role->color);
    if (Label* text = WinText.Get()) text->SetText(winner->Name());
    if (SceneObject* panel = AllObject.Get()) panel->SetActive(true);
}

}  // namespace vantrel
