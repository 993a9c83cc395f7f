/*
 * Covers a planted bomb from choosing the countdown to the explosion or the defusal. WeaponBomb
 * places a charge on a surface and hands it the time picked in WeaponBombTimeHandler. The charge's
 * owner then counts down, sends the time to the other copies and decides every cut, while those
 * copies only mirror the wire and the timer. BombOnMap lists the charges on each peer and feeds
 * the map markers. The defusal panel opens from a click on a charge and passes the chosen wire to
 * CheckUnPlant.
 */
#include "game/session/modes/BombController.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/GameHelper.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerHealth.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/PlayerDNA.h"
#include "game/weapons/InventoryBase.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

namespace {
// Wire ids run from 0 to 2; TryUnPlant ignores anything higher.
constexpr int32_t kWires = 3;
}

// Countdown selector -------------------------------------------------------------------------------

void WeaponBombTimeHandler::Describe(Type<WeaponBombTimeHandler>& type) {
    type.Field("TimeJump", &WeaponBombTimeHandler::TimeJump);
    type.Field("MinTime", &WeaponBombTimeHandler::MinTime);
    type.Field("MaxTime", &WeaponBombTimeHandler::MaxTime);
    type.State("CurrentTime", &WeaponBombTimeHandler::CurrentTime);
    type.Action("DoDirectionJump", &WeaponBombTimeHandler::DoDirectionJump);
}

// A step past a limit lands on the limit: from 55 with a jump of 10 and a maximum of 60 the result
// is 60. MinTime must not exceed MaxTime, or the clamp is undefined.
void WeaponBombTimeHandler::DoDirectionJump(int32_t dir) {
    CurrentTime = std::clamp(CurrentTime + dir * TimeJump, MinTime, MaxTime);
}

void DrawSelectBombTime::Describe(Type<DrawSelectBombTime>& type) {
    type.Field("Timer", &DrawSelectBombTime::Timer).Required();
    type.Field("timeHandler", &DrawSelectBombTime::timeHandler).Required();
}

