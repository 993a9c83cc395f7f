/*
 * Runs the shop pages for cosmetics that have one skin each. Opening a page looks up the equipped
 * item in the catalogue to set currentItemID, refreshes the entry, and lets ApplySkin decide which
 * buttons, coins and prices are shown. SetCurrent stores the chosen entry through Helper and calls
 * ApplySkin again so the buttons follow the new choice. The variants differ mainly through two
 * virtual hooks: IsEmptyEntry says which entry means "nothing worn", and PlacePreview positions
 * the spawned object.
 */
#include "game/menu/appearance/CosmeticSelectors.h"

#include "base/Log.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/SaveData.h"
#include "game/menu/appearance/MenuWeaponHelperBase.h"

namespace vantrel {

// The cast turns a pointer to a member of MenuWeaponSelectBase into one of this class. Without it
// the expression keeps the base's member type and does not match the class being described.
void MenuAppearanceWeaponSelect::Describe(Type<MenuAppearanceWeaponSelect>& type) {
    type.Base<MenuWeaponSelectBase>();
    type.Field("AttachObject", &MenuAppearanceWeaponSelect::AttachObject);
    type.Field("Zero", &MenuAppearanceWeaponSelect::Zero);
    type.Field("YPower", &MenuAppearanceWeaponSelect::YPower);
    // The base's per-platform rows, under the name the cosmetic pages give them.
    type.Field("HatSelectByPlatform",
               static_cast<std::vector<WeaponSelectByPlatform> MenuAppearanceWeaponSelect::*>(
                   &MenuWeaponSelectBase::AllPlatformSettings));
}

void MenuHatSelect::Describe(Type<MenuHatSelect>& type) {
    type.Base<MenuAppearanceWeaponSelect>();
}

// WeaponSelectByPlatform binds the same AllPlatformSettings vector that the parent class binds as
// HatSelectByPlatform, so both names lead to one list.
void MenuModelSelect::Describe(Type<MenuModelSelect>& type) {
    type.Base<MenuAppearanceWeaponSelect>();
    type.Field("WeaponSelectByPlatform", static_cast<std::vector<WeaponSelectByPlatform> MenuModelSelect::*>(
                                             &MenuWeaponSelectBase::AllPlatformSettings));
}

// Selects the equipped item if the catalogue has it. If not, an index left from an earlier visit
// is kept, and only a page that never had a selection goes through the reset and the first-entry
// fallback.
void MenuAppearanceWeaponSelect::TheMenuOpened() {
    StartOpeningTransition();
    currentSkinID = 0;
    auto item = Helper ? Helper->GetMyItem() : nullptr;
    const std::vector<MenuWeaponInfo>& list = WeaponList();
    bool matched = false;
    if (item)
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].SaveName == item->ItemName) {
                currentItemID = static_cast<int32_t>(i);
                matched = true;
                break;
            }
    // Both conditions matter: -1 means nothing has been selected yet. With currentItemID at 3 and
    // no match, the page simply reopens on entry 3 and nothing is reset.
    if (!matched && currentItemID == -1) {
        ResetItems();
        // Fetched again because the earlier pointer was taken before ResetItems ran.
        item = Helper ? Helper->GetMyItem() : nullptr;
        for (std::size_t i = 0; item && i < list.size(); ++i)
            if (list[i].SaveName == item->ItemName) {
                currentItemID = static_cast<int32_t>(i);
                break;
            }
        // Falls back to the first entry, but an empty catalogue leaves the index at -1, so no
        // entry is current.
        if (currentItemID == -1 && !list.empty()) currentItemID = 0;
    }
    UpdateHasItems();
    UpdateWeapon();
    // The empty entry is left to UpdateWeapon, which has its own handling for it.
    if (MenuWeaponInfo* entry = CurrentWeapon(); entry && !IsEmptyEntry(*entry)) ApplySkin();
}

void MenuAppearanceWeaponSelect::TheMenuClosed() {
    StartClosingTransition();
    DestroyPreview();
}

void MenuAppearanceWeaponSelect::SetCurrent() {
    MenuWeaponInfo* entry = CurrentWeapon();
    currentSkinID = 0;
    SkinPack* skin = CurrentSkin();
    if (!entry || !skin || !Helper) return;
    // Stores ShowName, the same text SkinKey returns, so the equipped check in ApplySkin compares
    // the key that was saved here.
    Helper->SetCurrentItem(entry->SaveName, skin->ShowName);
    ApplySkin();
}

// The base does the full refresh first; the rest runs only for an empty entry and corrects what
// the base left on screen.
void MenuAppearanceWeaponSelect::UpdateWeapon() {
    MenuWeaponSelectBase::UpdateWeapon();
    // An entry without an item costs nothing, so the want of coins shown for the last one goes.
    MenuWeaponInfo* entry = CurrentWeapon();
    if (!entry || !IsEmptyEntry(*entry)) return;
    if (SkinPack* skin = CurrentSkin())
        if (const WeaponQualityColor* q = QualityOf(*skin)) StartColorTransition(q->UpColor, q->DownColor);
    if (SceneObject* noMoney = NoMoney(); noMoney && noMoney->ActiveSelf()) noMoney->SetActive(false);
}

