/*
 * Runs the weapon in a player's hands on every copy of that player. Owner input or the inventory
 * picks an entry of WeaponLastFrame, StartChangeWeaponLocal sends it, and SyncChangeWeapon starts
 * the StartChangeWeapon routine, which lowers and destroys the old models, loads and attaches the
 * new ones and raises their pose over several frames. WeaponChangeInProgress and ReloadingNaw keep
 * a second switch out meanwhile, and a request that arrives too early can wait in queued_. Shots,
 * reloads and effects take a shorter path: a ThrowToAll method relays the call, and the matching
 * Sync method passes it to the gun in CurrentWeapon.
 */
#include "game/weapons/WeaponController.h"

#include <cmath>

#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GlobalInGame.h"
#include "game/core/ObjectInPool.h"
#include "game/core/Virtual.h"
#include "game/player/ModelController.h"
#include "game/player/ModelInfo.h"
#include "game/player/PersonController.h"
#include "game/player/SyncItems.h"
#include "game/player/ToModelLinks.h"
#include "game/weapons/AboutWeapon.h"
#include "game/weapons/InventoryBase.h"
#include "game/weapons/WeaponGunBase.h"
#include "game/weapons/WeaponMotion.h"
#include "game/weapons/WeaponRpc.h"

namespace vantrel {

VantrelSyncView* WeaponController::View() const {
    return VView.Get();
}

namespace {

// Empty hands come under two names: an empty string, or the "None" entry that WeaponHas gives when
// no slot is held.
bool IsNoWeapon(const std::string& name) {
    return name.empty() || name == "None";
}

/// The player model's flag and layer of a weapon kind; none for empty hands.
struct KindPose {
    const char* flag;
    int layer;
};
// Kinds share layers, so the flag tells them apart: Knife and Grenade both use layer 3, under
// "Axe" and "Grenade".
KindPose PoseOf(TypeOfWeapon kind) {
    switch (kind) {
        case TypeOfWeapon::Pistol:
            return {"Pistol", 2};
        case TypeOfWeapon::Knife:
            return {"Axe", 3};
        case TypeOfWeapon::Grenade:
            return {"Grenade", 3};
        case TypeOfWeapon::Rifle:
        case TypeOfWeapon::SniperRifle:
            return {"Weapon", 2};
        case TypeOfWeapon::None:
            break;
    }
    // The flag is null here, so a caller has to rule out empty hands or test it before SetBool.
    return {nullptr, 0};
}

}  // namespace

// Gathers what the controller needs from both models: the gun logic sits on the first-person
// object, AboutWeapon below the third-person one. Either pointer may be null, and the matching
// links then stay unset.
WeaponCurrent::WeaponCurrent(SceneObject* first, SceneObject* third, ::vantrel::WeaponInfo weapon,
                             bool notDropable)
    : FirstObject(first), ThirdObject(third), Weapon(std::move(weapon)), NotDropable(notDropable) {
    if (third) WeaponInfo = third->GetComponentInChildren<AboutWeapon>(true);
    if (first) WeaponBase = first->GetComponent<WeaponGunBase>();
    // Reads the member Weapon, because the parameter has been moved from by now. A grenade that
    // cannot aim uses its third-person object as the aim point.
    if (Weapon.CanAIM && first)
        AimPoint = body::AimPointOf(first);
    else if (Weapon.WeaponType == TypeOfWeapon::Grenade && third)
        AimPoint = &third->GetTransform();
}

void WeaponController::Describe(Type<WeaponController>& type) {
    type.Field("VView", &WeaponController::VView);
    type.Field("WeaponCanBeLoaded", &WeaponController::WeaponCanBeLoaded);
    type.Field("Inventory", &WeaponController::Inventory);
    type.Field("Model", &WeaponController::Model);
    type.Field("SyncItems", &WeaponController::SyncItems);
    type.Field("ToModelLinks", &WeaponController::ToModelLinks);
    type.Field("PersonController", &WeaponController::PersonController);
    type.Field("FirstWeaponAttach", &WeaponController::FirstWeaponAttach).Required();
    type.Field("WeaponUpDown", &WeaponController::WeaponUpDown);
    type.Field("RayPosition", &WeaponController::RayPosition).Required();
    type.Field("WeaponCamera", &WeaponController::WeaponCamera);
    type.Field("FirstPersonCamera", &WeaponController::FirstPersonCamera);
    type.Field("PickUpSource", &WeaponController::PickUpSource);
    type.Field("UniversalHandler", &WeaponController::UniversalHandler);
    type.Field("UnlimitedAmmo", &WeaponController::UnlimitedAmmo);
    // A menu button holding slot N of the items carried asks for it through this.
    type.Action("ChangeWeaponTo", &WeaponController::ChangeWeaponTo);
    type.State("HasLastWeapon", &WeaponController::HasLastWeapon);
    type.State("WeaponChangeInProgress", &WeaponController::WeaponChangeInProgress);
    type.State("ReloadingNaw", &WeaponController::ReloadingNaw);
    type.State("currentWeaponID", &WeaponController::currentWeaponID);
    type.State("currentWeaponName", &WeaponController::currentWeaponName);
    type.Rpc<&WeaponController::SyncChangeWeapon>("SyncChangeWeapon");
    type.Rpc<&WeaponController::SyncFire>("SyncFire");
    type.Rpc<&WeaponController::SyncReload>("SyncReload");
    type.Rpc<&WeaponController::SyncShowcase>("SyncShowcase");
    type.Rpc<&WeaponController::SyncFirstPersonAnimationTrigger>("SyncFirstPersonAnimationTrigger");
    type.Rpc<&WeaponController::SyncMethodToInvoke>("SyncMethodToInvoke");
    // Shares its remote name with the float version above, so a call with a whole-number delay is
    // taken too.
    type.Rpc<&WeaponController::SyncMethodToInvokeInt>("SyncMethodToInvoke");
    type.Rpc<&WeaponController::SyncThrowToAllCoroutine>("SyncThrowToAllCoroutine");
    type.Rpc<&WeaponController::SyncAim>("SyncAim");
}

const TypeInfo& WeaponController::thisType() const {
    return TypeRegistry::Of<WeaponController>();
}

bool WeaponController::IsMine() const {
    return body::IsMine(VView.Get());
}

// Life ------------------------------------------------------------------------------------------------

void WeaponController::OnAwake() {
    // Links left out name the body's own parts.
    if (VView.Empty()) VView = GetComponent<VantrelSyncView>();
    if (Inventory.Empty()) Inventory = GetComponent<InventoryBase>();
    if (ToModelLinks.Empty()) ToModelLinks = Owner().GetComponentInChildren<::vantrel::ToModelLinks>(true);
    if (Model.Empty()) Model = Owner().GetComponentInChildren<ModelController>(true);
    if (PersonController.Empty())
        PersonController = Owner().GetComponentInChildren<::vantrel::PersonController>(true);
    if (IsMine()) instance = this;
    // Has to follow the search for Model above, since it is that model controller whose loading
    // this object joins.
    body::JoinModelLoaded(Model, this);
    Virtual::GlobalInGameEvents().WeaponControllers.emplace_back(this);
}

void WeaponController::OnStart() {
    if (IsMine()) UpdateWeaponLastFrame();
}

void WeaponController::OnDestroy() {
    auto& list = Virtual::GlobalInGameEvents().WeaponControllers;
    // Entries whose controller is already gone are swept out along with this one.
    std::erase_if(list, [this](const Ref<WeaponController>& c) { return c.Get() == this || !c; });
    // Cleared only if it still names this object; another local controller may have taken the
    // place since.
    if (instance.Get() == this) instance.Reset();
}

void WeaponController::CatchModel(SceneObject* model, Object* animator, Gender) {
    UpdateWeaponLastFrame();
    // The cast gives null for anything that is not an Animator, and the switch routine tests for
    // that before each use.
    CurrentThirdAnimator = dynamic_cast<Animator*>(animator);
    body::ModelInfoOf(model, ModelInfo);
    // The new model has no raised pose yet, so the next switch must skip lowering one.
    HasLastWeapon = false;
    if (!IsMine() || body::CurrentMode() != GamemodeType::Sandbox || WeaponLastFrame.empty()) return;
    // The sandbox inventory equips its default weapon itself; this first request only has to exist.
    StartChangeWeaponLocal(WeaponLastFrame[0], 0);
}

// Slots -----------------------------------------------------------------------------------------------

void WeaponController::UpdateWeaponLastFrame() {
    // Without an inventory the list stays as it was.
    if (InventoryBase* inventory = Inventory.Get()) WeaponLastFrame = inventory->WeaponHas();
}

void WeaponController::StartChangeWeaponLocal(const LastWeapon& weapon, int32_t id) {
    // Refused before sending, so a key press or scroll during a reload or a switch adds no
    // buffered call.
    if (ReloadingNaw || WeaponChangeInProgress) return;
    // The name and skin travel with the slot number, so a receiver can find the weapon even if its
    // own carried list differs.
    body::Send<&WeaponController::SyncChangeWeapon>(*this, VView.Get(), thisType(), RpcTarget::AllBuffered,
                                                    weapon.Weapon, id, weapon.Skin);
}

void WeaponController::ChangeWeaponTo(int32_t WeaponID) {
    if (WeaponLastFrame.empty() || WeaponID < 0 || WeaponID >= static_cast<int32_t>(WeaponLastFrame.size()))
        return Log::Error("WeaponController error too early to change ChangeWeaponTo");
    StartChangeWeaponLocal(WeaponLastFrame[WeaponID], WeaponID);
}

void WeaponController::ChangeWeaponDirection(float dir) {
    if (WeaponLastFrame.empty())
        return Log::Error("WeaponController error too early to change ChangeWeaponDirection");
    const int32_t count = static_cast<int32_t>(WeaponLastFrame.size());
    // The list may have shrunk since the last switch. This runs before the test for dir 0, so the
    // call from OnUpdate brings the index back into range even without scrolling.
    if (currentWeaponID >= count) currentWeaponID = 0;
    if (dir == 0 || count < 2) return;
    // Only the sign of dir counts, so a fast scroll moves one entry like a slow one. With three
    // entries, going up from 2 wraps to 0 and going down from 0 wraps to 2.
    int32_t next = currentWeaponID + (dir > 0 ? 1 : -1);
    if (next >= count) next = 0;
    if (next < 0) next = count - 1;
    StartChangeWeaponLocal(WeaponLastFrame[next], next);
}

// The pointer leads into WeaponCanBeLoaded and does not outlast a change to that list; the
// overload below hands out a copy.
const WeaponInfo* WeaponController::FindWeapon(const std::string& Name) const {
    for (const WeaponInfo& info : WeaponCanBeLoaded)
        if (info.Name == Name) return &info;
    return nullptr;
}

bool WeaponController::FindWeapon(const std::string& Name, WeaponInfo& info) const {
    const WeaponInfo* found = FindWeapon(Name);
    // A miss resets info to defaults, so the caller does not go on with data from an earlier
    // search.
    info = found ? *found : WeaponInfo{};
    return found != nullptr;
}

// Gives a position among the loadable definitions, while FindWeaponIDinHas gives one among the
// weapons carried. The two numbers are not interchangeable.
int32_t WeaponController::FindWeaponID(const std::string& Name) const {
    for (std::size_t i = 0; i < WeaponCanBeLoaded.size(); ++i)
        if (WeaponCanBeLoaded[i].Name == Name) return static_cast<int32_t>(i);
    return -1;
}

int16_t WeaponController::FindWeaponIDinHas(const std::string& Name) const {
    for (std::size_t i = 0; i < WeaponLastFrame.size(); ++i)
        if (WeaponLastFrame[i].Weapon == Name) return static_cast<int16_t>(i);
    return -1;
}

void WeaponController::SyncWalkXY(float x, float y) {
    WeaponGunBase* held = CurrentWeapon.WeaponBase.Get();
    if (!held) return;
    held->SyncWalkXY(x, y);
    body::SetWalkX(held->mobile, y);
}

// Owner input -----------------------------------------------------------------------------------------

void WeaponController::OnUpdate() {
    // Done ahead of the ownership test, so copies of other players keep their carried list current
    // as well.
    UpdateWeaponLastFrame();
    if (!IsMine() || !Inventory) return;
    ChangeWeaponDirection(Input::Get().GetAxis("Mouse ScrollWheel"));
    const int32_t count = static_cast<int32_t>(WeaponLastFrame.size());
    if (count == 0) return;
    // Catches a held weapon that has left the inventory. Holding B at 1 of A, B, C and losing B
    // leaves A, C: entry 1 is now C, not B, so entry 0 is requested. When the last weapon goes,
    // entry 0 is "None" and the hands become empty.
    if (currentWeaponID < count && WeaponLastFrame[currentWeaponID].Weapon != currentWeaponName)
        StartChangeWeaponLocal(WeaponLastFrame[0], 0);
    if (Input::Get().GetKeyDown(Key::Alpha1)) StartChangeWeaponLocal(WeaponLastFrame[0], 0);
    // For k = 3 the key is Alpha1 + 2, the list needs more than two entries, and entry 2 is
    // chosen. This relies on the digit keys having consecutive codes.
    for (int k = 2; k <= 9; ++k)
        if (Input::Get().GetKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha1) + k - 1)) && count > k - 1)
            StartChangeWeaponLocal(WeaponLastFrame[k - 1], k - 1);
}

