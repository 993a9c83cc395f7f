#pragma once
// The look-at panels that offer an action: the use button, the heal station, the vehicle's enter
// button, the murder mode's weapon and clue panel, and the name on a corpse.
#include <string>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "game/hud/LookPanels.h"

namespace vantrel {

class InventoryBase;
class ItemDataBase;
class Label;
class Mobile;
class PhysicsCaster;
class ToVehicleScript;
class Translator;
struct PhysicsHit;

/// The use button of a sandbox button while the player looks at one.
class ShowHitedButton : public Component {
public:
    static void Describe(Type<ShowHitedButton>& type);
    ~ShowHitedButton() override;
    Ref<InventoryBase> Inventory;
    Ref<SceneObject> Button;
    Ref<ItemDataBase> button;
    bool HasButton = false;

    void OnHitedUpdate(bool has, ItemDataBase* item);
    /// The use button's press.
    void ClickButton();

private:
    void OnAwake() override;
    void OnDestroy() override;
    void Show(bool shown);
};

/// The heal button and the station's charge while the player looks at a heal station.
class ShowHitedHealstationInfo : public Component {
public:
    static void Describe(Type<ShowHitedHealstationInfo>& type);
    ~ShowHitedHealstationInfo() override;
    Ref<InventoryBase> Inventory;
    Ref<Label> Info;
    Ref<SceneObject> HealButton;
    bool Active = false;

    void OnHitedUpdate(bool has, ItemDataBase* item);
    /// The station's charge as the panel writes it: 37.5 gives "37.5%".
    static std::string ChargeText(float percent);

private:
    void OnAwake() override;
    void OnDestroy() override;
};

/// The enter button of a vehicle; N at it enters a vehicle of one's own.
class ShowHitedVehicle : public Component {
public:
    static void Describe(Type<ShowHitedVehicle>& type);
    ~ShowHitedVehicle() override;
    Ref<InventoryBase> Inventory;
    Ref<Mobile> mobile;
    Ref<SceneObject> EnterButton;
    Ref<ToVehicleScript> vehicle;
    bool HasVehicle = false;

    void OnHitedUpdate(bool has, ItemDataBase* item);
    /// The enter button's press, the same as N.
    void Enter();

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Show(bool shown);
};

/// The murder mode's weapon panel, which also names a clue for a player of the innocent team.
class ShowHitedObjectMurder : public ShowHitedObject {
public:
    static void Describe(Type<ShowHitedObjectMurder>& type);
    Ref<Translator> ClueName;
    std::string ClueIcon;
    void OnHitedUpdate(bool has, ItemDataBase* item) override;
};

/// The name on a corpse the centre ray rests on, or the unknown name while it is not identified.
class ShowHitedDeadPlayer : public Component {
public:
    static void Describe(Type<ShowHitedDeadPlayer>& type);
    ~ShowHitedDeadPlayer() override;
    Ref<PhysicsCaster> Caster;
    Ref<Label> Name;
    Ref<SceneObject> All;
    bool Active = false;
    Ref<Translator> UnknownName;
    Color UnknownColor{0.7f, 0.7f, 0.7f, 1};
    Color NormalColor{1, 1, 1, 1};
    bool NeedIndifiedBody = true;
    bool has = false;

    /// The text and colour for a corpse by its player's name and whether it is identified.
    virtual std::string SetBodyInfo(const std::string& playerName, bool identified, Color& textColor);
    virtual void Hited(const PhysicsHit& hit, Transform* tr);
    void Disable();

protected:
    /// The corpse's record on the hit object: false when it carries none.
    virtual bool ReadCorpse(SceneObject& object, std::string& playerName, bool& identified);

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void Show(bool shown);
    bool hitThisFrame = false;
};

}  // namespace vantrel
