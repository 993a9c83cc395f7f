/*
 * Lets a player without a living body watch the match, with four components sharing one view
 * state. The hub's spawn and death events switch the spectator objects off and on. The camera's
 * late update counts the watched bodies, reads V, Q and E, and settles CurrentPerson and ID.
 * Changes go out through OnCameraPersonChanged and OnNewID, and the view components answer by
 * showing or hiding guns, models, hats and weapon cameras. ID is a position in the list that
 * Weapons() builds afresh, so it must be checked against that list before use.
 */
#include "game/player/SpectratorCamera.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/GlobalInGame.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/LookInput.h"
#include "game/player/ModelController.h"
#include "game/player/ModelInfo.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerServices.h"
#include "game/player/SpectratorInput.h"
#include "game/player/SyncItems.h"
#include "game/player/ToModelLinks.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

namespace {

constexpr Person First = Person::FirstPerson, Third = Person::ThirdPerson, Free = Person::FreeFly;

// Null when there is no body or its current weapon has no gun, so callers can pass a list entry
// straight in and test one result.
WeaponGunBase* GunOf(WeaponController* body) {
    return body ? body->CurrentWeapon.WeaponBase.Get() : nullptr;
}

void WeaponCameraOff(WeaponController* body) {
    if (body && body->WeaponCamera) body->WeaponCamera->SetActive(false);
}

// Goes from body to Model to ModelInfo and stops at the first gap, so ShowModelOf leaves a body
// without a model alone.
ModelInfo* InfoOf(WeaponController* body) {
    return body && body->Model ? body->Model->ModelInfo.Get() : nullptr;
}

void ShowModelOf(WeaponController* body, bool show) {
    if (ModelInfo* info = InfoOf(body)) show ? info->ShowModel() : info->HideModel();
}

void ShowHatOf(WeaponController* body, bool show) {
    if (body && body->SyncItems) show ? body->SyncItems->ShowHat() : body->SyncItems->HideHat();
}

}  // namespace

// Built anew on each call, in the order of the hub's list. ID indexes this result and not the
// hub's list: with three controllers of which the second is the local one, indices 0 and 1 mean
// the first and the third. The pointers are raw, so the callers here use them at once and keep
// only the index.
std::vector<WeaponController*> SpectratorCamera::Weapons() {
    // The watched bodies are the others': the spectator's views show and hide figures, guns and weapon
    // cameras, and the local player's own body (the one that respawned as the view reset) keeps its own.
    std::vector<WeaponController*> out;
    // An entry whose reference is empty is dropped. One without a VView can't be recognised as the
    // local player's and stays in.
    for (const Ref<WeaponController>& w : Virtual::GlobalInGameEvents().WeaponControllers)
        if (WeaponController* controller = w.Get();
            controller && !(controller->VView && controller->VView->IsMine()))
            out.push_back(controller);
    return out;
}

void SpectratorCamera::Describe(Type<SpectratorCamera>& type) {
    type.Base<CustomBehaviour>();
    type.Field("DisableOnFreeFly", &SpectratorCamera::DisableOnFreeFly);
    type.Field("EnableOnFreeFly", &SpectratorCamera::EnableOnFreeFly);
    type.Field("MyObject", &SpectratorCamera::MyObject).Required();
    type.Field("tr", &SpectratorCamera::tr).Required();
    type.Field("FreeFly", &SpectratorCamera::FreeFly);
    type.Field("SpectatorMouse", &SpectratorCamera::SpectatorMouse);
    type.Field("FirstPerson", &SpectratorCamera::FirstPerson);
    type.Field("ThirdPerson", &SpectratorCamera::ThirdPerson);
    type.Field("input", &SpectratorCamera::input).Required();
    type.Field("OnlyOnSpectrate", &SpectratorCamera::OnlyOnSpectrate);
    type.Field("OnlyInGame", &SpectratorCamera::OnlyInGame);
    type.Field("SpectratePlayer", &SpectratorCamera::SpectratePlayer);
    type.Field("SpectratorVoiceChat", &SpectratorCamera::SpectratorVoiceChat);
    type.Field("SpectrateEnabled", &SpectratorCamera::SpectrateEnabled);
    type.State("CurrentCameraState", &SpectratorCamera::CurrentCameraState);
    type.State("CurrentPerson", &SpectratorCamera::CurrentPerson);
    type.State("ID", &SpectratorCamera::ID);
    type.State("LastWeaponsCount", &SpectratorCamera::LastWeaponsCount);
    type.Action("ShowSpectratorCamera", &SpectratorCamera::ShowSpectratorCamera);
    type.Action("HideSpectratorCamera", &SpectratorCamera::HideSpectratorCamera);
    type.Action("OpenMenu", &SpectratorCamera::OpenMenu);
    type.Action("OpenPlayerlist", &SpectratorCamera::OpenPlayerlist);
}

