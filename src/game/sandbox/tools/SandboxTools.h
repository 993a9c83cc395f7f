#pragma once
// The sandbox tool guns: weapons of the owner's screen that change the prop part under the crosshair
// with the values of their settings page, or weld two parts in two shots.
#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

class MeshRenderer;
class PropPart;
class QMenu_Base;
struct PhysicsHit;

/// What every tool shares: no ammunition, one shot per press, a target under the crosshair.
class SandboxToolBase : public WeaponGunBase {
public:
    static void Describe(Type<SandboxToolBase>& type);

    float MaxRange = 150;
    bool hasProp = false;
    bool canSpawn = true;

    bool NeedReload() const override { return false; }
    bool NeedAmmo() const override { return false; }
    void OnAimChanged(bool) override {}
    void Animate() override;
    void Fire(bool fireActive) override;

    /// The prop part of a crosshair hit within range; also whether there was such a hit at all.
    static PropPart* PartOf(const PhysicsHit& hit, bool& inRange, bool hited, float maxRange);

protected:
    void OnStart() override;
    void OnUpdate() override;
    /// The settings page of exactly this class on the body, or none.
    template <class Page>
    Page* FindPage();
    /// A part the local player may change; otherwise the owner's notice and none.
    PropPart* EditablePart();
    virtual void Shoot() {}
    virtual void UpdateSwatch() {}
    Ref<QMenu_Base> page_;
};

class WeaponColor_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponColor_Tool>& type);
    Ref<MeshRenderer> ShowColor;  ///< the swatch on the tool

protected:
    void Shoot() override;
    void UpdateSwatch() override;
};
class WeaponMaterial_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponMaterial_Tool>& type);
    Ref<MeshRenderer> ShowColor;  ///< the swatch on the tool

protected:
    void Shoot() override;
    void UpdateSwatch() override;
};
class WeaponPhysicalMaterial_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponPhysicalMaterial_Tool>& type);

protected:
    void Shoot() override;
};
class WeaponScale_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponScale_Tool>& type);

protected:
    void Shoot() override;
};
class WeaponWeight_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponWeight_Tool>& type);

protected:
    void Shoot() override;
};
class WeaponRemover_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponRemover_Tool>& type);

protected:
    void Shoot() override;
};
class WeaponUnweld_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponUnweld_Tool>& type);

protected:
    void Shoot() override;
};

enum class WeldState : int32_t { Ready = 0, Catched = 1 };

/// Joins two parts: the first shot catches one, the second welds it to the next.
class WeaponWeld_Tool : public SandboxToolBase {
public:
    static void Describe(Type<WeaponWeld_Tool>& type);
    WeldState State = WeldState::Ready;
    Ref<PropPart> CatchedProp;

protected:
    void Shoot() override;
};

}  // namespace vantrel
