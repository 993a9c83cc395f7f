#pragma once
// The slot inventory of a player body: the operations every inventory offers in slot order, and the
// owner's look-at handling with E to take or use and Q to drop.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/weapons/WeaponTypes.h"

namespace vantrel {

class DropItemCollector;
class ItemDataBase;
class Mobile;
class PhysicsCaster;
class Transform;
class VantrelSyncView;
class WeaponController;

/// Base of the body inventories; the concrete ones hold the slot array and mirror it to the peers.
class InventoryBase : public Component {
public:
    static void Describe(Type<InventoryBase>& type);

    Ref<Transform> tr;
    /// Radius of the ammo pick-up sphere.
    float CanGetRadius = 3;
    /// Layers searched for ammo boxes.
    uint32_t Mask = 0;
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<Transform> DropPoint;
    Ref<DropItemCollector> DropCollector;
    Ref<PhysicsCaster> Caster;
    Ref<Mobile> mobile;
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;

    /// The world item under the crosshair, raised every frame on the owner.
    Event<bool, ItemDataBase*> OnItemSelectChanged;
    /// Declared for slot changes; no inventory raises it.
    Event<> OnInventoryChanged;

    virtual const TypeInfo& thisType() const;
    /// The slot array in slot order; none in the base.
    virtual std::vector<ItemBase*> Items();
    /// The occupied slots in order, or the single entry "None".
    virtual std::vector<LastWeapon> WeaponHas();
    /// The owner's periodic ammo pick-up.
    virtual void GetItemUpdate() {}
    virtual bool AddItem(ItemDataBase* item);
    virtual void RemoveItem(const std::string& Name, bool ChangeWeapon);
    virtual bool InventoryContains(const std::string& Name);
    virtual int16_t AmmoHas(const std::string& Weapon);
    virtual int16_t GetRealyID(const std::string& Weapon);
    virtual void MinusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field);
    virtual void PlusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field);
    virtual void SetHowMuch(int16_t id, int16_t how, InventoryHowMuchField field);
    virtual int16_t GetHowMuch(int16_t id, InventoryHowMuchField field);
    virtual bool DropItem(int16_t dropID);

    /// The first occupied slot holding the controller's current weapon, else -1.
    int16_t findWeaponID();
    void InvokeOnItemSelectChanged(ItemDataBase* item, bool has);
    void InvokeInventoryChanged();

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    bool IsMine() const;
    /// The common start-up: the owner's ammo pick-up every 0.2 s.
    void BaseStartUp();
    /// Network-instantiates an item's drop template at the drop point; none without a template.
    SceneObject* SpawnDrop(const std::string& itemName, std::string& resource);

private:
    void RepeatGetItemUpdate() { GetItemUpdate(); }
};

}  // namespace vantrel