// Relays ----------------------------------------------------------------------------------------------

void WeaponController::ThrowToAllFire(bool FireActive) {
    // The shot goes out ahead of the magazine count that it lowers, so that the other copies still
    // see a round to fire.
    if (VView && body::InRoom())
        VView->RPC<&WeaponController::SyncFire>(thisType(), RpcTarget::OtherBuffered, FireActive);
    // The local shot is called directly, so it happens in a room or out of one and is done when
    // this method returns.
    SyncFire(FireActive);
}

void WeaponController::ThrowToAllReloading() {
    // Not buffered, unlike a switch: a player who joins later does not replay reloads that are
    // long over.
    body::Send<&WeaponController::SyncReload>(*this, VView.Get(), thisType(), RpcTarget::All);
}

void WeaponController::ThrowToAllShowcase() {
    body::Send<&WeaponController::SyncShowcase>(*this, VView.Get(), thisType(), RpcTarget::All);
}

void WeaponController::ThrowToAllFirstPersonAnimationTrigger(const std::string& TriggerName) {
    body::Send<&WeaponController::SyncFirstPersonAnimationTrigger>(*this, VView.Get(), thisType(),
                                                                   RpcTarget::All, TriggerName);
}

void WeaponController::ThrowToAllMethodToInvoke(const std::string& Name, float time) {
    body::Send<&WeaponController::SyncMethodToInvoke>(*this, VView.Get(), thisType(), RpcTarget::All, Name,
                                                      time);
}

