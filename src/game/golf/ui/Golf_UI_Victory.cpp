/*
 * Turns the local player's finished hole into its results. DoVictory announces the finish, takes
 * the player out of play, posts the total after the last hole, reports the strokes, then picks a
 * result entry and fills the panel from it. Scores outside the prepared list get a generated
 * number instead of an icon and text, but still pass through the same achievement and coin steps.
 * The panel is then faded in, held and faded out by ShowResult, while UpdateMe keeps a separate
 * object visible only as long as the player is in play.
 */
#include "game/golf/ui/Golf_UI_Victory.h"
#include "game/session/SessionRecords.h"

#include <map>

#include "base/Dates.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine//audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/AccountProcess.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/golf/ui/Golf_UI_RightPlayerInfo.h"
#include "game/hud/CurrentMenu.h"
#include "game/menu/appearance/shop/MoneySystem_Base.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "platform/phone/Analytics.h"

namespace vantrel {

const std::vector<RecordMember<Golf_VictoryType>>& Golf_VictoryType::Members() {
    static const std::vector<RecordMember<Golf_VictoryType>> members = {
        Member("Icon", &Golf_VictoryType::Icon),
        Member("TextList", &Golf_VictoryType::TextList),
        Member("VictoryClips", &Golf_VictoryType::VictoryClips),
        Member("VictoryData", &Golf_VictoryType::VictoryData),
        Member("AchievementKey", &Golf_VictoryType::AchievementKey),
    };
    return members;
}

void Golf_UI_Victory::Describe(Type<Golf_UI_Victory>& type) {
    type.Base<CustomBehaviour>();
    type.Field("All", &Golf_UI_Victory::All);
    type.Field("VictoryGroup", &Golf_UI_Victory::VictoryGroup);
    type.Field("VictoryIcon", &Golf_UI_Victory::VictoryIcon);
    type.Field("NormalVictory", &Golf_UI_Victory::NormalVictory);
    type.Field("GeneratedVictory", &Golf_UI_Victory::GeneratedVictory);
    type.Field("NormalText", &Golf_UI_Victory::NormalText);
    type.Field("GeneratedScore", &Golf_UI_Victory::GeneratedScore);
    type.Field("GeneratedImage", &Golf_UI_Victory::GeneratedImage);
    type.Field("ParFont", &Golf_UI_Victory::ParFont);
    type.Field("BogeyFont", &Golf_UI_Victory::BogeyFont);
    type.Field("Par", &Golf_UI_Victory::Par);
    type.Field("Bogey", &Golf_UI_Victory::Bogey);
    type.Field("VictorySource", &Golf_UI_Victory::VictorySource);
    type.Field("DisableWhenVictory", &Golf_UI_Victory::DisableWhenVictory);
    type.Field("VictoryList", &Golf_UI_Victory::VictoryList);
    type.Field("OnlyPractice", &Golf_UI_Victory::OnlyPractice);
    type.State("PlayerActive", &Golf_UI_Victory::PlayerActive);
    type.State("LastShowCoins", &Golf_UI_Victory::LastShowCoins);
}

std::string Golf_UI_Victory::LeaderboardKey() const {
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    return main ? main->LeaderboardKey : std::string();
}

// On a par 4, 3 strokes give 3 - 4 + 5 = 4, par gives 5 and one over gives 6. One stroke or fewer
// is 0 whatever the par. A high score can run past the end of VictoryList, so the caller checks
// the range.
int32_t Golf_UI_Victory::ResultIndex(int32_t strokes, int32_t par) {
    return strokes <= 1 ? 0 : strokes - par + 5;
}

void Golf_UI_Victory::AwakeMe() {
    instance = this;
    // The panel starts hidden and is shown by DoVictory.
    if (All) All->SetActive(false);
}

void Golf_UI_Victory::UpdateMe() {
    PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer();
    // Until the local player exists, PlayerActive and the object keep their last state.
    if (!me) return;
    PlayerActive = me->activePlayer;
    // The object is switched only when its state differs, so it goes off once the player finishes
    // and comes back when the player is active again.
    if (DisableWhenVictory && DisableWhenVictory->ActiveSelf() != PlayerActive)
        DisableWhenVictory->SetActive(PlayerActive);
}

void Golf_UI_Victory::DoVictory(int32_t StrokeCount) {
    PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer();
    // A player who is not in play is turned away here, before any notice, report or achievement;
    // this must stay ahead of ChangePlayerActive.
    if (!me || !me->activePlayer) return;
    if (auto* notices = Golf_UI_RightPlayerInfo::instance.Get()) notices->Show(me, true);
    me->ChangePlayerActive(false);
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    Golf_Hole_Controller* hole = main ? main->CurrentHole() : nullptr;
    // Par falls back to 3 when there is no course or no current hole, so the result can still be
    // worked out.
    const int32_t par = hole ? hole->PAR : 3;
    AccountProcess* account = AccountProcess::Current();
    // Hole numbers count from 0, so on a 9-hole course only number 8 passes. The score posted is
    // the player's total, not the strokes of this hole, and workshop maps post nothing.
    if (main && main->CurrentHoleNumber + 1 == main->HoleCount() && !Virtual::isWorkshopMap() && account) {
        // The guest account keeps no board, so the line is the only trace of the post on a desktop.
        Log::Info("Golf: total {} posted to the leaderboard {}", me->Score(), LeaderboardKey());
        account->AddScoreToLeaderboard(LeaderboardKey(), me->Score(), false);
    }
    if (SaveController* save = SaveController::instance.Get()) save->Data.CheckNulls();
    // Values are sent as text, and the same report goes to both analytics services below.
    const std::map<std::string, std::string> report{
        {"UTC_Time", DateTime::UtcNow().ToIso8601()},
        {"PlayerName", Virtual::GetMyName()},
        {"IsOffline", Virtual::offlineMode() ? "True" : "False"},
        {"Players", std::to_string(VantrelNetwork::CountOfPlayersInRoom())},
        {"MaxPlayers", std::to_string(Virtual::MaxPlayers())},
        {"Par", std::to_string(par)},
        {"Strokes", std::to_string(StrokeCount)}};
    phone::EngineAnalytics().Event("HoleCompleted", report);
    phone::MobileAnalytics().Event("HoleCompleted", report);
    const int32_t index = ResultIndex(StrokeCount, par);
    const bool listed = index >= 0 && index < static_cast<int32_t>(VictoryList.size());
    // OnlyPractice stands in when the index is outside the list, so entry is valid on both paths
    // and the achievement and coin lines below need no second check.
    const Golf_VictoryType& entry = listed ? VictoryList[static_cast<std::size_t>(index)] : OnlyPractice;
    if (listed) {
        // An empty clip list is ruled out before an index is drawn from it.
        if (VictorySource && !entry.VictoryClips.empty()) {
            const auto& clip = entry.VictoryClips[static_cast<std::size_t>(
                Random::Range(0, static_cast<int32_t>(entry.VictoryClips.size())))];
            if (clip) VictorySource->PlayOneShot(clip.Get());
        }
        // Only the first text of the entry is used.
        if (NormalText && !entry.TextList.empty() && entry.TextList.front())
            NormalText->SetText(entry.TextList.front()->LastText());
        if (VictoryIcon) VictoryIcon->SetText(entry.Icon);
        if (NormalVictory) NormalVictory->SetActive(true);
        if (GeneratedVictory) GeneratedVictory->SetActive(false);
    } else {
        // At or under par the score takes the par colour and glyph, over par the bogey ones.
        const int32_t diff = StrokeCount - par;
        const bool underPar = diff <= 0;
        if (GeneratedScore) {
            GeneratedScore->SetColor(underPar ? ParFont : BogeyFont);
            // A negative number brings its own minus sign, so only the over-par case needs one
            // added: 3 strokes on a par 5 read -2, par reads 0, and 12 on a par 4 read +8.
            GeneratedScore->SetText(underPar ? std::to_string(diff) : "+" + std::to_string(diff));
        }
        if (GeneratedImage) {
            GeneratedImage->SetColor(underPar ? ParFont : BogeyFont);
            GeneratedImage->SetText(underPar ? Par : Bogey);
        }
        if (NormalVictory) NormalVictory->SetActive(false);
        if (GeneratedVictory) GeneratedVictory->SetActive(true);
    }
    // Alpha is cleared before the panel is switched on, so it does not flash at full strength
    // ahead of the fade.
    if (VictoryGroup) VictoryGroup->SetAlpha(0);
    if (All) All->SetActive(true);
    if (account && !entry.AchievementKey.empty()) account->UnlockAchievement(entry.AchievementKey);
    float coins = 0;
    // Adds up the coin lines of the entry; with none the sum is 0, and it replaces the amount of
    // the previous result.
    for (const MoneySystem_Text& line : entry.VictoryData) coins += line.MoneyCount;
    LastShowCoins = coins;
    if (MoneySystem_Base* show = MoneySystem_Base::instance.Get()) show->ShowMoneyInfo(entry.VictoryData);
    // The fade runs on the menu if there is one and on this object otherwise, so ShowResult cannot
    // assume that its host and this object end together.
    if (CurrentMenu* menu = CurrentMenu::instance.Get())
        menu->StartRoutine(ShowResult());
    else
        StartRoutine(ShowResult());
}

Routine Golf_UI_Victory::ShowResult() {
    Ref<Golf_UI_Victory> self = this;
    if (self->All) self->All->SetActive(true);
    float alpha = 0;
    // The reference is tested again after each wait because this object may be gone by then while
    // the routine goes on.
    while (self && alpha < 1) {
        // Alpha rises by 5 a second, so the fade takes about 0.2 s: a 0.02 s frame adds 0.1. The
        // cap makes it end on exactly 1, which also ends the loop.
        alpha = std::min(1.0f, alpha + 5 * Time::DeltaTime());
        if (self->VictoryGroup) self->VictoryGroup->SetAlpha(alpha);
        co_await NextFrame();
    }
    co_await Seconds(3);
    while (self && alpha > 0) {
        alpha -= 5 * Time::DeltaTime();
        // The last step can take alpha below 0, which ends the loop; the group itself is given no
        // less than 0.
        if (self->VictoryGroup) self->VictoryGroup->SetAlpha(std::max(0.0f, alpha));
        co_await NextFrame();
    }
    if (self && self->All) self->All->SetActive(false);
}

}  // namespace vantrel
