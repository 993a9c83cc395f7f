/*
 * Sizes, colours and swaps the crosshair and turns the damage ring, all from the late update.
 * Waking links the body's components, copies the ring's template values into its container and
 * subscribes to weapon changes, which set LastCrosshair. Each late update redraws the ring first,
 * then eases the cross toward its spread, picks the scope or the plain cross, and tints by what
 * the caster hit. FireValue carries shots between frames: AddSize raises it and UpdateCrosshair
 * spends it. Damage only stores a point and restarts the ring's timer; the fade itself advances on
 * redraw.
 */
#include "game/hud/CrosshairController.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/AimController.h"
#include "game/player/Damager.h"
#include "game/player/Mobile.h"
#include "game/player/PhysicsCaster.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

void CrosshairDB::SetActive(bool active) const {
    SceneObject* o = All.Get();
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}

// The group's opacity runs 0 to 1 while the ring's own values run 0 to 255, so reading and writing
// scale by 255. Without a group it reads as 0.
float DamageFromPosition::AlphaNow() const {
    const CanvasGroup* g = RingGroup.Get();
    return g ? g->Alpha() * 255.0f : 0.0f;
}

void DamageFromPosition::SetAlphaNow(float alpha) const {
    if (CanvasGroup* g = RingGroup.Get()) g->SetAlpha(alpha / 255.0f);
}

static void ShowRing(const Ref<SceneObject>& ring, bool show) {
    SceneObject* o = ring.Get();
    if (o && o->ActiveSelf() != show) o->SetActive(show);
}

// EnabledNow and EndTime together choose the phase: fading in, holding, fading out or hidden. With
// the default times, a hit at 10 s fades in until 10.3, holds until 12 and fades out until 13. If
// EndTime passes before the fade-in completes, EnabledNow is still false and the ring hides at
// once.
void DamageFromPosition::UpdateAlpha(float now) {
    if (!EnabledNow && EndTime > now) {
        const float t = (now - StartTime) / EnableLerpTime;
        workTime = t;
        if (t > 1) {
            EnabledNow = true;
            SetAlphaNow(NormalAlpha);
        } else {
            // Halfway through the default fade, t is 0.5 and the opacity 127.5. The lower bound on
            // t keeps a time before StartTime from going below DisabledAlpha.
            SetAlphaNow(DisabledAlpha + (NormalAlpha - DisabledAlpha) * std::max(t, 0.0f));
        }
        ShowRing(Ring, true);
    } else if (EnabledNow && EndTime > now) {
        SetAlphaNow(NormalAlpha);
        ShowRing(Ring, true);
    } else if (EnabledNow) {
        // The fade-out counts from EndTime and keeps EnabledNow set until it ends, so a new hit
        // during it returns to the hold branch at full opacity without fading in again.
        const float t = (now - EndTime) / DisableLerpTime;
        workTime = t;
        if (t > 1) {
            EnabledNow = false;
            ShowRing(Ring, false);
            SetAlphaNow(DisabledAlpha);
        } else {
            SetAlphaNow(NormalAlpha + (DisabledAlpha - NormalAlpha) * std::max(t, 0.0f));
        }
    } else {
        SetAlphaNow(DisabledAlpha);
        ShowRing(Ring, false);
    }
}

void DamageFromPosition::Hit(float now) {
    StartTime = now;
    EndTime = now + ShowTime;
    // A hit during the fade-in starts that fade over from DisabledAlpha, because StartTime has
    // moved too. A ring already fully shown keeps its opacity and only lasts longer.
    if (!EnabledNow) SetAlphaNow(DisabledAlpha);
}

void CrosshairController::Describe(Type<CrosshairController>& type) {
    type.Field("RView", &CrosshairController::RView);
    type.Field("MainImageTR", &CrosshairController::MainImageTR);
    type.Field("Hit", &CrosshairController::Hit);
    type.Field("one", &CrosshairController::one);
    type.Field("max", &CrosshairController::max);
    type.Field("NormalColor", &CrosshairController::NormalColor);
    type.Field("AggresiveColor", &CrosshairController::AggresiveColor);
    type.Field("NotAggresiveColor", &CrosshairController::NotAggresiveColor);
    type.Field("AimImages", &CrosshairController::AimImages);
    type.Field("PlayerTransform", &CrosshairController::PlayerTransform);
    type.Field("NormalCrosshair", &CrosshairController::NormalCrosshairObject);
    type.Field("SniperCrosshair", &CrosshairController::SniperCrosshairObject);
    type.Field("Ring", &CrosshairController::Ring);
    type.Field("RingTransform", &CrosshairController::RingTransform);
    type.Field("RingGroup", &CrosshairController::RingGroup);
    type.Field("NormalAlpha", &CrosshairController::NormalAlpha);
    type.Field("DisabledAlpha", &CrosshairController::DisabledAlpha);
    type.Field("mobile", &CrosshairController::mobile);
    type.Field("AimController", &CrosshairController::AimController);
    type.Field("WeaponController", &CrosshairController::WeaponController);
    type.Field("LerpCamera", &CrosshairController::LerpCamera);
    type.Field("Caster", &CrosshairController::Caster);
    type.State("LastCrosshair", &CrosshairController::LastCrosshair);
    type.State("FireValue", &CrosshairController::FireValue);
    type.State("lastScale", &CrosshairController::lastScale);
    type.State("angle", &CrosshairController::angle);
}