void WeaponController::ThrowToAllCoroutine(const std::string& Name, int32_t v) {
    body::Send<&WeaponController::SyncThrowToAllCoroutine>(*this, VView.Get(), thisType(), RpcTarget::All,
                                                           Name, v);
}

void WeaponController::ThrowToOthersAim(bool) {}

// Remote methods --------------------------------------------------------------------------------------

void WeaponController::SyncFire(bool fire) {
    WeaponGunBase* held = CurrentWeapon.WeaponBase.Get();
    if (!held) return Log::Error("WeaponController SyncFire CurrentWeapon.WeaponBase is null!");
    held->Fire(fire);
}

void WeaponController::SyncReload() {
    if (WeaponGunBase* held = CurrentWeapon.WeaponBase.Get()) held->Reload();
}

void WeaponController::SyncShowcase() {
    WeaponGunBase* held = CurrentWeapon.WeaponBase.Get();
    if (!held) return Log::Error("WeaponController SyncShowcase CurrentWeapon.WeaponBase=null!");
    held->Showcase();
}

void WeaponController::SyncFirstPersonAnimationTrigger(std::string trigger) {
    if (WeaponGunBase* held = CurrentWeapon.WeaponBase.Get())
        if (Animator* animator = held->animatorFirstPerson.Get()) animator->SetTrigger(trigger);
}

