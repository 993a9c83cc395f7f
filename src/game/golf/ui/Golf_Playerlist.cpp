/*
 * Fills the golf score table and runs its optional countdown. The static show and hide calls go
 * through the instance set in AwakeMe and do nothing before it exists. Opening with a time stores
 * an end moment, and UpdateMe then redraws the countdown until it runs out and closes the list
 * through the same path as a manual hide. Player rows are filled one at a time from the pool of
 * the base list, while the par row is written once, as soon as the course controller is available.
 */
#include "game/golf/ui/Golf_Playerlist.h"

#include <algorithm>

#include "engine//scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

const std::vector<RecordMember<GolfScoreContainer>>& GolfScoreContainer::Members() {
    static const std::vector<RecordMember<GolfScoreContainer>> members = {
        Member("Score", &GolfScoreContainer::Score),
        Member("All", &GolfScoreContainer::All),
    };
    return members;
}

void Golf_PlayerlistBase::Describe(Type<Golf_PlayerlistBase>& type) {
    type.Base<PlayerlistBase>();
    type.Field("ScoreInfo", &Golf_PlayerlistBase::ScoreInfo);
    type.Field("TotalScore", &Golf_PlayerlistBase::TotalScore);
}

void Golf_PlayerlistBase::SetData(int id, std::string Name, const std::vector<int32_t>& GolfScore, bool Alive,
                                  Color ImageColor) {
    MyID = id;
    if (PlayerName) PlayerName->SetText(Name);
    const int32_t holes = static_cast<int32_t>(GolfScore.size());
    int32_t total = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(ScoreInfo.size()); ++i) {
        const GolfScoreContainer& cell = ScoreInfo[static_cast<std::size_t>(i)];
        // The first nine cells and the back nine both follow the number of scores: 9 scores show
        // cells 0 to 8, 12 scores show cells 0 to 11.
        const bool shown = i < 9 ? i < std::min(9, holes) : (holes > 9 && i < holes);
        if (cell.All && cell.All->ActiveSelf() != shown) cell.All->SetActive(shown);
        if (i < holes) {
            if (cell.Score) cell.Score->SetText(std::to_string(GolfScore[static_cast<std::size_t>(i)]));
            // Summed inside the cell loop, so the total covers just the holes that have a visible
            // cell in this row.
            if (shown) total += GolfScore[static_cast<std::size_t>(i)];
        }
    }
    if (TotalScore) TotalScore->SetText(std::to_string(total));
    // The marker must be the opposite of Alive; equal values mean it is in the wrong state, and
    // only then is it switched.
    if (isDead && isDead->ActiveSelf() == Alive) isDead->SetActive(!Alive);
    if (BackgroundImage) BackgroundImage->SetColor(ImageColor);
}

void Golf_Playerlist::Describe(Type<Golf_Playerlist>& type) {
    type.Base<Playerlist>();
    type.Field("ParInfo", &Golf_Playerlist::ParInfo);
    type.Field("TotalInfo", &Golf_Playerlist::TotalInfo);
    type.Field("FillTime", &Golf_Playerlist::FillTime);
    type.Field("ShowTime", &Golf_Playerlist::ShowTime);
    type.Field("TimerAll", &Golf_Playerlist::TimerAll);
    type.State("timerActive", &Golf_Playerlist::timerActive);
}

void Golf_Playerlist::AwakeMe() {
    if (TimerAll) TimerAll->SetActive(false);
    instance = this;
    WritePars();
    Playerlist::AwakeMe();
}

void Golf_Playerlist::WritePars() {
    // A map's interface can wake before its course: the card then takes the course's par once it is there.
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    // After one successful pass the flag ends the work here, which keeps the call from each
    // UpdateMe cheap.
    if (parsWritten || !main) return;
    main->CheckHoleList();
    int32_t total = 0;
    for (int32_t i = 0; i < main->HoleCount(); ++i) {
        const int32_t par = main->Hole(i)->PAR;
        total += par;
        // A hole without a label has already been added to the total, so the sum covers the whole
        // course even when the row has fewer labels.
        if (i < static_cast<int32_t>(ParInfo.size()) && ParInfo[static_cast<std::size_t>(i)])
            ParInfo[static_cast<std::size_t>(i)]->SetText(std::to_string(par));
    }
    if (TotalInfo) TotalInfo->SetText(std::to_string(total));
    parsWritten = true;
}

