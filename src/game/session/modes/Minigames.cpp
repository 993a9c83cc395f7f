/*
 * Carries a start from a portal trigger to every peer, and a reset from the round start to every
 * pack that ran. MinigamesPortal hands its id to MinigamesMainSystem, which sends it on; each
 * receiving peer moves its own body, activates the pack's workers and then drives them from
 * OnUpdate. The round-start event leads to one reset message, after which each started pack
 * returns to its defaults. FloorFallMain is such a worker: the view's owner alone times and draws
 * the falls, and the other peers apply its two messages. Where no view is linked, the same steps
 * run locally.
 */
#include "game/session/modes/Minigames.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/PlayerHealth.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/PlayerGameModeController.h"

namespace vantrel {

namespace {
// A null `missing` makes an absent object silent, which the reset uses; the two sync steps pass a
// text so that a badly linked part shows up in the log.
void Show(const Ref<SceneObject>& object, bool shown, const char* missing) {
    if (SceneObject* o = object.Get())
        o->SetActive(shown);
    else if (missing)
        Log::Error("{}", missing);
}
}  // namespace

// A view that is already linked is kept. If the object has none either, the field stays empty and
// the callers fall back to acting locally.
void TakeOwnView(const Component& self, Ref<VantrelSyncView>& view) {
    if (!view)
        if (VantrelSyncView* own = self.GetComponent<VantrelSyncView>()) view = own;
}

void MinigamesBaseScript::Describe(Type<MinigamesBaseScript>&) {}

// Portal -------------------------------------------------------------------------------------------

void MinigamesPortal::Describe(Type<MinigamesPortal>& type) {
    type.Field("TeleportHere", &MinigamesPortal::TeleportHere);
    type.State("MinigameID", &MinigamesPortal::MinigameID);
}

void MinigamesPortal::OnTriggerEnter(Collider& other) {
    // Only the own body starts a game: a ball or a thrown object of one's own does not.
    PlayerHealth* health = other.BodyObject().GetComponentInChildren<PlayerHealth>(true);
    // The health is first sought below the body's object, then above the collider's own object, so
    // a hit on a limb collider also finds it.
    if (!health) health = other.Owner().GetComponentInParent<PlayerHealth>();
    VantrelSyncView* view = health ? health->View.Get() : nullptr;
    if (!view || !view->IsMine()) return;
    if (MinigamesMainSystem* system = MinigamesMainSystem::instance.Get()) system->StartMinigame(MinigameID);
}

// System -------------------------------------------------------------------------------------------

const std::vector<RecordMember<MinigamesPack>>& MinigamesPack::Members() {
    // Built on the first call and kept, so the returned reference stays valid afterwards.
    static const std::vector<RecordMember<MinigamesPack>> members = {
        Member("Portal", &MinigamesPack::Portal),
        Member("Workers", &MinigamesPack::Workers),
    };
    return members;
}

void MinigamesMainSystem::Describe(Type<MinigamesMainSystem>& type) {
    type.Field("MinigameList", &MinigamesMainSystem::MinigameList);
    type.Field("VView", &MinigamesMainSystem::VView);
    type.State("MinigameActive", &MinigamesMainSystem::MinigameActive);
    type.State("ActiveMinigame", &MinigamesMainSystem::ActiveMinigame);
    type.State("MinigameReady", &MinigamesMainSystem::MinigameReady);
    // The lower-case methods apply a message on the receiving peer; their capitalised namesakes
    // decide whether and how to send it. Calling a lower-case one directly changes this peer only.
    type.Rpc<&MinigamesMainSystem::startMinigame>("startMinigame");
    type.Rpc<&MinigamesMainSystem::resetMinigames>("resetMinigames");
    type.Action("StartMinigame", &MinigamesMainSystem::StartMinigame);
}

void MinigamesMainSystem::OnAwake() {
    instance = this;
    TakeOwnView(*this, VView);
    // A portal's id is its pack's index in MinigameList, whatever was set before. The id travels
    // between peers, so the list must have the same order on all of them.
    for (std::size_t i = 0; i < MinigameList.size(); ++i)
        if (MinigamesPortal* portal = MinigameList[i].Portal.Get()) portal->Prepare(static_cast<int16_t>(i));
}

void MinigamesMainSystem::OnStart() {
    // Every peer listens for the round start, so that a game started by anybody is reset.
    StartRoutine(&MinigamesMainSystem::WaitForMode);
}

// Looks for the mode once per frame, because it may not exist yet when the map starts. The mode is
// kept in Mode so that OnDestroy unsubscribes from the same object it subscribed to.
Routine MinigamesMainSystem::WaitForMode() {
    while (!Gamemode_Main::Current()) co_await NextFrame();
    Mode = Gamemode_Main::Current();
    Mode->OnStartingNewRound.Add(this, &MinigamesMainSystem::ResetMinigames);
    MinigameReady = true;
}

void MinigamesMainSystem::OnDestroy() {
    if (Gamemode_Main* mode = Mode.Get())
        mode->OnStartingNewRound.Remove(this, &MinigamesMainSystem::ResetMinigames);
    // A newer system may have taken `instance` over in its own OnAwake; clearing it
    // unconditionally would drop that one.
    if (instance.Get() == this) instance.Reset();
}

void MinigamesMainSystem::StartMinigame(int16_t id) {
    // The message is not buffered, so someone who joins later neither gets moved nor has the pack
    // in StartedSinceReset.
    if (!VView) return startMinigame(id);
    VView->RPC<&MinigamesMainSystem::startMinigame>(TypeRegistry::Of<MinigamesMainSystem>(), RpcTarget::All,
                                                    id);
}

// Runs on each peer with the same id, but each draws its own point, so players spread over the
// portal's targets and two may share one.
void MinigamesMainSystem::startMinigame(int16_t id) {
    // With three packs the ids 0 to 2 pass and 3 is rejected, before anything is moved or marked
    // as started.
    if (id < 0 || id >= static_cast<int16_t>(MinigameList.size())) {
        Log::Error("MinigameList out of range!");
        return;
    }
    MinigamesPack& pack = MinigameList[static_cast<std::size_t>(id)];
    // A peer without a body only skips the move: the workers must still run on the owner of the scene.
    Virtual* v = Virtual::instance();
    PlayerGameModeController* body = v ? v->PlayerGameModeControllerBase.Get() : nullptr;
    Transform* tr = body ? body->PlayerTransform.Get() : nullptr;
    // Empty links are dropped before the draw, so a drawn index leads to a usable target. With no
    // target left the body stays where it is and the game still starts.
    std::vector<Transform*> points;
    if (MinigamesPortal* portal = pack.Portal.Get())
        for (const Ref<Transform>& point : portal->TeleportHere)
            if (point) points.push_back(point.Get());
    if (tr && !points.empty()) {
        Transform* to =
            points[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(points.size())))];
        tr->SetPositionAndRotation(to->Position(), to->Rotation());
    }
    // Each pack is noted once, however many players take its portal, so a reset restores it once:
    // ids 0, 1, 0 leave the list at 0, 1.
    if (std::find(StartedSinceReset.begin(), StartedSinceReset.end(), id) == StartedSinceReset.end())
        StartedSinceReset.push_back(id);
    MinigameActive = true;
    // The last start wins: OnUpdate drives this pack alone, while a pack started earlier stays as
    // it is until the reset.
    ActiveMinigame = id;
    // Activate runs again whenever the same portal is taken again, so a worker must cope with
    // repeated calls before a reset.
    for (const Ref<MinigamesBaseScript>& worker : pack.Workers)
        if (MinigamesBaseScript* w = worker.Get()) w->Activate();
}

