#pragma once
// What the centre of the screen points at: a weapon on the ground, or another player's name, health
// and team colour.
#include <string>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class SceneObject;
class Transform;
class Label;
class Panel;
class Translator;
class InventoryBase;
class ItemDataBase;
class PhysicsCaster;
class WeaponController;
struct PhysicsHit;

/// The weapon panel: a weapon's display name and icon while the player looks at it.
class ShowHitedObject : public Component {
public:
    static void Describe(Type<ShowHitedObject>& type);
    ~ShowHitedObject() override;
    Ref<InventoryBase> Inventory;
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<SceneObject> All;
    Ref<Label> Name;
    Ref<Panel> Icon;
    bool lastActive = true;

    virtual void OnHitedUpdate(bool has, ItemDataBase* item);
    virtual void HideWeaponButton();

protected:
    void ShowWeapon(ItemDataBase* item);

private:
    void OnAwake() override;
    void OnDestroy() override;
    /// The inventory's look, taken only while enabled: a mode's body switches the shared panel off
    /// and puts its own variant in its place.
    void Looked(bool has, ItemDataBase* item);
};

/// The weapon panel, never shown to a zombie.
class ShowHitedObject_ZombieMode : public ShowHitedObject {
public:
    static void Describe(Type<ShowHitedObject_ZombieMode>& type) { type.Base<ShowHitedObject>(); }
    void OnHitedUpdate(bool has, ItemDataBase* item) override;
};

/// Another player's name, health and team colour while the centre ray rests on the body.
class ShowHitedPlayer : public Component {
public:
    static void Describe(Type<ShowHitedPlayer>& type);
    ~ShowHitedPlayer() override;
    Ref<PhysicsCaster> Caster;
    Ref<SceneObject> All;
    Ref<Label> Name;
    Ref<Label> Health;
    Ref<Translator> BombUnplant;
    bool lastActive = true;

    virtual void Hited(const PhysicsHit& hit, Transform* tr);
    void Disable();

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void Show(bool shown);
    bool hitThisFrame = false;
};

}  // namespace vantrel