void Golf_Playerlist::Open(bool withTimer, float time) {
    CurrentMenu* menu = CurrentMenu::instance.Get();
    ShowLocked = false;
    if (menu) menu->OpenPlayerlist();
    // The lock goes up only after the menu has been asked to open the list; HidePlayerlist lowers
    // it again.
    ShowLocked = true;
    timerActive = withTimer;
    if (withTimer) {
        TimeToDisable = time;
        timeBeforeTimerDisable = Time::Now() + time;
        // DrawTimer never computes a negative second, so -1 forces the label to be written on the
        // first draw, even if this countdown starts on the number the last one ended with.
        LastShowedTime = -1;
        DrawTimer();
    } else if (TimerAll) {
        TimerAll->SetActive(false);
    }
}

void Golf_Playerlist::ShowPlayerlist() {
    if (Golf_Playerlist* list = instance.Get()) list->Open(false, 0);
}

void Golf_Playerlist::ShowPlayerlist(float time) {
    if (Golf_Playerlist* list = instance.Get()) list->Open(true, time);
}

void Golf_Playerlist::HidePlayerlist() {
    Golf_Playerlist* list = instance.Get();
    if (!list) return;
    // The lock and the timer are cleared before the menu is touched, and the game view is opened
    // only if the list is the current menu, so another open menu stays as it is.
    list->ShowLocked = false;
    list->timerActive = false;
    if (list->TimerAll) list->TimerAll->SetActive(false);
    if (CurrentMenu* menu = CurrentMenu::instance.Get())
        if (menu->isPlayerlist()) menu->OpenGame();
}

void Golf_Playerlist::DrawTimer() {
    delta = timeBeforeTimerDisable - Time::Now();
    // The fill grows as time runs out: with 10 s in total and 4 s left it is 1 - 0.4 = 0.6. The
    // test above keeps a zero duration out of the division.
    if (FillTime && TimeToDisable > 0)
        FillTime->SetFillAmount(std::clamp(1 - delta / TimeToDisable, 0.0f, 1.0f));
    // The fraction is cut off, so 4.9 s left reads 4 and the last second reads 0. The label is
    // rewritten only when this whole number changes.
    CurrentShowTime = static_cast<int32_t>(std::max(0.0f, delta));
    if (CurrentShowTime != LastShowedTime && ShowTime) {
        LastShowedTime = CurrentShowTime;
        ShowTime->SetText(std::to_string(CurrentShowTime));
    }
    if (TimerAll && !TimerAll->ActiveSelf()) TimerAll->SetActive(true);
    // Has to come last: HidePlayerlist switches TimerAll off, and if it ran before the line above,
    // the panel would be switched on again with no timer left to close it. A time of zero or less
    // therefore closes the list within Open itself.
    if (delta <= 0) HidePlayerlist();
}

void Golf_Playerlist::UpdateMe() {
    WritePars();
    if (timerActive) DrawTimer();
    Playerlist::UpdateMe();
}

std::vector<Ref<PlayerOnServer_Main>> Golf_Playerlist::SortPlayerlist(
    const std::vector<Ref<PlayerOnServer_Main>>& players) {
    std::vector<Ref<PlayerOnServer_Main>> sorted;
    // Empty references are dropped first because the comparison below dereferences its left side.
    for (const auto& p : players)
        if (p) sorted.push_back(p);
    // Players who compare equal keep their incoming order, so tied rows do not swap places between
    // refreshes.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Ref<PlayerOnServer_Main>& a, const Ref<PlayerOnServer_Main>& b) {
                         return a->CompareTo(b.Get()) < 0;
                     });
    return sorted;
}

void Golf_Playerlist::SetPlayerInfo(PlayerOnServer_Main* player, int id, bool) {
    auto* golfer = dynamic_cast<PlayerOnServer_Golf*>(player);
    // The id is both the row's index in Pool and the number stored in it; players that are not
    // golfers and ids without a row are ignored.
    if (!golfer || id < 0 || id >= static_cast<int>(Pool.size())) return;
    auto* row = dynamic_cast<Golf_PlayerlistBase*>(Pool[static_cast<std::size_t>(id)].Get());
    if (row) row->SetData(id, golfer->Name(), golfer->HoleScore, golfer->activePlayer, DefaultColor);
}

void Golf_PlayerlistHoleHelper::Describe(Type<Golf_PlayerlistHoleHelper>& type) {
    type.Base<CustomBehaviour>();
    type.Field("myID", &Golf_PlayerlistHoleHelper::myID);
}
void Golf_PlayerlistHoleHelper::AwakeMe() {
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    // Ids count from 0: on a 9-hole course 0 to 8 stay and 9 is hidden.
    if (main && myID >= main->HoleCount()) Owner().SetActive(false);
}

void Golf_PlayerlistTotalHelper::Describe(Type<Golf_PlayerlistTotalHelper>& type) {
    type.Base<CustomBehaviour>();
}
void Golf_PlayerlistTotalHelper::AwakeMe() {
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    if (main && main->HoleCount() < 10) Owner().SetActive(false);
}

}  // namespace vantrel