void MinigamesMainSystem::OnUpdate() {
    if (!MinigameActive || ActiveMinigame < 0 || ActiveMinigame >= static_cast<int16_t>(MinigameList.size()))
        return;
    for (const Ref<MinigamesBaseScript>& worker :
         MinigameList[static_cast<std::size_t>(ActiveMinigame)].Workers)
        if (MinigamesBaseScript* w = worker.Get()) w->DoUpdate();
}

void MinigamesMainSystem::ResetMinigames() {
    if (!VView) return resetMinigames(ActiveMinigame);
    // The round-start event fires this on each subscribed peer; without the ownership test every
    // one of them would send its own reset.
    if (!VView->IsMine()) return;
    VView->RPC<&MinigamesMainSystem::resetMinigames>(TypeRegistry::Of<MinigamesMainSystem>(),
                                                     RpcTarget::AllBuffered, ActiveMinigame);
}

// The index -1 is normal here, since a round can start with no game having run. It is therefore
// skipped without the error that startMinigame logs.
void MinigamesMainSystem::ResetPack(int16_t index) {
    if (index < 0 || index >= static_cast<int16_t>(MinigameList.size())) return;
    for (const Ref<MinigamesBaseScript>& worker : MinigameList[static_cast<std::size_t>(index)].Workers)
        if (MinigamesBaseScript* w = worker.Get()) w->ResetToDefault();
}

