/*
 * Keeps the registry that ties network view ids to live view components, and decides who owns each
 * view. A view gets its id lazily: OnAwake or an accessor such as ViewID calls RegisterSyncView,
 * which matches the object against the waiting instantiate containers, and RegisterNow then stores
 * the id and owner and enters the view in the map. The file-local map and the list of used ids are
 * shared by allocation, lookup and destruction, so they have to change together. Leaving a room
 * runs ClearOnDisconnected, which empties both and makes surviving views unregistered again.
 */
#include "game/network/VantrelSyncView.h"

#include <algorithm>
#include <map>

#include "base/Base64.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/network/ServerLinks.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VDebug.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/wire/DataReader.h"

namespace vantrel {
namespace {

using Background = VantrelNetworkBackground;

// Main thread only: the room's views by id, and the ids in use.
std::map<uint32_t, Ref<VantrelSyncView>>& ViewsInRoom() {
    static std::map<uint32_t, Ref<VantrelSyncView>> views;
    return views;
}
// Holds more than the map's keys: an id from AllocateViewID is listed here before any view is
// registered under it.
std::vector<uint32_t>& UsedPlayerViewsIDS() {
    static std::vector<uint32_t> used;
    return used;
}
void RemoveUsed(uint32_t id) {
    auto& used = UsedPlayerViewsIDS();
    used.erase(std::remove(used.begin(), used.end(), id), used.end());
}
bool Listed(uint32_t id) {
    const auto& used = UsedPlayerViewsIDS();
    return std::find(used.begin(), used.end(), id) != used.end();
}

// Cuts the last seven characters, the length of "(Clone)", so "Crate(Clone)" becomes "Crate". A
// name without the mark comes back unchanged.
std::string CutClone(const std::string& name) {
    if (name.find("(Clone)") == std::string::npos || name.size() < 7) return name;
    return name.substr(0, name.size() - 7);
}

// The map entry goes only if it still points to this view, because RegisterNow may have given the
// id to another view in the meantime.
void Unregister(VantrelSyncView& view, uint32_t id) {
    auto& views = ViewsInRoom();
    auto it = views.find(id);
    if (it != views.end() && it->second.Get() == &view) views.erase(it);
    RemoveUsed(id);
}

}  // namespace

void VantrelSyncView::Describe(Type<VantrelSyncView>& type) {
    type.Field("UniqueSceneViewID", &VantrelSyncView::UniqueSceneViewID);
    type.Field("DestroyOnDisconnected", &VantrelSyncView::DestroyOnDisconnected);
    type.State("ViewID", &VantrelSyncView::viewID_);
    type.State("PlayerID", &VantrelSyncView::playerID_);
    type.State("isReady", &VantrelSyncView::ready_);
}

// Identity ----------------------------------------------------------------------------------------

uint32_t VantrelSyncView::ViewID() {
    // Reading the id can register the view as a side effect. If registration fails, the stored
    // value is returned as it is.
    if (!ready_) RegisterSyncView(*this);
    return viewID_;
}

uint64_t VantrelSyncView::PlayerID() {
    if (!ready_) RegisterSyncView(*this);
    // A view with a unique scene id belongs to whoever is master client now, so its owner follows
    // a master switch without any update to playerID_.
    if (UniqueSceneViewID != 0) return Background::MasterClientPlayerID();
    return playerID_;
}

// An unregistered view answers false even if it was placed in the scene, since the origin is known
// only after registration.
bool VantrelSyncView::IsScene() {
    if (!ready_) RegisterSyncView(*this);
    return ready_ && !isInstantiated_;
}

bool VantrelSyncView::IsMine() {
    // The room check keeps the answer false outside a room even when both player ids happen to be
    // equal.
    return Background::PlayerID() == PlayerID() && Background::InRoom();
}

bool VantrelSyncView::isMasterClient() {
    return PlayerID() == Background::MasterClientPlayerID();
}

// When the owner is not found, the caller gets a placeholder record with player id 0, not an
// error.
PlayerData VantrelSyncView::OwnerRecord() {
    PlayerData player;
    if (VantrelNetwork::TryFindPlayer(PlayerID(), player)) return player;
    return PlayerData{0, "PlayerNotFound", "PlayerNotFound"};
}

std::string VantrelSyncView::ViewName() {
    if (ready_) return cachedName_;
    const std::string& name = go().Name();
    if (Background::isPlaying) cachedName_ = CutClone(name);
    return name;
}

std::string VantrelSyncView::ToString() {
    const std::string name = go().Name();
    const uint32_t id = ViewID();
    const bool mine = IsMine();
    const uint64_t owner = PlayerID();
    return "VantrelSyncView name=" + name + " ViewID=" + std::to_string(id) + " isMine=" + BoolText(mine) +
           " OwnerPlayerID=" + std::to_string(owner) + " isScene=" + BoolText(IsScene());
}

// Registry ----------------------------------------------------------------------------------------

VantrelSyncView* VantrelSyncView::Find(uint32_t viewID) {
    auto& views = ViewsInRoom();
    auto it = views.find(viewID);
    if (it != views.end())
        if (VantrelSyncView* view = it->second.Get()) return view;
    VDebug::LogError("[VantrelSyncView] View is not Found " + std::to_string(viewID));
    return nullptr;
}

// Takes the lowest free id, with MaxViewID excluded: for a pool of 100 to 103, with 100 registered
// and 101 reserved, the result is 102. Returns 0 when the range is used up.
uint32_t VantrelSyncView::AllocateViewID() {
    const ViewIDPoolHandler pool = Background::PlayerViewIDPool();
    for (uint32_t id = pool.MinViewID; id < pool.MaxViewID; ++id) {
        if (ViewsInRoom().count(id) || Listed(id)) continue;
        // Reserved at once, so that a second call before the view registers does not hand out the
        // same id.
        UsedPlayerViewsIDS().push_back(id);
        return id;
    }
    return 0;
}

// Returns 0 both for a caller that is not the master client and for a full pool. The used list is
// neither consulted nor changed here; the id enters it in RegisterNow.
uint32_t VantrelSyncView::AllocateSceneViewID() {
    if (!Background::IsMasterClient()) {
        VDebug::LogError("[VantrelSyncView] Trying to allocated SceneViewID but is not masterClient!");
        return 0;
    }
    const ViewIDPoolHandler pool = Background::SceneViewIDPool();
    for (uint32_t id = pool.MinViewID; id < pool.MaxViewID; ++id)
        if (!ViewsInRoom().count(id)) return id;
    return 0;
}

void VantrelSyncView::ReleaseViewID(uint32_t id) {
    ViewsInRoom().erase(id);
    RemoveUsed(id);
}

// Gives the view its identity from one container. Any earlier entry of this view is dropped first,
// so a view never stands in the map under two ids.
void VantrelSyncView::RegisterNow(bool isRoot, const SyncViewContainer& container) {
    auto& views = ViewsInRoom();
    for (auto it = views.begin(); it != views.end(); ++it)
        if (it->second.Get() == this) {
            views.erase(it);
            break;
        }
    // A child view can be registered by its root before its own creation hook has run.
    if (cachedName_.empty()) cachedName_ = CutClone(go().Name());
    viewID_ = container.ViewID;
    // The newest registration wins: another view's entry under this id is dropped.
    views.erase(viewID_);
    isInstantiated_ = !container.isScene;
    isRoot_ = isRoot;
    ready_ = true;
    playerID_ = container.PlayerID;
    views[viewID_] = Ref<VantrelSyncView>(this);
    if (!Listed(viewID_)) UsedPlayerViewsIDS().push_back(viewID_);
}

// Entry point for a view that has no container at hand. Scene views go through the room's scene
// registration; others try the container at the front of the waiting list, and with an empty list
// the view stays unregistered.
void VantrelSyncView::RegisterSyncView(VantrelSyncView& view) {
    if (view.UniqueSceneViewID != 0 && !view.ready_) {
        Background::RegsiterOneSceneSyncView(view);
        return;
    }
    VDebug::Log("[VantrelSyncView] Started RegisterSyncView " + view.go().Name());
    if (view.ready_) {
        VDebug::LogError("[VantrelSyncView] Trying RegisterSyncView but it is already registered!");
        return;
    }
    if (!Background::InRoom()) {
        VDebug::LogError("[VantrelSyncView] Trying RegisterSyncView not in Room!");
        return;
    }
    auto& waiting = Background::WaitingInstantiateContainers();
    if (waiting.empty()) {
        VDebug::LogWarning("[VantrelSyncView] Instantiated without network sync.");
        return;
    }
    // Copied because the overload erases the matching element from the waiting list while still
    // reading the container.
    const InstantiatedObjectContainer first = waiting.front();
    RegisterSyncView(view, first);
}

// Registers a whole object at once: the first view found takes container 0 as root, and the others
// are paired by index. A name that does not match returns early and leaves the container waiting
// for another object.
void VantrelSyncView::RegisterSyncView(VantrelSyncView& view, const InstantiatedObjectContainer& container) {
    const std::string& name = view.go().Name();
    const std::string& main = container.Container.MainObjectName;
    const bool matches =
        name == main || (name.find("(Clone)") != std::string::npos && name.starts_with(main));
    if (!matches) return;
    auto& waiting = Background::WaitingInstantiateContainers();
    for (auto it = waiting.begin(); it != waiting.end(); ++it)
        if (it->Containers == container.Containers && it->Container.MainObjectName == main) {
            waiting.erase(it);
            break;
        }
    const std::vector<VantrelSyncView*> views = view.go().GetComponentsInChildren<VantrelSyncView>();
    if (views.empty()) {
        VDebug::LogError("[VantrelSyncView] Instantiated object dont have Views but was have.");
        return;
    }
    if (views.size() != container.Containers.size())
        VDebug::LogError("[VantrelSyncView] Instantiated object was corrupted.");
    // Every view receives the data before any is registered, including views that end up without a
    // container.
    const std::vector<Value> data = container.Container.Data.value_or(std::vector<Value>{});
    for (VantrelSyncView* v : views) v->InstantiatedData = data;
    if (container.Containers.empty()) return;
    views[0]->RegisterNow(true, container.Containers[0]);
    // Stops at the shorter list: with three views and two containers, only indexes 0 and 1 are
    // handled. A child whose name differs from its container's is skipped, while the rest still
    // register.
    for (std::size_t i = 1; i < views.size() && i < container.Containers.size(); ++i) {
        if (views[i]->ViewName() == container.Containers[i].Name)
            views[i]->RegisterNow(false, container.Containers[i]);
        else
            VDebug::LogError("[VantrelSyncView] Instantiated object name was changed before registration.");
    }
}

void VantrelSyncView::OnAwake() {
    if (ready_) return;
    cachedName_ = CutClone(go().Name());
    // IsScene already makes a registration attempt. If the view is still not ready after it, the
    // next line tries once more.
    const bool scene = IsScene();
    if (!ready_ && !scene) RegisterSyncView(*this);
}

void VantrelSyncView::OnDestroy() {
    // Once isPlaying is false, as at quit, the stored id is used, so that teardown does not start
    // a registration.
    const uint32_t id = ready_ || !Background::isPlaying ? viewID_ : ViewID();
    Unregister(*this, id);
}

void VantrelSyncView::DestroyView(uint32_t id) {
    auto& views = ViewsInRoom();
    auto it = views.find(id);
    if (it == views.end()) {
        VDebug::LogWarning("[VantrelSyncView] DestroyView ignored because viewId not found.");
        return;
    }
    VantrelSyncView* view = it->second.Get();
    if (!view) {
        views.erase(it);
        return;
    }
    SceneObject& go = view->go();
    // Raised while the view is still registered, so listeners can look it up by its id.
    VantrelNetwork::OnPreNetDestroy.Raise(view, &go);
    Unregister(*view, id);
    Runtime::Get().Destroy(go);
}

void VantrelSyncView::DestroyAll(bool includeScene) {
    // Works on a copy because unregistering, and listeners of the event, can change the map during
    // the loop.
    std::vector<std::pair<uint32_t, Ref<VantrelSyncView>>> all(ViewsInRoom().begin(), ViewsInRoom().end());
    for (auto& [id, ref] : all) {
        VantrelSyncView* view = ref.Get();
        if (!view || (view->IsScene() && !includeScene)) continue;
        SceneObject& go = view->go();
        VantrelNetwork::OnPreNetDestroy.Raise(view, &go);
        Unregister(*view, id);
        Runtime::Get().Destroy(go);
    }
    ViewsInRoom().clear();
    UsedPlayerViewsIDS().clear();
}

// Collects first and destroys afterwards, since erasing while iterating would invalidate the loop.
// Unlike DestroyView, the id is released before the event is raised, so listeners must use the
// view they are passed.
void VantrelSyncView::DestroyPlayerViews(uint64_t playerID) {
    std::vector<std::pair<uint32_t, Ref<VantrelSyncView>>> owned;
    for (auto& [id, ref] : ViewsInRoom())
        if (VantrelSyncView* view = ref.Get(); view && view->PlayerID() == playerID)
            owned.emplace_back(id, ref);
    for (auto& [id, ref] : owned) {
        RemoveUsed(id);
        ViewsInRoom().erase(id);
        if (VantrelSyncView* view = ref.Get()) {
            SceneObject& go = view->go();
            VantrelNetwork::OnPreNetDestroy.Raise(view, &go);
            Runtime::Get().Destroy(go);
        }
    }
}

// Matters for scene views without a unique scene id: PlayerID returns their stored owner, which
// would otherwise remain the former master.
void VantrelSyncView::MasterClientSwitched(const PlayerData& newMaster) {
    for (auto& [id, ref] : ViewsInRoom())
        if (VantrelSyncView* view = ref.Get(); view && view->IsScene()) view->playerID_ = newMaster.PlayerID;
}

void VantrelSyncView::ClearOnDisconnected() {
    ClearNetworkQueue();
    std::vector<Ref<VantrelSyncView>> views;
    for (auto& [id, ref] : ViewsInRoom()) views.push_back(ref);
    // Adds views that exist but were never registered. Registered ones can then appear twice,
    // which the done list filters out.
    for (VantrelSyncView* v : VantrelNetwork::FindViews()) views.emplace_back(v);
    ViewsInRoom().clear();
    UsedPlayerViewsIDS().clear();
    std::vector<VantrelSyncView*> done;
    for (const Ref<VantrelSyncView>& ref : views) {
        VantrelSyncView* view = ref.Get();
        if (!view || std::find(done.begin(), done.end(), view) != done.end()) continue;
        done.push_back(view);
        view->ClearSendQueues();
    }
    Background::WaitingInstantiateContainers().clear();
}

// Returns the view to its unregistered state, so it can take a new id in the next room. The cached
// name is kept.
void VantrelSyncView::ClearSendQueues() {
    cachedComponents_.clear();
    cachedMissing_.clear();
    stored_.clear();
    hasStored_ = false;
    viewID_ = 0;
    ready_ = false;
    if (DestroyOnDisconnected) Runtime::Get().Destroy(go());
}

std::size_t VantrelSyncView::RegisteredCount() {
    return ViewsInRoom().size();
}

bool VantrelSyncView::IsIdUsed(uint32_t id) {
    return Listed(id);
}

// Empties the shared state without touching the views themselves, which keep their id and ready
// flag.
void VantrelSyncView::ResetRegistry() {
    ViewsInRoom().clear();
    UsedPlayerViewsIDS().clear();
    ClearNetworkQueue();
}

}  // namespace vantrel