// A peer may only ask for the timed calls that the weapons relay themselves; any other name would run
// whatever the held weapon offers, on the owner's copy too.
void WeaponController::SyncMethodToInvoke(std::string method, float delay) {
    if (method != "PlayEndReloading" && method != "PlayDefaultParticleSound")
        return Log::Error("WeaponController SyncMethodToInvoke: {} may not be called", method);
    WeaponGunBase* held = CurrentWeapon.WeaponBase.Get();
    if (!held) return;
    // NaN is not below zero, so the sign test alone would let it through. Such delays become 0.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    if (!held->InvokeByName(method, delay))
        Log::Error("WeaponController SyncMethodToInvoke: the held weapon has no {}", method);
}

void WeaponController::SyncMethodToInvokeInt(std::string method, int32_t delay) {
    // Goes through the float version so that the same list of permitted names applies.
    SyncMethodToInvoke(std::move(method), static_cast<float>(delay));
}

void WeaponController::SyncThrowToAllCoroutine(std::string routine, int32_t value) {
    if (routine != "PlayParticleSound")
        return Log::Error("WeaponController SyncThrowToAllCoroutine: {} may not be started", routine);
    WeaponGunBase* held = CurrentWeapon.WeaponBase.Get();
    if (held && !held->StartByName(routine, value))
        Log::Error("WeaponController SyncThrowToAllCoroutine: {} {} refused", routine, value);
}