void MinigamesMainSystem::resetMinigames(int16_t active) {
    // A pack left running when another portal was taken is restored too, not only the last one.
    std::vector<int16_t> packs = StartedSinceReset;
    // The sender's active pack covers a peer that missed the start: with an empty own list and
    // `active` 1, pack 1 is still restored. If `active` is -1, it is appended too and ResetPack
    // ignores it.
    if (std::find(packs.begin(), packs.end(), active) == packs.end()) packs.push_back(active);
    for (int16_t index : packs) ResetPack(index);
    StartedSinceReset.clear();
    MinigameActive = false;
    ActiveMinigame = -1;
}

// Floor-fall ---------------------------------------------------------------------------------------

const std::vector<RecordMember<FloorPart>>& FloorPart::Members() {
    static const std::vector<RecordMember<FloorPart>> members = {
        Member("All", &FloorPart::All),
        Member("ObjActive", &FloorPart::ObjActive),
        Member("ObjDeactivating", &FloorPart::ObjDeactivating),
        Member("Active", &FloorPart::Active),
        Member("DestroyInProgress", &FloorPart::DestroyInProgress),
    };
    return members;
}

void FloorFallMain::Describe(Type<FloorFallMain>& type) {
    type.Base<MinigamesBaseScript>();
    type.Field("VView", &FloorFallMain::VView);
    type.Field("FloorList", &FloorFallMain::FloorList);
    type.State("TimeOffset", &FloorFallMain::TimeOffset);
    type.Rpc<&FloorFallMain::SyncPrepare>("SyncPrepare");
    type.Rpc<&FloorFallMain::SyncDeactivate>("SyncDeactivate");
}

// Without a view nobody else can run the floor, so this peer counts as the owner.
bool FloorFallMain::Mine() const {
    VantrelSyncView* view = VView.Get();
    return !view || view->IsMine();
}

// A part passes through three states of (Active, DestroyInProgress): standing is (true, false),
// warning is (false, true) and fallen is (false, false).
std::size_t FloorFallMain::Standing() const {
    return static_cast<std::size_t>(std::count_if(FloorList.begin(), FloorList.end(), [](const FloorPart& p) {
        return p.Active && !p.DestroyInProgress;
    }));
}

void FloorFallMain::DoUpdate() {
    if (!Mine()) return;
    const float now = Time::Now();
    // Despite its name the field holds the earliest time of the next start, not that of the last
    // one. It begins at 0, so the first update after time 0 starts a fall.
    if (LastStartDestroyTime >= now) return;
    StartRoutine(&FloorFallMain::Fall);
    // The offset grows from 0 to 0.2, 0.8 and 2.6, so the wait is drawn from 1.8 to 4.8 s, then
    // 1.2 to 4.2 s, then up to 2.4 s. The lower limit of 1 s holds from there on, as the drawn
    // values soon turn negative.
    TimeOffset += 2 * (TimeOffset + 0.1f);
    LastStartDestroyTime = now + std::max(1.f, Random::Range(2 - TimeOffset, 5 - TimeOffset));
}