// The two objects are opposites, one for free flight and one for the other views. This reads
// CurrentPerson, so it has to run after the view has been changed.
void SpectratorCamera::SetFreeFlyObjects() {
    if (DisableOnFreeFly) DisableOnFreeFly->SetActive(CurrentPerson != Free);
    if (EnableOnFreeFly) EnableOnFreeFly->SetActive(CurrentPerson == Free);
}

void SpectratorCamera::SetName(const std::string& text) {
    if (SpectratePlayer) SpectratePlayer->SetText(text);
}

// Clears first, so a second scan doesn't add the same points again.
void SpectratorCamera::GetCameraPoints() {
    DefaultPoints.clear();
    for (SceneObject* o : Runtime::Get().FindWithTag("CameraDefaultPoint"))
        DefaultPoints.emplace_back(&o->GetTransform());
}

void SpectratorCamera::AwakeMe() {
    SetFreeFlyObjects();
    GetCameraPoints();
    instance = this;
    GlobalInGame& hub = Virtual::GlobalInGameEvents();
    // Both subscriptions are undone in OnDestroy with the same object and method; a handler added
    // here needs its Remove there.
    hub.OnMyPlayerSpawned.Add(this, &SpectratorCamera::PlayerOnServerSpawned);
    hub.OnMyPlayerDie.Add(this, &SpectratorCamera::GamePlayerDead);
}

// Gives the camera a pose before any death. The voice object is created through the network, hence
// only inside a room.
void SpectratorCamera::StartMe() {
    PrepareCameraPosition();
    if (SpectrateEnabled && VantrelNetwork::InRoom())
        VantrelNetwork::Instantiate(SpectratorVoiceChat, {}, Quaternion::Identity());
}

void SpectratorCamera::OnDestroy() {
    // A failure while unsubscribing is logged and goes no further, so that instance is still
    // cleared below.
    try {
        GlobalInGame& hub = Virtual::GlobalInGameEvents();
        hub.OnMyPlayerSpawned.Remove(this, &SpectratorCamera::PlayerOnServerSpawned);
        hub.OnMyPlayerDie.Remove(this, &SpectratorCamera::GamePlayerDead);
    } catch (const std::exception& e) {
        Log::Error("Error {}", e.what());
    }
    // Cleared only by its holder: if another camera has taken instance in the meantime, that one
    // keeps it.
    if (instance == this) instance.Reset();
}

void SpectratorCamera::PrepareCameraPosition() {
    if (DefaultPoints.empty()) GetCameraPoints();
    if (DefaultPoints.empty()) {
        Log::Error("SpectratorCamera DefaultPoints not found.");
        return;
    }
    // The list isn't empty here, and the index stays valid as long as Range leaves out its upper
    // bound: with 4 points, 0 to 3.
    const Ref<Transform>& point =
        DefaultPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(DefaultPoints.size())))];
    if (!point || !tr) return;
    tr->SetPositionAndRotation(point->Position(), point->Rotation());
    // The look angles belong to the flight; a rig that names it only once is read the same.
    if (SpectratorMouse* flight = SpectatorMouse ? SpectatorMouse.Get() : FreeFly.Get()) {
        // An angle above 180 is read as a negative pitch, then stored negated because the flight
        // turns by -_mouseAbsolute.y. A point at x 350 gives pitch -10 and a stored 10, which the
        // flight turns back into -10. Without this the next flight update would rebuild the
        // rotation from the old angles and lose the point's.
        const Vector3 e = point->EulerAngles();
        const float pitch = e.x > 180 ? e.x - 360 : e.x;
        flight->_mouseAbsolute = {e.y, -pitch};
    }
    Log::Info("SpectratorCamera position and rotation seted.");
}

