#include "game/sandbox/tools/InventorySandbox.h"

#include "game/weapons/WeaponController.h"

namespace vantrel {

void InventorySandbox::Describe(Type<InventorySandbox>& type) {
    type.Base<InventoryMilitary>();
    type.Field("LoadWeapon4", &InventorySandbox::LoadWeapon4);
    type.Field("LoadWeapon5", &InventorySandbox::LoadWeapon5);
    type.Field("LoadWeapon6", &InventorySandbox::LoadWeapon6);
    type.Field("LoadWeapon7", &InventorySandbox::LoadWeapon7);
    type.Field("LoadWeapon8", &InventorySandbox::LoadWeapon8);
    type.Field("LoadWeapon9", &InventorySandbox::LoadWeapon9);
    type.Field("DefaultWeaponName", &InventorySandbox::DefaultWeaponName);
}

const TypeInfo& InventorySandbox::thisType() const {
    return TypeRegistry::Of<InventorySandbox>();
}

bool InventorySandbox::LoadSwitch(int k) const {
    const bool switches[10] = {LoadWeapon0, LoadWeapon1, LoadWeapon2, LoadWeapon3, LoadWeapon4,
                               LoadWeapon5, LoadWeapon6, LoadWeapon7, LoadWeapon8, LoadWeapon9};
    return k >= 0 && k < 10 && switches[k];
}

void InventorySandbox::Prepare() {
    if (Ready) return;
    for (int16_t k = 0; k < 10; ++k)
        if (LoadSwitch(k)) PrepareWeapon(k, k, true);
    SyncInventory();
    if (Weapon) Weapon->WeaponLastFrame = WeaponHas();
    Ready = true;
}

int32_t InventorySandbox::SlotOf(const std::string& Name) const {
    for (std::size_t i = 0; i < _Items.size(); ++i)
        if (!_Items[i].Empty && _Items[i].Name == Name) return static_cast<int32_t>(i);
    return -1;
}

void InventorySandbox::OnStart() {
    // The sandbox keeps everything at death: no drop is subscribed.
    if (IsMine()) {
        Prepare();
        if (::vantrel::WeaponController* c = Weapon.Get(); c && !c->WeaponLastFrame.empty()) {
            c->UpdateWeaponLastFrame();
            const int id = c->FindWeaponIDinHas(DefaultWeaponName);
            if (id >= 0) c->StartChangeWeaponLocal(c->WeaponLastFrame[id], static_cast<int16_t>(id));
        }
    }
    BaseStartUp();
}

}  // namespace vantrel