// Works from general to special: the first button states are provisional, then the empty entry,
// the case-only skin and the priced skin each override what they need. The first two return early,
// so a change meant for every kind of entry belongs above them.
void MenuAppearanceWeaponSelect::ApplySkin() {
    currentSkinID = 0;
    SkinPack* skin = CurrentSkin();
    MenuWeaponInfo* entry = CurrentWeapon();
    if (!skin || !entry) return;
    // Tolerates an unassigned reference and touches an object only when its state really changes.
    auto shown = [](const Ref<SceneObject>& o, bool on) {
        if (o && o->ActiveSelf() != on) o->SetActive(on);
    };
    if (const WeaponQualityColor* q = QualityOf(*skin)) StartColorTransition(q->UpColor, q->DownColor);
    const bool equipped = CompareActiveAndThis(entry->SaveName, SkinKey(*skin));
    shown(BuyButton, skin->BuyType != MenuWeaponBuyType::DropInCase && !skin->IsHas);
    shown(SetButton, skin->IsHas && !equipped);
    Ref<SceneObject> noMoney(NoMoney());
    // SetButton keeps the state chosen above, so an owned empty entry can still be equipped while
    // everything about price and buying is hidden.
    if (IsEmptyEntry(*entry)) {
        shown(AllInfo, false);
        shown(BuyButton, false);
        shown(noMoney, false);
        shown(WeaponPriceAll, false);
        return;
    }
    // A case-only skin has no price to show, so both coin pairs go, and the OnlyInCase notice
    // stays until the skin is owned.
    if (skin->BuyType == MenuWeaponBuyType::DropInCase) {
        shown(BuyButton, false);
        shown(GrayCoin, false);
        shown(GoldCoin, false);
        shown(GrayCoinNoMoney, false);
        shown(GoldCoinNoMoney, false);
        shown(noMoney, false);
        shown(OnlyInCase, !skin->IsHas);
        shown(WeaponPriceAll, false);
        return;
    }
    // Any other buy type that gets this far counts as gray coins, because the two coin pairs are
    // switched as opposites.
    const bool gold = skin->BuyType == MenuWeaponBuyType::HereGold;
    shown(GoldCoin, gold);
    shown(GoldCoinNoMoney, gold);
    shown(GrayCoin, !gold);
    shown(GrayCoinNoMoney, !gold);
    // Starts false, so the buy button stays hidden unless ShowCoins reports enough coins. For a
    // skin not yet owned, true shows BuyButton and false shows the notice; an owned skin shows
    // neither, and no price.
    bool affordable = false;
    ShowCoins(*skin, affordable);
    shown(noMoney, !affordable && !skin->IsHas);
    shown(WeaponPriceAll, !skin->IsHas);
    if (WeaponPrice) WeaponPrice->SetText(GeneralNumber(skin->Cost));
    if (WeaponPriceNoMoney) WeaponPriceNoMoney->SetText(GeneralNumber(skin->Cost));
    shown(BuyButton, affordable && !skin->IsHas);
    shown(OnlyInCase, false);
}

// An empty template path gives null instead of a load attempt, so callers must test the result.
SceneObject* MenuAppearanceWeaponSelect::GetObject(const MenuWeaponInfo& Weapon) const {
    return Weapon.SpawnObject.empty() ? nullptr : Resources::LoadTemplate(Weapon.SpawnObject);
}

// Parenting comes first so that the local position and rotation are measured from AttachObject.
// With the default Zero the preview sits 0.5 below that point.
void MenuAppearanceWeaponSelect::PlacePreview(SceneObject& made, const MenuWeaponInfo& entry) {
    if (AttachObject) made.GetTransform().SetParent(AttachObject.Get(), false);
    made.GetTransform().SetLocalPosition(Zero);
    made.GetTransform().SetLocalRotation(Quaternion::Euler(entry.LocalRotation));
}

void MenuModelSelect::PlacePreview(SceneObject& made, const MenuWeaponInfo& entry) {
    MenuAppearanceWeaponSelect::PlacePreview(made, entry);
    // A model shown in the menu must not move or react.
    for (Component* c : made.GetComponentsInChildren<Component>(true)) {
        // The four named types keep the model visible and animated. The match is on the type's
        // name, so a component with any other name is switched off, even if it draws something.
        const std::string& name = c->GetType().name;
        if (name == "MeshRenderer" || name == "Animator" || name == "Ribbon" || name == "ParticleSystem")
            continue;
        if (dynamic_cast<Transform*>(c)) continue;
        c->SetEnabled(false);
    }
}

}  // namespace vantrel
