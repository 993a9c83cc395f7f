/*
 * Lets a player follow another through a DNA trace, and heals from a station with a limited
 * charge. WeaponDNAScanner reads a trace from the object at the centre of the view and gives its
 * LastUser record to WeaponDNAWorker. The worker's OnUpdate looks that player up at intervals and
 * passes the position to UI_DNA_Radar, until the scanner is gone or no position is found.
 * HealstationController stands apart: a healing press trades one point of charge for one point of
 * health and updates the station's own trace.
 */
#include "game/session/modes/RoleItems.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/GlobalInGame.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/ComponentHelper.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerHealth.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/PlayerDNA.h"
#include "game/session/modes/Radars.h"
#include "game/weapons/InventoryMilitary.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

// DNA worker ---------------------------------------------------------------------------------------

void WeaponDNAWorker::Describe(Type<WeaponDNAWorker>& type) {
    type.Field("WeaponName", &WeaponDNAWorker::WeaponName);
    type.Field("Inventory", &WeaponDNAWorker::Inventory);
    type.Field("Radar", &WeaponDNAWorker::Radar);
    type.Field("RadarUpdateTime", &WeaponDNAWorker::RadarUpdateTime);
    type.Field("ShowRadarUpdateTime", &WeaponDNAWorker::ShowRadarUpdateTime);
    type.Field("DnaRepeat", &WeaponDNAWorker::DnaRepeat);
    type.State("hasDNA", &WeaponDNAWorker::hasDNA);
    type.State("NextRadarUpdate", &WeaponDNAWorker::NextRadarUpdate);
}

void WeaponDNAWorker::OnAwake() {
    if (SceneObject* repeat = DnaRepeat.Get()) repeat->SetActive(false);
}

void WeaponDNAWorker::ReplaceDNA(AttackerInfo NewInfo) {
    LastDNA = std::move(NewInfo);
    hasDNA = true;
}

void WeaponDNAWorker::Drop() {
    LastDNA = AttackerInfo();
    hasDNA = false;
}

// `position` is written only when the result is true. PlayerTransform is preferred to the body
// object's own transform.
bool WeaponDNAWorker::TracedPosition(uint64_t playerID, Vector3& position) {
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* traced = loader ? loader->GetPlayerByOwnerID(playerID) : nullptr;
    if (!traced) return false;
    if (PlayerGameModeController* body = traced->Player.Get()) {
        Transform* tr = body->PlayerTransform.Get();
        position = tr ? tr->Position() : body->Owner().GetTransform().Position();
        return true;
    }
    if (SceneObject* corpse = traced->Ragdoll.Get()) {
        position = corpse->GetTransform().Position();
        return true;
    }
    return false;
}

void WeaponDNAWorker::OnUpdate() {
    const float now = Time::Now();
    InventoryMilitary* inventory = Inventory.Get();
    const bool holdsScanner = inventory && inventory->InventoryContains(WeaponName);
    // Losing the scanner hides the countdown and the repeat object in the same frame, but the
    // trace itself is dropped only when the next update is due. A scanner regained before then
    // carries on with the same trace.
    const bool show = hasDNA && holdsScanner;
    // With NextRadarUpdate at 12 and now at 9.5, getTime gets 2.5; the max keeps an overdue update
    // from giving a negative time.
    if (Label* text = ShowRadarUpdateTime.Get())
        text->SetText(show ? MonoExtensions::getTime(std::max(NextRadarUpdate - now, 0.f)) : std::string());
    if (SceneObject* repeat = DnaRepeat.Get())
        if (repeat->ActiveSelf() != show) repeat->SetActive(show);
    if (!hasDNA || NextRadarUpdate >= now) return;
    if (!holdsScanner) return Drop();
    Vector3 position;
    // The lookup goes by player id at each update, so the radar can move on from a body to its
    // ragdoll. With neither, the trace ends.
    if (!TracedPosition(LastDNA.AttackerPlayerID, position)) return Drop();
    if (UI_DNA_Radar* radar = Radar.Get()) radar->DoUpdate(position);
    NextRadarUpdate = now + RadarUpdateTime;
}