void WeaponController::SyncAim(bool aim) {
    if (WeaponGunBase* held = CurrentWeapon.WeaponBase.Get()) held->SyncAim(aim);
}

void WeaponController::SyncChangeWeapon(std::string weapon, int32_t slot, std::string skin) {
    // The routine outlives this call by several frames, so the strings are moved into it rather
    // than referred to.
    StartRoutine(&WeaponController::StartChangeWeapon, std::move(weapon), slot, std::move(skin));
}

// The switch ------------------------------------------------------------------------------------------

Animator* WeaponController::ModelAnimator() const {
    return body::ModelAnimator(ToModelLinks, Model);
}

void WeaponController::DestroyHeldObjects() {
    if (SceneObject* first = CurrentWeapon.FirstObject.Get()) Runtime::Get().Destroy(*first);
    if (SceneObject* third = CurrentWeapon.ThirdObject.Get()) Runtime::Get().Destroy(*third);
}

// The emptied record keeps the marks of the running switch: empty hands, and hands waiting for the
// next models, have nothing to drop.
void WeaponController::ClearHeldWeapon() {
    // The objects go first, because the fresh record below no longer knows them.
    DestroyHeldObjects();
    CurrentWeapon = WeaponCurrent();
    CurrentWeapon.DestroyInProgress = true;
    CurrentWeapon.NotDropable = true;
}

void WeaponController::RunQueuedSwitch() {
    if (!queued_) return;
    // Taken out of queued_ before the routine starts, so that a request arriving during the new
    // switch has a free place to wait.
    SwitchRequest next = std::move(*queued_);
    queued_.reset();
    StartRoutine(&WeaponController::StartChangeWeapon, std::move(next.weapon), next.slot,
                 std::move(next.skin));
}

// Moves one animator layer between weight 0 and 1. Without an animator it ends at once and the
// switch goes on.
Routine WeaponController::FadeLayer(int layer, bool in) {
    Animator* animator = CurrentThirdAnimator.Get();
    if (!animator) co_return;
    float weight = in ? 0.0f : 1.0f;
    for (;;) {
        // At 5 per second a full fade takes 0.2 seconds; with frames of 0.05 seconds the weight
        // runs 0.25, 0.5, 0.75, 1.
        weight += (in ? 5.0f : -5.0f) * Time::DeltaTime();
        // Fetched again at each step, since the model can be replaced or destroyed between frames.
        // The count still runs to its end, so the waiting switch is not held up.
        if (Animator* a = CurrentThirdAnimator.Get()) a->SetLayerWeight(layer, weight);
        if (in ? weight >= 1 : weight <= 0) co_return;
        co_await EndOfFrame();
    }
}

