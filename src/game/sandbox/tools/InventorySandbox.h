#pragma once
// The sandbox's slot inventory: the shared slot rules with ten loadout slots, its own remote class, no
// drop at death, and slots the tool menu writes into at run time.
#include <string>

#include "game/weapons/SlotInventory.h"

namespace vantrel {

/// Ten slots filled from the sandbox loadout; slots 8 and 9 take the tool guns.
class InventorySandbox : public SlotInventory {
public:
    static void Describe(Type<InventorySandbox>& type);

    bool LoadWeapon4 = true;
    bool LoadWeapon5 = true;
    bool LoadWeapon6 = true;
    bool LoadWeapon7 = true;
    bool LoadWeapon8 = true;
    bool LoadWeapon9 = true;
    std::string DefaultWeaponName = "Gravity_Gun";

    const TypeInfo& thisType() const override;
    void Prepare() override;
    /// The first occupied slot holding that item, or -1.
    int32_t SlotOf(const std::string& Name) const;

    // The counts guard every slot index and report a bad one with the slot count.
    int16_t GetHowMuch(int16_t id, InventoryHowMuchField field) override;
    void SetHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) override;
    void MinusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) override;
    void SyncHowChangeItem(int16_t id, int16_t how, uint8_t Field) override;
    void SyncSetHowChangeItem(int16_t id, int16_t how, uint8_t Field) override;

protected:
    void OnStart() override;
    bool LoadSwitch(int k) const override;
    const char* BadSetFieldText() const override { return "Bad Inventory!"; }

private:
    /// False, with the bad slot logged, when `id` is not a slot.
    bool GoodSlot(const char* operation, int16_t id, const int16_t* how, uint8_t field) const;
};

}  // namespace vantrel