// DNA scanner --------------------------------------------------------------------------------------

void WeaponDNAScanner::Describe(Type<WeaponDNAScanner>& type) {
    type.Base<WeaponGunBase>();
    type.Field("MaxRange", &WeaponDNAScanner::MaxRange);
}

void WeaponDNAScanner::OnStart() {
    BeforeStart();
    if (::vantrel::ComponentHelper* helper = ComponentHelper.Get()) Worker = helper->Find<WeaponDNAWorker>();
    if (!Worker) Worker = Owner().GetComponentInParent<WeaponDNAWorker>();
}

void WeaponDNAScanner::OnUpdate() {
    if (!Weapon || Weapon->WeaponChangeInProgress) return;
    if (InGameMenu() && FireKeyDown() && lastFire < Time::Now()) {
        // Despite its name, lastFire holds the time after which the next press counts: with
        // RepeatFire at 0.5, a press at 10 blocks others until after 10.5.
        lastFire = Time::Now() + RepeatFire;
        FireStart(true);
    }
    Animate();
}

void WeaponDNAScanner::Animate() {
    if (animatorFirstPerson) BlendWalk(5);
}

PlayerDNA* WeaponDNAScanner::ReadableTrace(SceneObject& object) {
    PlayerDNA* trace = PlayerDNA::OfObject(object);
    if (!trace || !trace->hasDNA) return nullptr;
    // Only the first HelpInfo entry counts, and an empty list is ruled out first because front()
    // on it is undefined.
    const std::vector<std::string>& help = trace->LastUser.HelpInfo;
    return !help.empty() && help.front() == "LastUser" ? trace : nullptr;
}

void WeaponDNAScanner::Fire(bool fireActive) {
    if (!fireActive) return;
    ::vantrel::PhysicsCaster* caster = PhysicsCaster.Get();
    if (!caster || !caster->hitedCenter || !caster->hitCenter.collider) return;
    // The range is exclusive: with MaxRange at 5, a hit at exactly 5 is out of reach. A scan that
    // reads nothing leaves the worker's earlier trace in place.
    if (caster->hitCenter.distance >= MaxRange) return;
    PlayerDNA* trace = ReadableTrace(caster->hitCenter.collider->Owner());
    WeaponDNAWorker* worker = Worker.Get();
    if (trace && worker) worker->ReplaceDNA(trace->LastUser);
}

// Heal station -------------------------------------------------------------------------------------

void HealstationController::Describe(Type<HealstationController>& type) {
    type.Base<ItemDataBase>();
    type.Field("HealthPersent", &HealstationController::HealthPersent);
    type.Field("PlayerDNA", &HealstationController::PlayerDNA);
}

const TypeInfo& HealstationController::thisType() const {
    return TypeRegistry::Of<HealstationController>();
}

void HealstationController::StartUp() {
    if (!PlayerDNA) PlayerDNA = Owner().GetComponent<::vantrel::PlayerDNA>();
    if (VantrelSyncView* view = View(); view && view->IsMine())
        Virtual::ClearOnRoundEnd(&Owner(), true, false, 0);
}

// The charge is checked before the player's health, so even a player at full health removes a
// spent station. Starting from 100, a hundred healing presses use up the charge and the next press
// destroys it.
void HealstationController::InvokeMePress() {
    // An empty station goes at the next press, not the moment it runs dry.
    if (HealthPersent <= 0) return SyncDestroy();
    PlayerHealth* health = Virtual::GlobalInGameEvents().Health.Get();
    if (!health || health->GetHealth() >= health->MaxHealth) return;
    if (::vantrel::PlayerDNA* trace = PlayerDNA.Get()) trace->UpdateDNA_ToMe();
    // The lower charge goes out to all through the RPC, while AddHealth below runs only for the
    // player who pressed. Without a view the charge is lowered locally.
    if (VantrelSyncView* view = View())
        view->RPC<&ItemDataBase::SyncMinus>(thisType(), RpcTarget::All);
    else
        SyncMinus();
    health->AddHealth(1);
}

void HealstationController::SyncMinus() {
    HealthPersent -= 1;
}

}  // namespace vantrel