Routine WeaponController::StartChangeWeapon(std::string weapon, int32_t slot, std::string skin) {
    // An unknown weapon or a negative slot, from a peer or a save, changes nothing.
    if ((!IsNoWeapon(weapon) && !FindWeapon(weapon)) || slot < 0) {
        Log::Error("Wrong Weapon name *{}* *{}* {}", weapon, skin, slot);
        co_return;
    }
    // Tested here as well as in StartChangeWeaponLocal, because a request can arrive over the
    // network while this copy is still loading models.
    if (ReloadingNaw || WeaponChangeInProgress) {
        // Other copies keep the latest request, so that a late joiner who gets every buffered switch
        // at once ends with the weapon now held.
        if (!IsMine() || !body::InRoom()) queued_ = SwitchRequest{weapon, slot, skin};
        co_return;
    }
    // Both marks cover the old weapon while it is being put away. NotDropable then comes from the
    // new definition, or stays set for empty hands.
    CurrentWeapon.DestroyInProgress = true;
    CurrentWeapon.NotDropable = true;
    // Slot and name change at the start, not when the models are ready, so OnUpdate does not see a
    // mismatch and ask for the same switch again.
    currentWeaponID = slot;
    currentWeaponName = weapon;
    // Set before the first co_await, so a request that comes in a later frame meets the guard
    // above.
    WeaponChangeInProgress = true;

    while (!(ToModelLinks.Empty() && Model.Empty()) && !ModelAnimator()) co_await EndOfFrame();
    // A body with neither model link skips the wait above and carries on without an animator.
    TakeLoadedModel();

    // False on the first switch and after a new model has loaded: there is nothing to lower yet.
    if (!HasLastWeapon) {
        HasLastWeapon = true;
    } else {
        if (::vantrel::WeaponUpDown* motion = WeaponUpDown.Get()) motion->DownWeapon();
        // CurrentWeapon still describes the old weapon here; ClearHeldWeapon replaces it further
        // down.
        const KindPose pose = PoseOf(CurrentWeapon.Weapon.WeaponType);
        if (pose.flag) {
            if (Animator* a = CurrentThirdAnimator.Get()) a->SetBool(pose.flag, false);
            co_await FadeLayer(pose.layer, false);
        }
    }
    co_await EndOfFrame();

    WeaponInfo definition;
    // Fills a copy, so the steps after the waits below do not depend on a pointer into the list.
    const bool known = !IsNoWeapon(weapon) && FindWeapon(weapon, definition);
    if (!known) {
        // Empty hands: what was held goes, so that a dropped or used-up last weapon cannot go on firing.
        BeforeNewWeaponSpawned.Raise(TypeOfWeapon::None);
        ClearHeldWeapon();
        currentWeaponName = IsNoWeapon(weapon) ? weapon : "None";
    } else {
        // Raised while the old objects still exist, so listeners can reach the outgoing weapon.
        BeforeNewWeaponSpawned.Raise(definition.WeaponType);
        ClearHeldWeapon();
        // Both loads start before either is waited for, so they can run side by side.
        auto firstLoad = Resources::LoadAsync<SceneObject>(definition.ResourceFirstName);
        auto thirdLoad = Resources::LoadAsync<SceneObject>(definition.ResourceThirdName);
        while (!firstLoad->IsDone()) co_await NextFrame();
        while (!thirdLoad->IsDone()) co_await NextFrame();
        SceneObject* firstTemplate = firstLoad->As<SceneObject>();
        SceneObject* thirdTemplate = thirdLoad->As<SceneObject>();
        if (!firstTemplate || !thirdTemplate) {
            Log::Error("WeaponController: no model for {} at {} and {}", definition.Name,
                       definition.ResourceFirstName, definition.ResourceThirdName);
            // The old weapon is already destroyed, so after a failed load the name has to say that
            // the hands are empty.
            currentWeaponName = "None";
        } else {
            if (ObjectInPool* pool = ObjectInPool::instance.Get()) {
                pool->RegisterInPool(definition.ResourceFirstName, firstTemplate, typeid(SceneObject));
                pool->RegisterInPool(definition.ResourceThirdName, thirdTemplate, typeid(SceneObject));
            }
            SceneObject& first = Runtime::Get().Instantiate(*firstTemplate);
            SceneObject& third = Runtime::Get().Instantiate(*thirdTemplate);
            first.GetTransform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
            third.GetTransform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
            CurrentWeapon = WeaponCurrent(&first, &third, definition.Clone(), definition.NotDropable);
            if (AudioSource* source = PickUpSource.Get()) {
                source->SetClip(definition.PickUpAudio.Get());
                source->Play();
            }
            // False means the player model's info is not there yet. ReSetWeapon then attaches the
            // weapon later and raises the event itself, so listeners hear of it after it is in
            // place.
            if (FixWeaponPosition(definition.WeaponType, skin))
                OnNewWeaponSpawned.Raise(definition.WeaponType);
        }
    }

    if (::vantrel::WeaponUpDown* motion = WeaponUpDown.Get()) motion->UpWeapon();
    // Taken from the record actually held, not from the requested definition, so a failed load is
    // not posed as if the weapon were there.
    const TypeOfWeapon kind = CurrentWeapon.Weapon.WeaponType;
    if (kind == TypeOfWeapon::None) {
        if (Animator* a = CurrentThirdAnimator.Get()) {
            // The pistol and rifle poses share layer 2, so their flags and that layer are reset
            // together.
            a->SetBool("Pistol", false);
            a->SetBool("Weapon", false);
            a->SetLayerWeight(2, 0);
        }
        co_await EndOfFrame();
    } else {
        const KindPose pose = PoseOf(kind);
        // The flag is not null here: None went the other way, and PoseOf gives the remaining kinds
        // a flag.
        if (Animator* a = CurrentThirdAnimator.Get()) a->SetBool(pose.flag, true);
        co_await FadeLayer(pose.layer, true);
    }
    // Tells the next switch whether there is something to lower; it is false after empty hands or
    // a failed load.
    HasLastWeapon = static_cast<bool>(CurrentWeapon.FirstObject);
    // Cleared before RunQueuedSwitch, as the waiting request would otherwise meet the guard and be
    // put back in the queue.
    WeaponChangeInProgress = false;
    RunQueuedSwitch();
}

