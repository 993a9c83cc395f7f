/*
 * Runs the course modes from finish volume to reward, and the auto-jump input. A finish volume
 * detects the local player's body and calls ShowVictory on the current mode, which sends
 * ShowWinTeam with the player id to all peers and leaves the round running. DoMoneyVictory then
 * looks that id up on each peer and compares it with the local player to decide who counts the
 * win. Bhop_AutoJump stands apart from this path and feeds the jump key into a Mobile each frame.
 */
#include "game/session/modes/Gamemode_Bhop.h"

#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/AccountProcess.h"
#include "game/core/SaveController.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Mobile.h"
#include "game/player/PlayerHealth.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/TimeUpdater.h"

namespace vantrel {

void Gamemode_Course::Describe(Type<Gamemode_Course>& type) {
    type.Base<Gamemode_Main>();
}

void Gamemode_Course::ShowVictory(uint64_t PlayerID) {
    // The call goes out under thisType(), so an override there decides which type it names; with
    // no view nothing is sent.
    if (VView) VView->RPC<&Gamemode_Main::ShowWinTeam>(thisType(), RpcTarget::All, PlayerID);
}

void Gamemode_Bhop::Describe(Type<Gamemode_Bhop>& type) {
    type.Base<Gamemode_Course>();
}

const TypeInfo& Gamemode_Bhop::thisType() const {
    return TypeRegistry::Of<Gamemode_Bhop>();
}

void Gamemode_Bhop::FindTeamForMe(uint64_t PlayerID) {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (PlayerOnServer_Main* player = loader ? loader->GetPlayerByOwnerID(PlayerID) : nullptr)
        player->SetTeamID(0);
}

void SurfGamemode::Describe(Type<SurfGamemode>& type) {
    type.Base<Gamemode_Course>();
}

// SurfGamemode does not override thisType(), so the call names its type directly.
void SurfGamemode::ShowVictory(uint64_t PlayerID) {
    if (VView)
        VView->RPC<&Gamemode_Main::ShowWinTeam>(TypeRegistry::Of<SurfGamemode>(), RpcTarget::All, PlayerID);
}

void SurfGamemode::FindTeamForMe(uint64_t PlayerID) {
    MainModeLoad* loader = MainModeLoad::Instance();
    // An id that is not registered, or a missing loader, returns quietly and sets no team here.
    if (loader && loader->HasPlayer(PlayerID)) throw std::logic_error("FindTeamForMe not working!");
}

// Finish -------------------------------------------------------------------------------------------

void Bhop_VictoryCube::Describe(Type<Bhop_VictoryCube>&) {}

void Bhop_VictoryCube::OnTriggerEnter(Collider& other) {
    PlayerHealth* health = other.BodyObject().GetComponentInChildren<PlayerHealth>(true);
    if (!health) health = other.Owner().GetComponentInParent<PlayerHealth>();
    if (!health) return;
    VantrelSyncView* view = health->View.Get();
    // Each peer reports just its own body, so one finish is not announced again by the peers that
    // see a remote copy.
    if (!view || !view->IsMine()) return;
    if (inside_.Get() == &other.BodyObject()) return;
    const bool reentry = Time::Now() - leftAt_ < 1;
    // Recorded even on a quick re-entry, so that the next exit matches and restarts the one-second
    // wait. Out at 10.0 and back at 10.4 pays nothing; out again at 10.5 and back at 11.6 pays.
    inside_ = &other.BodyObject();
    if (reentry) return;
    PlayerOnServer_Main* player = health->MyPlayer();
    Gamemode_Main* mode = Gamemode_Main::Current();
    if (player && mode) mode->ShowVictory(player->PlayerID);
}

void Bhop_VictoryCube::OnTriggerExit(Collider& other) {
    // The first collider to leave clears inside_, so exits of the same body's other colliders stop
    // here and leftAt_ keeps the time of the first.
    if (inside_.Get() != &other.BodyObject()) return;
    inside_.Reset();
    leftAt_ = Time::Now();
}

void Surf_VictoryCube::Describe(Type<Surf_VictoryCube>& type) {
    type.Base<Bhop_VictoryCube>();
}

// Shows --------------------------------------------------------------------------------------------

void Bhop_ShowVictory::Describe(Type<Bhop_ShowVictory>& type) {
    type.Base<FFA_ShowVictory>();
}

void Bhop_ShowVictory::StartMe() {
    // Surf_ShowVictory overrides StartMe with an empty body, so it never subscribes and the clock
    // does not end its round.
    if (TimeUpdater* clock = TimeUpdater::Instance()) clock->OnTimeOut.Add(this, &Bhop_ShowVictory::TimeOut);
}

void Bhop_ShowVictory::TimeOut() {
    if (Gamemode_Main* mode = Gamemode_Main::Current()) mode->EndRound();
}

void Bhop_ShowVictory::DoMoneyVictory(uint64_t PlayerID) {
    Gamemode_Main* mode = Gamemode.Get();
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    if (!mode || !mine || mode->Teams.empty()) return;
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* winner = loader ? loader->GetPlayerByOwnerID(PlayerID) : nullptr;
    // An id the loader does not know gives a null winner, which counts as not won; the lines below
    // are still built and passed to Reward.
    const bool won = winner && winner == mine;
    const RoleInfo& role = mine->Role();
    std::vector<MoneySystem_Text> lines;
    // This line goes to a local player on the mode's first team, whether or not he is the
    // finisher; the counting below also needs won.
    if (mode->Teams[0].UniqueTeamID == role.UniqueTeamID) {
        lines.push_back(YourTeamVictory.RandomData());
        // Only the finisher's own peer counts the win; every peer sees every finish.
        SaveController* save = SaveController::instance.Get();
        // Stays null for a team id other than 0, 1 or 2, and then neither the statistics nor the
        // leaderboard change.
        int32_t* counter = nullptr;
        if (won && save) {
            if (role.UniqueTeamID == 0) counter = &save->Data.Stats.InnocentVictoryCount;
            if (role.UniqueTeamID == 1) counter = &save->Data.Stats.TraitorVictoryCount;
            if (role.UniqueTeamID == 2) counter = &save->Data.Stats.DetectiveVictoryCount;
        }
        if (counter) {
            // Raised before the leaderboard call, so the score sent is the new total: a stored 4
            // becomes 5 and 5 is sent.
            ++*counter;
            if (AccountProcess* account = AccountProcess::Current())
                account->AddScoreToLeaderboard(role.LeaderboardKey, *counter, false);
        }
    }
    lines.push_back(OnlyForPlay.RandomData());
    Reward(lines, won);
}

void Surf_ShowVictory::Describe(Type<Surf_ShowVictory>& type) {
    type.Base<Bhop_ShowVictory>();
}

// Auto-jump ----------------------------------------------------------------------------------------

void Bhop_AutoJump::Describe(Type<Bhop_AutoJump>& type) {
    type.Field("JumpActive", &Bhop_AutoJump::JumpActive);
    type.Field("Mobile", &Bhop_AutoJump::Mobile);
    type.Field("JumpRepeatTime", &Bhop_AutoJump::JumpRepeatTime);
    type.Field("JumpActiveIcon", &Bhop_AutoJump::JumpActiveIcon);
    type.State("Jumped", &Bhop_AutoJump::Jumped);
    type.Action("ChangeJumpState", &Bhop_AutoJump::ChangeJumpState);
}

void Bhop_AutoJump::OnAwake() {
    if (SceneObject* icon = JumpActiveIcon.Get()) icon->SetActive(JumpActive);
}

void Bhop_AutoJump::ChangeJumpState() {
    JumpActive = !JumpActive;
    if (SceneObject* icon = JumpActiveIcon.Get()) icon->SetActive(JumpActive);
}

void Bhop_AutoJump::OnUpdate() {
    // An assigned Mobile takes precedence over the registered one. If neither exists the frame is
    // skipped with Jumped unchanged, so a release still owed is sent once an input appears.
    vantrel::Mobile* input = Mobile ? Mobile.Get() : vantrel::Mobile::Registered.Get();
    if (!input) return;
    if (JumpActive) {
        if (LastJumpTime < Time::Now()) {
            input->SetKeyDown("Space");
            // Holds the earliest time for the next press, not the time of the last one. With a
            // repeat of 0.05, a press at 2.00 stores 2.05, and frames up to then only hold the
            // key.
            LastJumpTime = Time::Now() + JumpRepeatTime;
        }
        input->SetKey("Space");
        Jumped = true;
    } else if (Jumped) {
        // Jumped remembers that the key is held, so switching off releases it once and later idle
        // frames leave the player's own key input alone.
        input->SetKeyUp("Space");
        Jumped = false;
    }
}

}  // namespace vantrel