CrosshairController::~CrosshairController() = default;

void CrosshairController::OnAwake() {
    LinkFromBody(RView, *this);
    LinkFromBody(mobile, *this);
    LinkFromBody(AimController, *this);
    LinkFromBody(WeaponController, *this);
    LinkFromBody(LerpCamera, *this);
    // The zoom sits on the head, beside the interface rather than above it.
    if (!LerpCamera)
        LerpCamera =
            Owner().GetTransform().Root().Owner().GetComponentInChildren<::vantrel::LerpCamera>(true);
    LinkFromBody(Caster, *this);
    if (!PlayerTransform)
        if (VantrelSyncView* view = RView.Get()) PlayerTransform = &view->GetTransform();
    NormalCrosshair = {CrosshairType::Normal, NormalCrosshairObject};
    SniperCrosshair = {CrosshairType::Sniper, SniperCrosshairObject};
    DamageFromPositionContainer.Ring = Ring;
    DamageFromPositionContainer.RingTransform = RingTransform;
    DamageFromPositionContainer.RingGroup = RingGroup;
    DamageFromPositionContainer.NormalAlpha = NormalAlpha;
    DamageFromPositionContainer.DisabledAlpha = DisabledAlpha;
    if (::vantrel::WeaponController* w = WeaponController.Get())
        w->OnWeaponChanged.Add(this, &CrosshairController::OnWeaponChanged);
    NormalCrosshair.SetActive(true);
    if (SceneObject* h = Hit.Get()) h->SetActive(false);
    if (RectTransform* r = MainImageTR.Get()) r->SetSizeDelta(one);
    // LastCrosshairColor starts as Aggresive, so this first call counts as a change and really
    // paints the images.
    SetAimColor(NormalColor, CrosshairColor::None);
}

// Only the copy whose view belongs to this peer becomes the static instance; other players' bodies
// must not replace it.
void CrosshairController::OnStart() {
    VantrelSyncView* view = RView.Get();
    if (view && view->IsMine()) instance = this;
}

void CrosshairController::ShowHit() {
    // Drops the pending hide, or the earlier timer would cut the new flash short. Hits at 0 and
    // 0.06 s keep the marker up until 0.16 s.
    CancelCall(&CrosshairController::StopHit);
    if (SceneObject* h = Hit.Get()) h->SetActive(true);
    CallAfter(0.1f, &CrosshairController::StopHit);
}

void CrosshairController::StopHit() {
    if (SceneObject* h = Hit.Get()) h->SetActive(false);
}

// Shots add up without a cap; only the drawn size is limited. With the default sizes anything
// above 2 looks the same, so a value of 5 takes 0.6 s to decay before the cross can start
// shrinking.
void CrosshairController::AddSize(float howMuch) {
    FireValue += howMuch;
}

// The argument is ignored and the gun is read from CurrentWeapon, so the controller must have
// switched weapons before raising the event. A weapon without a gun base gets the normal cross.
void CrosshairController::OnWeaponChanged(TypeOfWeapon) {
    ::vantrel::WeaponController* w = WeaponController.Get();
    if (!w) return;
    WeaponGunBase* gun = w->CurrentWeapon.WeaponBase.Get();
    LastCrosshair = gun ? CrosshairType(gun->CrosshairType) : CrosshairType::Normal;
}

void CrosshairController::SetAimColor(Color c, CrosshairColor type) {
    // Compares the type, not the colour: a new colour passed under the same type is not painted.
    if (type == LastCrosshairColor) return;
    for (const Ref<Graphic>& image : AimImages)
        if (Graphic* g = image.Get()) g->SetColor(c);
    LastCrosshairColor = type;
}

void CrosshairController::UpdateDamagePosition(Vector3 position) {
    DamageFromPositionContainer.Point = position;
    // Turns the ring to the new point before the timer restarts. A hidden ring becomes visible at
    // the next redraw, when UpdateAlpha sees the new EndTime.
    RedrawRing();
    DamageFromPositionContainer.Hit(Time::Now());
}