void WeaponController::TakeLoadedModel() {
    // A model that loaded before this controller listened is taken from the model controller.
    ModelController* model = Model.Get();
    if (!model) return;
    // Only gaps are filled, so what CatchModel has set is kept and the method can be called
    // repeatedly while waiting.
    if (ModelInfo.Empty() && model->ModelInfo) ModelInfo = model->ModelInfo;
    if (CurrentThirdAnimator.Empty() && model->ModelAnimator) CurrentThirdAnimator = model->ModelAnimator;
}

// Attaches both models and applies the skin. It returns false, with nothing attached, while the
// body's model has not delivered its info; ReSetWeapon then takes over.
bool WeaponController::FixWeaponPosition(TypeOfWeapon kind, const std::string& skin) {
    TakeLoadedModel();
    // A body without any model link has nothing to wait for, so the weapon hangs on the
    // controller's own transform.
    const bool hasModel = !(ToModelLinks.Empty() && Model.Empty());
    if (hasModel && ModelInfo.Empty()) {
        StartRoutine(&WeaponController::ReSetWeapon, kind, skin);
        return false;
    }
    if (SceneObject* third = CurrentWeapon.ThirdObject.Get()) {
        Transform* parent = hasModel ? body::AttachPoint(ModelInfo, kind) : &GetTransform();
        Transform& t = third->GetTransform();
        // The parent is set first because the scale, rotation and position that follow are
        // relative to it. If the model has no attach point for this kind, the controller's
        // transform serves.
        t.SetParent(parent ? parent : &GetTransform(), false);
        t.SetLocalScale(Vector3::One());
        t.SetLocalRotation(Quaternion::Euler(CurrentWeapon.Weapon.RotationLocal));
        t.SetLocalPosition(CurrentWeapon.Weapon.PositionLocal);
        body::SetSkin(third, skin);
    }
    if (SceneObject* first = CurrentWeapon.FirstObject.Get()) {
        Transform& t = first->GetTransform();
        t.SetParent(FirstWeaponAttach ? FirstWeaponAttach.Get() : &GetTransform(), false);
        t.SetLocalScale(Vector3::One());
        // The first-person model sits exactly on its attach point, while the third-person one
        // takes its offset from the definition.
        t.SetLocalRotation(Quaternion::Identity());
        t.SetLocalPosition(Vector3::Zero());
        body::SetSkin(first, skin);
    }
    OnWeaponChanged.Raise(kind);
    return true;
}

// Waits frame by frame for the model info and then finishes the attachment. The skin is passed by
// value because the caller's string can be gone by then.
Routine WeaponController::ReSetWeapon(TypeOfWeapon kind, std::string skin) {
    while (ModelInfo.Empty()) {
        co_await EndOfFrame();
        TakeLoadedModel();
    }
    // ModelInfo is set now, so this call does not start another wait.
    if (FixWeaponPosition(kind, skin)) OnNewWeaponSpawned.Raise(kind);
}

}  // namespace vantrel
