#pragma once
// World items: things lying in the map that a player takes or uses, the weapons and ammo boxes among
// them, the round-start replacement of map weapons, the drop table and the drop panel switch.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/weapons/MilitaryItem.h"
#include "game/weapons/WeaponTypes.h"

namespace vantrel {

class VantrelSyncView;
class WeaponController;

/// Base of every world item: its view, kind and token, and the removal by its owner.
class ItemDataBase : public Component {
public:
    static void Describe(Type<ItemDataBase>& type);

    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;
    ItemDataType MyType = ItemDataType::ItemBase;
    /// "Weapon", "Ammo", "Healstation", "Clue", "Vehicle".
    std::string Token;

    virtual const TypeInfo& thisType() const;
    virtual void InvokeMeDown() {}
    virtual void InvokeMePress() {}
    /// Where the view is the local player's, network-destroys the object.
    virtual void DestroyAll();
    virtual void SyncDATA(std::vector<uint8_t> data);
    virtual void SyncMinus() {}
    /// Asks the object's owner to remove it, as only the owner can.
    void SyncDestroy();

protected:
    void OnAwake() override;
    void OnStart() override { StartUp(); }
    virtual void StartUp() {}
};

/// A weapon or ammo box in the world; a dropped weapon becomes one.
class ItemDataWeapon : public ItemDataBase {
public:
    static void Describe(Type<ItemDataWeapon>& type);

    MilitaryItem OverrideItem;
    std::string ItemObserverName = "ItemObserver";
    /// The object's own template, respawned at a round start.
    std::string TemplateName;
    /// Also taken by walking near, and removed once it gave rounds.
    bool JustAmmo = false;

    const TypeInfo& thisType() const override;
    void SyncDATA(std::vector<uint8_t> data) override;

protected:
    void StartUp() override;
};

/// Replaces a map-placed weapon at the next round start.
class ItemObserverHelper : public Component {
public:
    static void Describe(Type<ItemObserverHelper>& type);

    Ref<VantrelSyncView> VView;
    Ref<VantrelSyncView> VViewChild;
    VantrelSyncView* ViewChild() const;
    std::string TemplateToSpawn;
    Vector3 point{};
    Quaternion rotation = Quaternion::Identity();
    bool AllowDestroy = true;
    bool AllowSpawn = true;
    bool DestroyChild = false;
    bool SpawnChild = false;

    void CheckSpawn();

private:
    void OnStart() override;
    void OnDestroy() override;
    void Subscribe();
    bool subscribed_ = false;
};

/// The scene's table from item name to the template of its dropped object.
class DropItemCollector : public Component {
public:
    static void Describe(Type<DropItemCollector>& type);
    static inline Ref<DropItemCollector> instance;

    std::vector<DropItemData> Data;

    /// The drop template, or "BAD NAME" with an error log.
    std::string FindResource(const std::string& Name) const;

private:
    void OnAwake() override;
};

/// Shows its object exactly while the held weapon can be dropped.
class SetActiveByDropableWeapon : public Component {
public:
    static void Describe(Type<SetActiveByDropableWeapon>& type);

    Ref<SceneObject> All;
    Ref<::vantrel::WeaponController> WeaponController;

private:
    void OnUpdate() override;
};

}  // namespace vantrel