// The arc cosine gives only 0 to 180, so the angle to the right vector decides the side. With
// forward +z and right +x, a target at -x is 90 from forward and 180 from right, which gives 360 -
// 90 = 270.
float CrosshairController::angle360(Vector3 target, Vector3 myObject, Vector3 myForward, Vector3 myRight) {
    const Vector3 v = target - myObject;
    auto angleBetween = [](Vector3 a, Vector3 b, bool& valid) {
        const double len = double(a.Length()) * double(b.Length());
        valid = len >= 1e-15;
        // A zero-length vector has no direction. A target at the player's own position yields 0
        // and skips the mirroring.
        if (!valid) return 0.0f;
        // Rounding can push the cosine slightly past 1, where acos would return NaN.
        const double cosine = std::clamp(double(Vector3::Dot(a, b)) / len, -1.0, 1.0);
        return float(std::acos(cosine) * 57.29578);
    };
    bool valid = false;
    const float a = angleBetween(v, myForward, valid);
    bool rightValid = false;
    const float toRight = angleBetween(v, myRight, rightValid);
    if (rightValid && toRight > 90) return 360 - a;
    return a;
}

void CrosshairController::RedrawRing() {
    DamageFromPositionContainer.UpdateAlpha(Time::Now());
    Transform* player = PlayerTransform.Get();
    if (!player) return;
    Vector3 me = player->Position();
    Vector3 point = DamageFromPositionContainer.Point;
    // Both heights are dropped so that a source above or below the player does not distort the
    // bearing.
    me.y = 0;
    point.y = 0;
    angle = angle360(point, me, player->Forward(), player->Right());
    // The bearing is clockwise, so it is negated for the z rotation: a source on the right, at 90,
    // gives -90.
    if (RectTransform* ring = DamageFromPositionContainer.RingTransform.Get())
        ring->GetTransform().SetLocalEulerAngles({0, 0, -angle});
}

void CrosshairController::UpdateCrosshair(float dt) {
    const Mobile* input = mobile.Get();
    const float walk = input ? input->Walk.Length() : 0.0f;
    // The larger of shot spread and movement wins; they are not summed. Standing still gives 1, a
    // 15 by 15 target with the defaults, and a walk length of 1 gives 2, or 30 by 30.
    const float s = std::max(FireValue, walk + 1.0f);
    // Capped at 1 so that a long frame lands on the target instead of overshooting. A 0.02 s frame
    // covers 0.3 of the gap.
    const float k = std::clamp(dt * 15.0f, 0.0f, 1.0f);
    lastScale = lastScale + (one * s - lastScale) * k;
    lastScale.x = std::clamp(lastScale.x, 0.0f, max.x);
    lastScale.y = std::clamp(lastScale.y, 0.0f, max.y);
    if (RectTransform* r = MainImageTR.Get()) r->SetSizeDelta(lastScale);

    const ::vantrel::AimController* aim = AimController.Get();
    const bool aiming = aim && aim->Aim;
    const ::vantrel::LerpCamera* zoom = LerpCamera.Get();
    // Aiming hides the plain cross for any weapon. The scope waits until the zoom has passed 0.8,
    // so neither is shown in between.
    NormalCrosshair.SetActive(!aiming);
    SniperCrosshair.SetActive(aiming && LastCrosshair == CrosshairType::Sniper && zoom &&
                              zoom->AimLerp > 0.8f);

    const PhysicsCaster* caster = Caster.Get();
    Damager* damager = nullptr;
    if (caster && caster->hitedCenter && caster->hitCenter.collider) {
        SceneObject& hit = caster->hitCenter.collider->Owner();
        damager = hit.GetComponent<Damager>();
        // A collider without its own Damager may carry a ToDamager that points to the main one.
        if (!damager)
            if (ToDamager* link = hit.GetComponent<ToDamager>()) damager = link->MainDamager.Get();
    }
    if (!damager)
        SetAimColor(NormalColor, CrosshairColor::None);
    else if (damager->Agresive)
        SetAimColor(AggresiveColor, CrosshairColor::Aggresive);
    else
        SetAimColor(NotAggresiveColor, CrosshairColor::NotAggresive);

    // Decays after the size was computed, so a shot counts in full on its first frame. A value of
    // 2 is gone in 0.4 s.
    if (FireValue > 0)
        FireValue -= dt * 5.0f;
    else
        FireValue = 0;
}

void CrosshairController::OnLateUpdate() {
    RedrawRing();
    // An exception costs only the remaining steps of this frame's update; it is logged and the
    // next frame tries again.
    try {
        UpdateCrosshair(Time::DeltaTime());
    } catch (const std::exception& e) {
        Log::Error("Crosshair catch error {}", e.what());
    }
}

}  // namespace vantrel
