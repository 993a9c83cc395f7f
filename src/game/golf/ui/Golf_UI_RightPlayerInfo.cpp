/*
 * Lends pooled notice rows to players and takes them back. Show picks a row that is not in use,
 * growing the pool if needed, and the row writes the name and strokes and starts its own wait. A
 * row is released in one of three ways: the wait ends, Hide is called for its player, or the
 * player object disappears. Active_Status is the mark for a taken row, so it has to agree with
 * whether the row's object is really switched on.
 */
#include "game/golf/ui/Golf_UI_RightPlayerInfo.h"

#include "engine//scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

namespace {
constexpr float HideDelay = 5;  // seconds
}

void Golf_UI_RightPlayerInfo_Pool::Describe(Type<Golf_UI_RightPlayerInfo_Pool>& type) {
    type.Field("All", &Golf_UI_RightPlayerInfo_Pool::All);
    type.Field("tr", &Golf_UI_RightPlayerInfo_Pool::tr);
    type.Field("PlayerName", &Golf_UI_RightPlayerInfo_Pool::PlayerName);
    type.Field("StrokeCount", &Golf_UI_RightPlayerInfo_Pool::StrokeCount);
    type.State("Active_Status", &Golf_UI_RightPlayerInfo_Pool::Active_Status);
}

void Golf_UI_RightPlayerInfo_Pool::Prepare(bool active) {
    // An unchanged state returns before the object is touched, so a caller that needs the object
    // switched regardless must first make the flag differ, as GeneratePool does.
    if (active == Active_Status) return;
    Active_Status = active;
    if (All) All->SetActive(active);
}

void Golf_UI_RightPlayerInfo_Pool::Prepare(bool active, PlayerOnServer_Golf* player) {
    LastPlayer = player;
    // Remembers that a player was set, which lets OnUpdate tell a player who has gone from a row
    // that never had one.
    hadPlayer = player != nullptr;
    Prepare(active);
    // Without a player there is nothing to write and no wait is started, so such a row stays as it
    // is until someone changes it.
    if (!player) return;
    if (PlayerName) PlayerName->SetText(player->Name());
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    if (StrokeCount)
        StrokeCount->SetText(std::to_string(player->ScoreOf(main ? main->CurrentHoleNumber : 0)));
    // The wait runs on the noticed player's object, so it ends with it.
    lastCurotine = player->StartRoutine(HideLater());
}

Routine Golf_UI_RightPlayerInfo_Pool::HideLater() {
    // The routine runs on the player, so the row may be destroyed during the wait; the reference
    // is tested again before use.
    Ref<Golf_UI_RightPlayerInfo_Pool> self = this;
    co_await Seconds(HideDelay);
    if (self) self->Disable();
}

void Golf_UI_RightPlayerInfo_Pool::Disable() {
    // Stops a wait still pending. Otherwise a row hidden after 2 s and lent out again at once
    // would vanish 3 s into its next notice.
    if (PlayerOnServer_Golf* p = LastPlayer.Get()) p->StopRoutine(lastCurotine);
    LastPlayer.Reset();
    hadPlayer = false;
    Prepare(false);
}

void Golf_UI_RightPlayerInfo_Pool::OnUpdate() {
    // When the player object goes, its wait goes too, and this check is what frees the row.
    if (hadPlayer && !LastPlayer) Disable();
}

void Golf_UI_RightPlayerInfo::Describe(Type<Golf_UI_RightPlayerInfo>& type) {
    type.Base<Gamemode_RightPlayerInfo_Base>();
    type.Field("DefaultObject", &Golf_UI_RightPlayerInfo::DefaultObject);
}

void Golf_UI_RightPlayerInfo::AwakeMe() {
    instance = this;
    Gamemode_RightPlayerInfo_Base::AwakeMe();
}

void Golf_UI_RightPlayerInfo::PreparePool() {
    GeneratePool(10);
}

void Golf_UI_RightPlayerInfo::GeneratePool(int32_t howMuch) {
    if (!DefaultObject) return;
    // Without a set parent the copies become siblings of the template.
    Transform* parent = Parrent ? Parrent.Get() : DefaultObject->GetTransform().Parent();
    for (int32_t i = 0; i < howMuch; ++i) {
        SceneObject& row = Runtime::Get().Instantiate(*DefaultObject, parent);
        row.GetTransform().SetLocalScale({1, 1, 1});
        row.GetTransform().SetLocalPosition({});
        row.GetTransform().SetLocalRotation(Quaternion::Identity());
        auto* pool = row.GetComponent<Golf_UI_RightPlayerInfo_Pool>();
        if (!pool) continue;
        if (!pool->All) pool->All = &row;
        // The flag is raised so that Prepare(false) sees a change and really switches the new copy
        // off; left at false, it would return early and the copy could stay visible.
        pool->Active_Status = true;
        pool->Prepare(false);
        Pool.emplace_back(pool);
    }
}

int32_t Golf_UI_RightPlayerInfo::FindFreeNumberInPool() {
    for (std::size_t i = 0; i < Pool.size(); ++i)
        if (Pool[i] && !Pool[i]->Active_Status) return static_cast<int32_t>(i);
    GeneratePool(1);
    // If the pool is empty and no row could be made, this gives -1, which the range check in Show
    // rejects.
    return static_cast<int32_t>(Pool.size()) - 1;
}

void Golf_UI_RightPlayerInfo::Show(PlayerOnServer_Main* Player, bool SyncThrowNetwork) {
    auto* golfer = dynamic_cast<PlayerOnServer_Golf*>(Player);
    const int32_t free = FindFreeNumberInPool();
    if (golfer && free >= 0 && free < static_cast<int32_t>(Pool.size()) &&
        Pool[static_cast<std::size_t>(free)]) {
        Golf_UI_RightPlayerInfo_Pool* row = Pool[static_cast<std::size_t>(free)].Get();
        row->Prepare(true, golfer);
        row->Owner().GetTransform().SetAsFirstSibling();
    }
    // The base call runs even when the player is no golfer and no row was filled.
    Gamemode_RightPlayerInfo_Base::Show(Player, SyncThrowNetwork);
}

void Golf_UI_RightPlayerInfo::Hide(PlayerOnServer_Main* Player, bool SyncThrowNetwork) {
    if (Player)
        for (const Ref<Golf_UI_RightPlayerInfo_Pool>& row : Pool)
            if (row && row->Active_Status && row->LastPlayer &&
                row->LastPlayer->PlayerID == Player->PlayerID) {
                row->Disable();
                break;
            }
    Gamemode_RightPlayerInfo_Base::Hide(Player, SyncThrowNetwork);
}

}  // namespace vantrel