// With parts 0 and 2 fallen, a draw of 2 gives 1, the first one standing. Falling back instead of
// drawing again keeps the search bounded.
int16_t FloorFallMain::ChoosePart(int16_t drawn) const {
    auto standing = [&](std::size_t i) { return FloorList[i].Active && !FloorList[i].DestroyInProgress; };
    if (drawn >= 0 && drawn < static_cast<int16_t>(FloorList.size()) &&
        standing(static_cast<std::size_t>(drawn)))
        return drawn;
    for (std::size_t i = 0; i < FloorList.size(); ++i)
        if (standing(i)) return static_cast<int16_t>(i);
    return -1;
}

Routine FloorFallMain::Fall() {
    co_await Seconds(3);
    if (FloorList.empty()) co_return;
    // The draw comes after the wait and not before it, so parts that fell during those 3 s are no
    // longer taken.
    const int16_t id =
        ChoosePart(static_cast<int16_t>(Random::Range(0, static_cast<int32_t>(FloorList.size()))));
    // With no part standing the routine ends here; sending -1 would only make each peer log an
    // error.
    if (id < 0) co_return;
    const TypeInfo& self = TypeRegistry::Of<FloorFallMain>();
    if (VView)
        VView->RPC<&FloorFallMain::SyncPrepare>(self, RpcTarget::AllBuffered, id);
    else
        SyncPrepare(id);
    // The warning lasts this second. The same id is used for both messages, so the part that
    // warned is the part that falls.
    co_await Seconds(1);
    if (VView)
        VView->RPC<&FloorFallMain::SyncDeactivate>(self, RpcTarget::AllBuffered, id);
    else
        SyncDeactivate(id);
}

// Swaps the intact object for the warning one. Clearing Active already here keeps ChoosePart from
// taking the part a second time during its warning.
void FloorFallMain::SyncPrepare(int16_t id) {
    if (id < 0 || id >= static_cast<int16_t>(FloorList.size())) {
        Log::Error("FloorFallMain SyncPrepare id is out of range!");
        return;
    }
    FloorPart& part = FloorList[static_cast<std::size_t>(id)];
    Show(part.ObjActive, false, "FloorFallMain ObjActive is null!");
    Show(part.ObjDeactivating, true, "FloorFallMain ObjDeactivating is null!");
    part.Active = false;
    part.DestroyInProgress = true;
}

// Hides both objects and ends the warning, which leaves the part fallen until ResetToDefault.
void FloorFallMain::SyncDeactivate(int16_t id) {
    if (id < 0 || id >= static_cast<int16_t>(FloorList.size())) {
        Log::Error("FloorFallMain SyncDeactivate id is out of range!");
        return;
    }
    FloorPart& part = FloorList[static_cast<std::size_t>(id)];
    Show(part.ObjActive, false, "FloorFallMain SyncDeactivate ObjActive is null!");
    Show(part.ObjDeactivating, false, "FloorFallMain SyncDeactivate ObjDeactivating is null!");
    part.Active = false;
    part.DestroyInProgress = false;
}

void FloorFallMain::ResetToDefault() {
    // The routine is stopped first; a fall still waiting would otherwise take a part out of the
    // restored floor.
    StopRoutine(&FloorFallMain::Fall);
    TimeOffset = 0;
    // The falls were sent buffered, so the owner has the view's calls removed; replayed to a late
    // joiner, they would take down parts of a floor that stands again.
    if (VantrelSyncView* view = VView.Get(); view && view->IsMine()) Virtual::RemoveRPCs(*view);
    for (FloorPart& part : FloorList) {
        part.Active = true;
        part.DestroyInProgress = false;
        Show(part.All, true, nullptr);
        Show(part.ObjActive, true, nullptr);
        Show(part.ObjDeactivating, false, nullptr);
    }
}

}  // namespace vantrel