void SpectratorCamera::PlayerOnServerSpawned() {
    // With spectating disabled only MyObject goes off; the view, the camera state and the two
    // object lists stay as they are.
    if (!SpectrateEnabled) {
        if (MyObject) MyObject->SetActive(false);
        return;
    }
    try {
        // The view returns to free flight before the objects go off, so the listeners can first
        // restore the models, hats and guns that a body view had changed. GamePlayerSpawned comes
        // last because it switches MyObject off.
        CurrentPerson = Free;
        SetFreeFlyObjects();
        OnCameraPersonChanged.Raise(CurrentPerson);
        GamePlayerSpawned();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

// The mirror of GamePlayerDead: both handle the same lists with opposite values, so an object list
// added to one belongs in the other too.
void SpectratorCamera::GamePlayerSpawned() {
    CurrentCameraState = CameraState::Game;
    for (const Ref<SceneObject>& o : OnlyOnSpectrate)
        if (o) o->SetActive(false);
    for (const Ref<SceneObject>& o : OnlyInGame)
        if (o) o->SetActive(true);
    if (MyObject) MyObject->SetActive(false);
}

void SpectratorCamera::HideSpectratorCamera() {
    GamePlayerSpawned();
}

// Each death draws a default point again. CurrentPerson isn't touched here; with spectating
// enabled, the spawn handler has already set it to free flight.
void SpectratorCamera::GamePlayerDead() {
    CurrentCameraState = CameraState::Spectrate;
    if (MyObject) MyObject->SetActive(true);
    for (const Ref<SceneObject>& o : OnlyOnSpectrate)
        if (o) o->SetActive(true);
    for (const Ref<SceneObject>& o : OnlyInGame)
        if (o) o->SetActive(false);
    PrepareCameraPosition();
    PlayerServices::OpenGame();
}

void SpectratorCamera::ShowSpectratorCamera() {
    GamePlayerDead();
}

void SpectratorCamera::OpenMenu() {
    PlayerServices::OpenMenu();
}

void SpectratorCamera::OpenPlayerlist() {
    PlayerServices::OpenPlayerlist();
}

// Brings the shown name in step with ID, and may change ID and CurrentPerson on the way. The
// player's record is asked first, then the network owner; a body without links or health leaves
// the text empty.
void SpectratorCamera::UpdatePlayerName() {
    const std::vector<WeaponController*> bodies = Weapons();
    WeaponsCount = static_cast<int>(bodies.size());
    // Brings back a position left over from a longer list: with ID 3 and two bodies it becomes 0.
    // An empty list gives 0 too, and the return below keeps that 0 from being used as an index.
    if (ID >= WeaponsCount) {
        ID = 0;
#ifndef NDEBUG
        Log::Info("UpdatePlayerName Reset to zero");
#endif
    }
    if (bodies.empty()) {
        SetName("");
        CurrentPerson = Free;
        return;
    }
    WeaponController* body = bodies[static_cast<std::size_t>(ID)];
    std::string name;
    // The body's links sit on its root, above the weapon controller, where a template need not name them.
    ToModelLinks* links =
        body->ToModelLinks ? body->ToModelLinks.Get() : body->Owner().GetComponentInParent<ToModelLinks>();
    PlayerHealth* health = links ? links->PlayerHealth.Get() : nullptr;
    if (health) name = PlayerServices::PlayerName(health->MyPlayer());
    // Without a record yet, the room's name of the body's owner.
    if (name.empty() && health && health->View) name = health->View->OwnerRecord().PlayerName;
    SetName(name);
}

// Follows a change of ID or of the number of bodies. The check uses LastWeaponsCount, so
// LateUpdateMe stores the new count before calling. In free flight OnNewID isn't raised: Q and E
// then only move ID, and the choice shows when V enters first person.
void SpectratorCamera::InvokeNewID() {
    if (ID >= LastWeaponsCount) {
        ID = 0;
#ifndef NDEBUG
        Log::Info("InvokeNewID Reset to zero");
#endif
    }
    // With nobody left, the view falls back to free flight and both body views are disabled. As
    // CurrentPerson is now Free, the next block is skipped and no listener gets an ID for an empty
    // list.
    if (LastWeaponsCount == 0) {
#ifndef NDEBUG
        Log::Info("InvokeNewID Reset to off spectate");
#endif
        CurrentPerson = Free;
        if (FirstPerson) FirstPerson->SetEnabled(false);
        if (ThirdPerson) ThirdPerson->SetEnabled(false);
    }
    if (SpectrateEnabled && CurrentPerson != Free) {
        UpdatePlayerName();
        OnNewID.Raise(ID);
    }
    SetFreeFlyObjects();
}

// In the late hook: the on-screen buttons that follow V, Q and E press in their own updates.
void SpectratorCamera::LateUpdateMe() {
    const int count = static_cast<int>(Weapons().size());
    // ID is a position and not an identity. Watching index 2 of three when one body leaves, ID is
    // out of range and goes back to 0; index 1 would stay 1 and stand for whichever body is now
    // second.
    if (count != LastWeaponsCount) {
        LastWeaponsCount = count;
        InvokeNewID();
    }
    // Done once: ReadyToMapChange keeps later frames from switching the objects off again.
    if (PlayerServices::MapChangeInProgress() && !ReadyToMapChange) {
        for (const Ref<SceneObject>& o : OnlyOnSpectrate)
            if (o) o->SetActive(false);
        ReadyToMapChange = true;
    }
    // V steps from free flight to first person, third person and back, and does nothing while
    // there is nobody to watch. On entering first person both body views are off until the event
    // raised below reaches PersonChanged, which enables the right one. Being enabled isn't enough
    // to move the camera, as their late updates also test CurrentPerson.
    if (input && input->GetKeyDown(Key::V) && count > 0) {
        if (CurrentPerson == Free) {
            CurrentPerson = First;
            UpdatePlayerName();
            if (ThirdPerson) ThirdPerson->SetEnabled(false);
            if (FirstPerson) FirstPerson->SetEnabled(false);
        } else if (CurrentPerson == First) {
            CurrentPerson = Third;
            UpdatePlayerName();
            if (ThirdPerson) ThirdPerson->SetEnabled(true);
            if (FirstPerson) FirstPerson->SetEnabled(false);
        } else {
            CurrentPerson = Free;
            if (ThirdPerson) ThirdPerson->SetEnabled(true);
            if (FirstPerson) FirstPerson->SetEnabled(false);
            SetName("");
        }
    }
    // Stands before the comparison with LastPerson, so that a fall back to free flight is
    // announced in the same frame.
    if (count == 0) {
        SetName("");
        CurrentPerson = Free;
    }
    // Announces a view change once, whichever branch above made it. The listeners then find
    // CurrentPerson and ID already settled.
    if (CurrentPerson != LastPerson) {
        LastPerson = CurrentPerson;
        SetFreeFlyObjects();
        OnCameraPersonChanged.Raise(CurrentPerson);
    }
    if (!input) return;
    if (input->GetKeyDown(Key::Q)) {
        // With no bodies, count - 1 would make ID -1, so Q leaves early with 0.
        if (count == 0) {
            ID = 0;
            return;
        }
        // Wraps at the start: with three bodies, 0 goes to 2. E wraps at the other end, from 2 to
        // 0. Q is tested first, so pressing both in one frame only steps back.
        ID = ID - 1 < 0 ? count - 1 : ID - 1;
        InvokeNewID();
    } else if (input->GetKeyDown(Key::E)) {
        if (count == 0) {
            ID = 0;
            return;
        }
        ID = ID + 1 >= count ? 0 : ID + 1;
        InvokeNewID();
    }
}

// First person ------------------------------------------------------------------------------------

void SpectratorFirstPerson::Describe(Type<SpectratorFirstPerson>& type) {
    type.Field("Spectrator", &SpectratorFirstPerson::Spectrator).Required();
    type.Field("input", &SpectratorFirstPerson::input);
    type.Field("CameraTransform", &SpectratorFirstPerson::CameraTransform).Required();
}

void SpectratorFirstPerson::OnStart() {
    if (!Spectrator) return;
    Spectrator->OnNewID.Add(this, &SpectratorFirstPerson::UpdateFirstPersons);
    Spectrator->OnCameraPersonChanged.Add(this, &SpectratorFirstPerson::PersonChanged);
}

void SpectratorFirstPerson::PersonChanged(Person person) {
    if (person != First) return;
    for (WeaponController* body : SpectratorCamera::Weapons())
        if (WeaponGunBase* gun = GunOf(body)) gun->HideGun(Third);
    SetEnabled(true);
    // V changes the view without raising OnNewID, so the pass for the watched body is run from
    // here.
    UpdateFirstPersons(Spectrator ? Spectrator->ID : 0);
}

// Gives all bodies their outside look, then prepares the watched one. The sweep is what restores
// the body watched before, whose model and hat OnLateUpdate had hidden. In the other views it only
// turns the weapon cameras off.
void SpectratorFirstPerson::UpdateFirstPersons(int id) {
    const std::vector<WeaponController*> bodies = SpectratorCamera::Weapons();
    if (Spectrator && Spectrator->CurrentPerson == First) {
        for (WeaponController* body : bodies) {
            if (WeaponGunBase* gun = GunOf(body)) {
                gun->HideGun(First);
                gun->ShowGunToAll(Third);
            }
            ShowModelOf(body, true);
            ShowHatOf(body, true);
            WeaponCameraOff(body);
        }
        if (id >= 0 && id < static_cast<int>(bodies.size())) {
            // The watched model is shown at this point. OnLateUpdate hides it once it finds a gun,
            // so a body without a gun keeps its figure.
            ShowModelOf(bodies[static_cast<std::size_t>(id)], true);
            ShowHatOf(bodies[static_cast<std::size_t>(id)], false);
        }
    } else {
        for (WeaponController* body : bodies) WeaponCameraOff(body);
    }
}

// Copies the pose of the watched body's first-person camera and applies the gun, model and hat
// state again in each frame, so a weapon taken up in the meantime is covered without an event.
void SpectratorFirstPerson::OnLateUpdate() {
    if (!Spectrator || Spectrator->CurrentPerson != First) return;
    const std::vector<WeaponController*> bodies = SpectratorCamera::Weapons();
    // A reference, so an ID out of range is corrected in the shared camera state and not just
    // here. An empty list gives 0 as well, and the test below keeps it from being used as an
    // index.
    int& id = Spectrator->ID;
    if (id < 0 || id >= static_cast<int>(bodies.size())) id = 0;
    if (!bodies.empty() && CameraTransform) {
        WeaponController* watched = bodies[static_cast<std::size_t>(id)];
        if (watched->FirstPersonCamera)
            CameraTransform->SetPositionAndRotation(watched->FirstPersonCamera->Position(),
                                                    watched->FirstPersonCamera->Rotation());
        if (WeaponGunBase* gun = GunOf(watched)) {
            gun->ShowGunToPerson(First);
            gun->HideGun(Third);
            if (watched->WeaponCamera) watched->WeaponCamera->SetActive(true);
            ShowModelOf(watched, false);
            ShowHatOf(watched, false);
        }
        // Leaves at most the watched body's weapon camera on among the listed bodies.
        for (WeaponController* body : bodies)
            if (body != watched) WeaponCameraOff(body);
    }
    Length = static_cast<int>(bodies.size());
}

// Third person ------------------------------------------------------------------------------------

void SpectratorThirdPerson::Describe(Type<SpectratorThirdPerson>& type) {
    type.Field("Spectrator", &SpectratorThirdPerson::Spectrator).Required();
    type.Field("input", &SpectratorThirdPerson::input).Required();
    type.Field("CameraTransform", &SpectratorThirdPerson::CameraTransform).Required();
    type.Field("xSpeed", &SpectratorThirdPerson::xSpeed);
    type.Field("ySpeed", &SpectratorThirdPerson::ySpeed);
    type.Field("yLimitOffset", &SpectratorThirdPerson::yLimitOffset);
    type.Field("yMaxLimit", &SpectratorThirdPerson::yMaxLimit);
    type.Field("yMinLimit", &SpectratorThirdPerson::yMinLimit);
    type.Field("distance", &SpectratorThirdPerson::distance);
    type.Field("distanceMin", &SpectratorThirdPerson::distanceMin);
    type.Field("distanceMax", &SpectratorThirdPerson::distanceMax);
    type.Field("zoomSpeed", &SpectratorThirdPerson::zoomSpeed);
    type.Field("smoothingZoom", &SpectratorThirdPerson::smoothingZoom);
    type.Field("collisionRadius", &SpectratorThirdPerson::collisionRadius);
    type.Field("layers", &SpectratorThirdPerson::layers);
    type.State("x", &SpectratorThirdPerson::x);
    type.State("y", &SpectratorThirdPerson::y);
}

void SpectratorThirdPerson::OnStart() {
    if (Spectrator) {
        Spectrator->OnNewID.Add(this, &SpectratorThirdPerson::UpdateThirdPersons);
        Spectrator->OnCameraPersonChanged.Add(this, &SpectratorThirdPerson::PersonChanged);
    }
    sensitivity = LookInput::Sensitivity();
    // The direct read above serves the start; the repeating call picks up a sensitivity changed
    // during play.
    CallRepeating(1, 1, &SpectratorThirdPerson::UpdateSensetivity);
}

void SpectratorThirdPerson::UpdateSensetivity() {
    sensitivity = LookInput::Sensitivity();
}

void SpectratorThirdPerson::PersonChanged(Person person) {
    if (person != Third) return;
    for (WeaponController* body : SpectratorCamera::Weapons())
        if (WeaponGunBase* gun = GunOf(body)) gun->HideGun(First);
    SetEnabled(true);
    // As in first person, a mere view change raises no OnNewID, so the orbit is reset and the
    // bodies are shown from here.
    UpdateThirdPersons(Spectrator ? Spectrator->ID : 0);
}

// Undoes what first person leaves behind: its guns and weapon cameras go off, hats and outside
// guns come back, and the watched model is shown again.
void SpectratorThirdPerson::UpdateThirdPersons(int id) {
    const std::vector<WeaponController*> bodies = SpectratorCamera::Weapons();
    if (Spectrator && Spectrator->CurrentPerson == Third) {
        for (WeaponController* body : bodies) {
            if (WeaponGunBase* gun = GunOf(body)) {
                gun->HideGun(First);
                gun->ShowGunToAll(Third);
            }
            WeaponCameraOff(body);
            ShowHatOf(body, true);
        }
        if (id >= 0 && id < static_cast<int>(bodies.size()))
            ShowModelOf(bodies[static_cast<std::size_t>(id)], true);
    }
    // Rotation, x and y are reset together, whatever the view. y counts the pitch applied since
    // this point, and the limits in OnLateUpdate hold only while it matches the transform.
    if (CameraTransform) CameraTransform->SetLocalRotation(Quaternion::Identity());
    x = y = 0;
}

void SpectratorThirdPerson::OnLateUpdate() {
    if (!Spectrator || Spectrator->CurrentPerson != Third || !input || !CameraTransform) return;
    const std::vector<WeaponController*> bodies = SpectratorCamera::Weapons();
    const int id = Spectrator->ID;
    // An ID outside the list skips the frame. It isn't corrected here, unlike in the first-person
    // view.
    if (id < 0 || id >= static_cast<int>(bodies.size())) return;
    WeaponController* watched = bodies[static_cast<std::size_t>(id)];
    if (!GunOf(watched) || !watched->Model || !watched->Model->ModelCenter) return;
    const Transform& target = *watched->Model->ModelCenter;
    xVelocity = input->MouseRaw.x * sensitivity.x * xSpeed * -2;
    yVelocity = input->MouseRaw.y * sensitivity.y * ySpeed * -2;
    zoomVelocity -= input->DeltaDistance * zoomSpeed * invertZoomValue;
    const float lo = yMinLimit + yLimitOffset, hi = yMaxLimit + yLimitOffset;
    // The step is trimmed and not y, so that y and the transform receive the same amount. With
    // limits -60 and 90, y at 85 and a step of 10, the step becomes 5 and y ends at 90.
    if (y + yVelocity < lo) yVelocity = lo - y;
    if (y + yVelocity > hi) yVelocity = hi - y;
    x += xVelocity;
    // Folds x back towards the range -180 to 180: 190 becomes -170. The camera turns by the step
    // and not by x, so the fold causes no jump.
    if (x < -180) x += 360;
    if (x > 180) x -= 360;
    y += yVelocity;
    CameraTransform->Rotate({yVelocity, xVelocity, 0}, false);
    // Pitch and yaw steps applied one after another build up roll; setting z to 0 keeps the
    // horizon level.
    const Vector3 e = CameraTransform->LocalEulerAngles();
    CameraTransform->SetLocalEulerAngles({e.x, e.y, 0});
    // Trims the zoom step so that targetDistance lands on a bound and not past it: at 14 with a
    // step of 3 and a maximum of 15, the step becomes 1.
    if (targetDistance + zoomVelocity < distanceMin) zoomVelocity = distanceMin - targetDistance;
    if (targetDistance + zoomVelocity > distanceMax) zoomVelocity = distanceMax - targetDistance;
    targetDistance += zoomVelocity;
    // Closes a share of the gap in each frame: from 5 towards 10 with 0.1, the first step gives
    // 5.5. The clamp keeps a share above 1 from overshooting.
    distance += (targetDistance - distance) * Mathf::Clamp01(smoothingZoom);
    const Vector3 from = target.Position();
    const Vector3 direction = (CameraTransform->Position() - from).Normalized();
    // An obstacle shortens distance only. targetDistance keeps the player's choice, so the camera
    // eases back out once the way is clear.
    if (auto hit = PhysicsModule::Get().SphereCast(from, collisionRadius, direction, distance, layers))
        distance = hit->distance;
    // Steps back from the center along the camera's own axis, which keeps the center in the middle
    // of the view.
    CameraTransform->SetPosition(from + CameraTransform->Rotation() * Vector3{0, 0, -distance});
    // A scroll counts for one frame; without this the subtraction above would add to the old step.
    zoomVelocity = 0;
}

// Free flight -------------------------------------------------------------------------------------

void SpectratorMouse::Describe(Type<SpectratorMouse>& type) {
    type.Field("clampInDegrees", &SpectratorMouse::clampInDegrees);
    type.Field("smoothing", &SpectratorMouse::smoothing);
    type.Field("targetDirection", &SpectratorMouse::targetDirection);
    type.Field("minimumY", &SpectratorMouse::minimumY);
    type.Field("maximumY", &SpectratorMouse::maximumY);
    type.Field("tr", &SpectratorMouse::tr).Required();
    type.Field("rg", &SpectratorMouse::rg);
    type.Field("input", &SpectratorMouse::input).Required();
    type.Field("Speed", &SpectratorMouse::Speed);
    type.Field("Spectrator", &SpectratorMouse::Spectrator);
    type.Field("XDir", &SpectratorMouse::XDir);
    type.Field("YDir", &SpectratorMouse::YDir);
    type.State("_mouseAbsolute", &SpectratorMouse::_mouseAbsolute);
}

void SpectratorMouse::OnStart() {
    sensitivity = LookInput::Sensitivity();
    CallRepeating(1, 1, &SpectratorMouse::UpdateSensetivity);
    if (!Spectrator) return;
    Spectrator->OnCameraPersonChanged.Add(this, &SpectratorMouse::PersonChanged);
    // The flying object may first wake at the first death, after the view was announced: the body is
    // made to fly (or held) for the view there is now.
    PersonChanged(Spectrator->CurrentPerson);
}

void SpectratorMouse::UpdateSensetivity() {
    sensitivity = LookInput::Sensitivity();
    InverseXInput = LookInput::InvertSign("InvertX") < 0;
    InverseYInput = LookInput::InvertSign("InvertY") < 0;
    XDir = InverseXInput ? -1.0f : 1.0f;
    YDir = InverseYInput ? -1.0f : 1.0f;
}

void SpectratorMouse::PersonChanged(Person person) {
    if (person == Free)
        for (WeaponController* body : SpectratorCamera::Weapons()) {
            if (WeaponGunBase* gun = GunOf(body)) {
                gun->HideGun(First);
                gun->ShowGunToAll(Third);
            }
            WeaponCameraOff(body);
            ShowModelOf(body, true);
            // The watched player's hat was hidden in the first-person view; it comes back with the model.
            ShowHatOf(body, true);
        }
    // The physics body may move only in free flight. In the other views it is kinematic, so
    // leftover flight velocity doesn't carry it on.
    if (rg) rg->SetKinematic(person != Free);
    SetEnabled(person == Free);
}

// Rebuilds the whole rotation from _mouseAbsolute, so an angle set straight on the transform is
// lost unless it is stored there too, as PrepareCameraPosition does.
void SpectratorMouse::OnUpdate() {
    if (!tr || !input) return;
    if (PlayerServices::MouseLocked() || PlayerServices::MenuState() != "Game") return;
    if (Spectrator && Spectrator->CurrentPerson != Free) return;
    const Quaternion target = Quaternion::Euler(targetDirection.x, targetDirection.y, 0);
    // The input's look already carries the player's inversion; it is applied once, not again here.
    const Vector2 delta{input->MouseRaw.x * (sensitivity.x * smoothing.x),
                        input->MouseRaw.y * (sensitivity.y * smoothing.y)};
    // smoothing scales the input up and slows the approach, and must not be zero. With sensitivity
    // 2, smoothing 3 and a steady input of 1, delta is 6, and _smoothMouse.x goes from 0 to 2,
    // then to about 3.33, nearing 6.
    _smoothMouse.x += (delta.x - _smoothMouse.x) * Mathf::Clamp01(1 / smoothing.x);
    _smoothMouse.y += (delta.y - _smoothMouse.y) * Mathf::Clamp01(1 / smoothing.y);
    _mouseAbsolute.x += _smoothMouse.x;
    // What remains of the vertical step is halved after use, so it dies off faster than the
    // horizontal one: a step of 2 adds 2 to the angle and leaves 1 for the next frame.
    const float c = Mathf::Clamp(_smoothMouse.y, minimumY, maximumY * 0.5f);
    _mouseAbsolute.y += c;
    _smoothMouse.y = Mathf::Clamp(c * 0.5f, minimumY, maximumY);
    // The value is a full span centred on zero: 90 allows -45 to 45, and 360 or more lifts the
    // limit.
    if (clampInDegrees.x < 360)
        _mouseAbsolute.x = Mathf::Clamp(_mouseAbsolute.x, -clampInDegrees.x * 0.5f, clampInDegrees.x * 0.5f);
    tr->SetLocalRotation(Quaternion::AngleAxis(-_mouseAbsolute.y, target * Vector3::Right()));
    if (clampInDegrees.y < 360)
        _mouseAbsolute.y = Mathf::Clamp(_mouseAbsolute.y, -clampInDegrees.y * 0.5f, clampInDegrees.y * 0.5f);
    Quaternion q = tr->LocalRotation() * target;
    // Finds the world's up in the frame left by the pitch rotation just written, so yaw turns
    // about the vertical and not about a tilted axis. The pitch must therefore be on the transform
    // before this line.
    const Vector3 up = tr->InverseTransformDirection(Vector3::Up());
    q = q * Quaternion::AngleAxis(_mouseAbsolute.x, up);
    tr->SetLocalRotation(q);
}

// Moves along the view, pitch included, so walking forward while looking down descends. With Speed
// 20 and a forward walk of 1 the speed is 20, or 10 with Left Control. There is no view test here,
// as PersonChanged disables the component outside free flight.
void SpectratorMouse::OnFixedUpdate() {
    if (!tr || !input || !rg) return;
    Vector2 walk = input->Walk;
    // Left Control halves a copy: halving the input in place would let a held stick dwindle to zero.
    if (Input::Get().GetKey(Key::LeftControl)) walk = walk * 0.5f;
    rg->SetVelocity(tr->TransformDirection({Speed * walk.x, 0, Speed * walk.y}));
}

}  // namespace vantrel