std::string DrawSelectBombTime::GetCurrentTime(int32_t seconds) {
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void DrawSelectBombTime::OnStart() {
    Draw();
}

// The selector announces no change, so the label is refreshed each frame.
void DrawSelectBombTime::OnUpdate() {
    Draw();
}

void DrawSelectBombTime::Draw() {
    const WeaponBombTimeHandler* handler = timeHandler.Get();
    Label* text = Timer.Get();
    if (handler && text) text->SetText(GetCurrentTime(handler->CurrentTime));
}

// Planting weapon ----------------------------------------------------------------------------------

void WeaponBomb::Describe(Type<WeaponBomb>& type) {
    type.Base<WeaponGunBase>();
    type.Field("ReadyBomb", &WeaponBomb::ReadyBomb).Required();
    type.Field("SpawnDelay", &WeaponBomb::SpawnDelay);
    type.Field("Mask", &WeaponBomb::Mask);
    type.Field("PlaceDistance", &WeaponBomb::PlaceDistance);
}

// Finds the camera to aim with and the countdown selector before showing it; ShowSelector does
// nothing while timeHandler is empty.
void WeaponBomb::OnStart() {
    BeforeStart();
    if (WeaponController* weapon = Weapon.Get()) {
        cam = weapon->FirstPersonCamera.Get();
        if (SceneObject* handler = weapon->UniversalHandler.Get())
            timeHandler = handler->GetComponentInChildren<WeaponBombTimeHandler>(true);
        // Without a universal handler the selector is wherever the body keeps it.
        if (!timeHandler)
            if (auto* body = weapon->Owner().GetComponentInParent<PlayerGameModeController>())
                timeHandler = body->Owner().GetComponentInChildren<WeaponBombTimeHandler>(true);
    }
    ShowSelector(true);
}

// The selector belongs to the body or its handler object, not to this weapon, so it has to be
// hidden here or it would stay visible.
void WeaponBomb::OnDestroy() {
    ShowSelector(false);
    WeaponGunBase::OnDestroy();
}

void WeaponBomb::ShowSelector(bool shown) {
    // Only the holder chooses the countdown, and only while the bomb is in hand.
    if (shown && !isMine()) return;
    if (WeaponBombTimeHandler* handler = timeHandler.Get())
        if (handler->Owner().ActiveSelf() != shown) handler->Owner().SetActive(shown);
}

// Tests whether a charge could be planted along the view, and fills hit only on success. Used
// twice per plant: when the key is pressed and again when the charge is created.
bool WeaponBomb::PlaceHit(PhysicsHit& hit) const {
    // Without a camera the weapon's own transform does the aiming.
    const Transform* from = cam ? cam.Get() : &GetTransform();
    auto found = PhysicsModule::Get().Raycast(from->Position(), from->Forward(), PlaceDistance, Mask);
    if (!found || !found->collider) return false;
    // A charge is planted on the world, never on a player.
    SceneObject& hitObject = found->gameObject ? *found->gameObject : found->collider->Owner();
    // The hit object and the collider's object can differ, so both are checked for a player.
    if (hitObject.GetComponent<PlayerHealth>() || found->collider->Owner().GetComponent<PlayerHealth>())
        return false;
    hit = *found;
    return true;
}

// Gives up the empty slot, then handles the plant key. The key is ignored while weapons are being
// changed.
void WeaponBomb::OnUpdate() {
    WeaponController* weapon = Weapon.Get();
    if (!weapon) return;
    // The last charge placed gives the slot up; once, since every ask sends the whole inventory.
    if (AmmoAll() == 0) {
        if (!removeAsked_)
            if (InventoryBase* inventory = weapon->Inventory.Get()) {
                // Set before the request, so the following frames do not repeat it; having
                // ammunition again clears it.
                removeAsked_ = true;
                inventory->RemoveItem(weapon->CurrentWeapon.Weapon.Name, true);
            }
    } else {
        removeAsked_ = false;
    }
    if (weapon->WeaponChangeInProgress) return;
    PhysicsHit hit;
    if (InGameMenu() && FireKeyDown() && lastFire < Time::Now()) {
        if (PlaceHit(hit)) {
            // Despite its name lastFire holds the moment from which planting is allowed again:
            // pressed at 10 with RepeatFire 2, it blocks until the time has passed 12.
            lastFire = Time::Now() + RepeatFire;
            FireStart(true);
        } else {
            Log::Debug("Bomb: no surface within {} m to plant on", PlaceDistance);
        }
    }
    if (hasAnimation) Animate();
}

// Plays the throw on the copy that runs it, but only the holder schedules the charge, so one throw
// creates one. The ammunition is not touched yet; SpawnGrenade takes it once the charge exists.
void WeaponBomb::Fire(bool fireActive) {
    if (!fireActive) return;
    if (AmmoAll() <= 0) {
        Log::Debug("Bomb: no charge left to plant");
        return;
    }
    if (Animator* a = animatorFirstPerson.Get()) a->SetTrigger("Fire");
    if (Animator* a = animatorThirdPerson.Get()) a->SetTrigger("Fire");
    if (isMine()) CallAfter(SpawnDelay, &WeaponBomb::SpawnGrenade);
}

// Accepts the one name it knows and returns false for others, which tells the caller that nothing
// was scheduled.
bool WeaponBomb::InvokeByName(const std::string& name, float delay) {
    if (name != "SpawnGrenade") return false;
    CallAfter(delay, &WeaponBomb::SpawnGrenade);
    return true;
}

void WeaponBomb::SpawnGrenade() {
    PhysicsHit hit;
    // The player turned away during the throw: nothing is placed and the charge is kept.
    if (!PlaceHit(hit)) {
        Log::Debug("Bomb: turned away from the surface; the charge is kept");
        return;
    }
    // LookRotation turns the forward axis along the surface normal, and the quarter turn about X
    // then brings the up axis there, so the charge stands on the surface, be it floor or wall.
    const Quaternion rotation = Quaternion::LookRotation(hit.normal) * Quaternion::Euler(90, 0, 0);
    SceneObject* charge = Virtual::Instantiate(ReadyBomb, hit.point, rotation);
    if (!charge) return;
    if (auto* controller = charge->GetComponent<BombController>())
        if (const WeaponBombTimeHandler* handler = timeHandler.Get())
            controller->Timer = static_cast<float>(handler->CurrentTime);
    if (auto* trace = charge->GetComponent<PlayerDNA>()) trace->UpdateDNA_ToMe();
    // Paid last, after every early return, so a failed placement costs nothing. Reaching 0 makes
    // the next OnUpdate ask for the item's removal.
    SetAmmoAll(static_cast<int16_t>(AmmoAll() - 1));
}

// Charge -------------------------------------------------------------------------------------------

void BombController::Describe(Type<BombController>& type) {
    type.Field("WeaponName", &BombController::WeaponName);
    type.Field("Radius", &BombController::Radius);
    type.Field("DMGArround", &BombController::DMGArround);
    type.Field("ExplosionTemplate", &BombController::ExplosionTemplate);
    type.Field("DropedBomb", &BombController::DropedBomb);
    type.Field("Timer", &BombController::Timer);
    type.Field("VView", &BombController::VView);
    type.Field("Source", &BombController::Source);
    type.Field("BombDropPoint", &BombController::BombDropPoint);
    type.State("myWire", &BombController::myWire);
    type.Rpc<&BombController::SyncWire>("SyncWire");
    type.Rpc<&BombController::SyncLastTime>("SyncLastTime");
    type.Rpc<&BombController::TryUnPlant>("TryUnPlant");
}

const TypeInfo& BombController::thisType() {
    return TypeRegistry::Of<BombController>();
}

// Falls back to a view on the same object when the field is left empty.
VantrelSyncView* BombController::View() const {
    if (VantrelSyncView* view = VView.Get()) return view;
    return GetComponent<VantrelSyncView>();
}

// A charge without a view counts as the peer's own, so it still ticks and can be defused there.
bool BombController::IsMine() const {
    VantrelSyncView* view = View();
    return !view || view->IsMine();
}

// Sets the charge up on each peer, but picks the wire and starts the countdown on the owner's copy
// alone.
void BombController::OnStart() {
    position = GetTransform().Position();
    // Listed before the ownership check, so that the map markers also find charges planted by
    // others.
    BombOnMap.emplace_back(this);
    if (!IsMine()) {
        // The other copies stop here: they run no timer of their own and take the wire and the
        // time from the owner's calls.
        SetEnabled(false);
        return;
    }
    Virtual::ClearOnRoundEnd(&Owner(), true, false, 0);
    myWire = Random::Range(0, kWires);
    VantrelSyncView* view = View();
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* planter = view && loader ? loader->GetPlayerByOwnerID(view->PlayerID()) : nullptr;
    // The planter's corpse will tell the right wire.
    if (planter && planter->PlayerAlive())
        if (PlayerGameModeController* body = planter->Player.Get())
            if (PlayerHealth* health = body->MyPlayerHealth.Get())
                health->RegisterBodyData("PlantBomb " + std::to_string(myWire));
    if (view) {
        view->RPC<&BombController::SyncWire>(thisType(), RpcTarget::AllBuffered, myWire);
        view->RPC<&BombController::SyncLastTime>(thisType(), RpcTarget::Other, Timer);
    }
    CallRepeating(1, 1, &BombController::UpdateTimer);
}

// Takes this charge off the list, along with entries whose object is already gone.
void BombController::OnDestroy() {
    std::erase_if(BombOnMap,
                  [this](const Ref<BombController>& entry) { return !entry || entry.Get() == this; });
}

void BombController::SyncWire(int32_t w) {
    myWire = w;
}

// Called remotely on the other copies and directly by the owner's UpdateTimer, so each tick stores
// the time and plays the sound once on both sides.
void BombController::SyncLastTime(float time) {
    Timer = time;
    if (AudioSource* source = Source.Get())
        source->Play();
    else
        Log::Error("BmbController Audio source is null!");
}

// Ticks on the owner once a second. From Timer 3 the others are sent 2, 1 and 0, and the third
// tick sets the charge off; the time goes out before the explosion, so the copies see the final
// value.
void BombController::UpdateTimer() {
    if (ended_) return;
    Timer -= 1;
    if (VantrelSyncView* view = View())
        view->RPC<&BombController::SyncLastTime>(thisType(), RpcTarget::Other, Timer);
    SyncLastTime(Timer);
    if (Timer <= 0) DestroyMe();
}

void BombController::DestroyMe() {
    if (ended_) return;
    // Raised before the explosion, so that a cut or tick arriving from here on cannot end the
    // charge a second time.
    ended_ = true;
    CancelCall(&BombController::UpdateTimer);
    // The explosion reads the charge's position, so it has to come before the object is destroyed.
    GameHelper::Explosion(WeaponName, Radius, DMGArround, ExplosionTemplate, GetTransform().Position());
    Virtual::Destroy(&Owner());
}

// The owner's copy judges the cut directly; any other copy forwards it to the owner, since a cut
// has to be judged against the same countdown that can set the charge off.
void BombController::CheckUnPlant(int32_t id) {
    if (IsMine()) return TryUnPlant(static_cast<uint8_t>(std::clamp(id, 0, 255)));
    if (VantrelSyncView* view = View())
        view->RPC<&BombController::TryUnPlant>(thisType(), RpcTarget::Owner, static_cast<uint8_t>(id));
}

// Ends in one of three ways: an unknown wire is ignored, a wrong one sets the charge off, and the
// right one removes it and leaves DropedBomb behind if a template is named.
void BombController::TryUnPlant(uint8_t id) {
    // A cut that arrives after the charge went off, or on a copy that does not decide, does nothing.
    if (ended_ || !IsMine()) return;
    // Tested before the comparison, because an id such as 7 would otherwise count as a wrong wire
    // and explode.
    if (id >= kWires) {
        Log::Warning("BombController: wire {} out of range ignored", int(id));
        return;
    }
    if (id != myWire) return DestroyMe();
    ended_ = true;
    // The countdown is stopped before the charge is removed, so no further tick is sent for it.
    CancelCall(&BombController::UpdateTimer);
    // Read while the charge still exists; its own transform serves when no drop point is set.
    const Transform* drop = BombDropPoint ? BombDropPoint.Get() : &GetTransform();
    if (!DropedBomb.empty()) Virtual::Instantiate(DropedBomb, drop->Position(), drop->Rotation());
    if (VantrelSyncView* view = View())
        Virtual::Destroy(view);
    else
        Virtual::Destroy(&Owner());
}

// Map markers --------------------------------------------------------------------------------------

void UI_BombOnMap::Describe(Type<UI_BombOnMap>& type) {
    type.Base<RadarMarkers>();
    type.State("Marked", &UI_BombOnMap::Marked);
}

void UI_BombOnMap::OnStart() {
    if (!StartOnOwner(5)) return;
    DoUpdate();
    CallRepeating(1, 1, &UI_BombOnMap::DoUpdate);
}

// Takes a fresh copy of positions and times each second, and OnLateUpdate draws from that copy. A
// charge removed in between therefore keeps its marker until the next pass.
void UI_BombOnMap::DoUpdate() {
    LastPositions.clear();
    for (const Ref<BombController>& entry : BombController::BombOnMap)
        if (const BombController* charge = entry.Get())
            LastPositions.push_back({charge->position, charge->Timer});
    Marked = static_cast<int32_t>(LastPositions.size());
}

void UI_BombOnMap::OnLateUpdate() {
    // A frame in which Grow returns true draws nothing. Below this line Radars must hold at least
    // as many markers as LastPositions has entries.
    if (Grow(LastPositions.size())) return;
    for (std::size_t i = 0; i < LastPositions.size(); ++i) {
        if (Label* text = Radars[i].txt.Get()) text->SetText(MonoExtensions::getTime(LastPositions[i].Time));
        Place(i, LastPositions[i].position);
    }
    // Markers left over from a larger number of charges are hidden, not destroyed.
    HideFrom(LastPositions.size());
}

// Defusal panel ------------------------------------------------------------------------------------

void UI_BombUnplant::Describe(Type<UI_BombUnplant>& type) {
    type.Field("BombTimer", &UI_BombUnplant::BombTimer);
    type.Field("All", &UI_BombUnplant::All).Required();
    type.Field("VView", &UI_BombUnplant::VView);
    type.Field("Caster", &UI_BombUnplant::Caster);
    type.State("CurrentBombActive", &UI_BombUnplant::CurrentBombActive);
    type.Action("CutWire", &UI_BombUnplant::CutWire);
    type.Action("Close", &UI_BombUnplant::Close);
}

void UI_BombUnplant::OnAwake() {
    if (SceneObject* all = All.Get(); all && all->ActiveSelf()) all->SetActive(false);
}

void UI_BombUnplant::OnStart() {
    VantrelSyncView* view = VView ? VView.Get() : Owner().GetComponentInParent<VantrelSyncView>();
    // On a body that is not the peer's own the panel is switched off and does not listen for
    // clicks.
    if (!view || !view->IsMine()) {
        SetEnabled(false);
        return;
    }
    // A desktop taps with a click on the crosshair.
    if (PhysicsCaster* caster = Caster.Get()) caster->OnCameraClickHited.Add(this, &UI_BombUnplant::Hited);
}

void UI_BombUnplant::OnDestroy() {
    if (PhysicsCaster* caster = Caster.Get()) caster->OnCameraClickHited.Remove(this, &UI_BombUnplant::Hited);
}

// Opens the panel for a charge clicked from less than 2 units away. A tagged object with no
// BombController above it closes the panel instead.
void UI_BombUnplant::Hited(const PhysicsHit& hit, Transform* tr) {
    if (hit.distance >= 2 || !hit.collider || !hit.collider->Owner().CompareTag("Bomb")) return;
    SceneObject& at = tr ? tr->Owner() : hit.collider->Owner();
    BombController* charge = at.GetComponentInParent<BombController>();
    // The reported transform may lie outside the charge's hierarchy, so the collider is tried as
    // well.
    if (!charge) charge = hit.collider->Owner().GetComponentInParent<BombController>();
    CurrentBomb = charge;
    SetMenuActive(charge != nullptr);
}

// CurrentBombActive must be set before Frame runs: on closing, Frame then returns at once, which
// also ends the recursion when Frame itself calls this method.
void UI_BombUnplant::SetMenuActive(bool v) {
    if (v != CurrentBombActive)
        if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->UnlockMouse();
    CurrentBombActive = v;
    Frame();
    // Uses CurrentBombActive and not v, because Frame may have found the charge gone and closed
    // the panel in the meantime.
    if (SceneObject* all = All.Get(); all && all->ActiveSelf() != CurrentBombActive)
        all->SetActive(CurrentBombActive);
}

void UI_BombUnplant::OnUpdate() {
    Frame();
}

// Shows the time left while the panel is open, and closes it when the charge has disappeared,
// whether it exploded or was defused by someone else.
void UI_BombUnplant::Frame() {
    if (!CurrentBombActive) return;
    if (BombController* charge = CurrentBomb.Get()) {
        if (Label* text = BombTimer.Get()) text->SetText(MonoExtensions::getTime(charge->Timer));
    } else {
        SetMenuActive(false);
    }
    // Looking and firing stay locked while the panel is open and a second after the charge is gone.
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->LockMouse(1);
}

// Closes the panel whatever the outcome, so another try needs another click on the charge.
void UI_BombUnplant::CutWire(int32_t id) {
    if (CurrentBombActive)
        if (BombController* charge = CurrentBomb.Get()) charge->CheckUnPlant(id);
    SetMenuActive(false);
}

}  // namespace vantrel
