/*
 * Runs a selector page that browses a shared catalogue of weapons and skins, shows the chosen one
 * as a turning model, and buys or equips it through Helper. currentItemID and currentSkinID are
 * the selection that nearly everything here reads; ownership marks are rebuilt from the profile
 * before the page is drawn. UpdateWeapon starts a delayed model load, which ends in ApplySkin to
 * set colours, prices and buttons. LockToken ties each load to the selection that started it, so a
 * load overtaken by a newer choice gives up. Background blends run as routines on the menu
 * switcher when there is one.
 */
#include "game/menu/appearance/MenuWeaponSelectBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/appearance/MenuWeaponHelperBase.h"
#include "game/player/SkinHelper.h"

namespace vantrel {

const std::vector<RecordMember<WeaponQualityColor>>& WeaponQualityColor::Members() {
    static const std::vector<RecordMember<WeaponQualityColor>> members = {
        Member("Quality", &WeaponQualityColor::Quality),
        Member("Color", &WeaponQualityColor::Color),
        Member("UpColor", &WeaponQualityColor::UpColor),
        Member("DownColor", &WeaponQualityColor::DownColor),
    };
    return members;
}

const std::vector<RecordMember<MenuWeaponInfoShow>>& MenuWeaponInfoShow::Members() {
    static const std::vector<RecordMember<MenuWeaponInfoShow>> members = {
        Member("Damage", &MenuWeaponInfoShow::Damage),
        Member("Ammo", &MenuWeaponInfoShow::Ammo),
        Member("FireRate", &MenuWeaponInfoShow::FireRate),
        Member("Recoil", &MenuWeaponInfoShow::Recoil),
        Member("Mobility", &MenuWeaponInfoShow::Mobility),
        Member("Ponetration", &MenuWeaponInfoShow::Ponetration),
        Member("AccurateRange", &MenuWeaponInfoShow::AccurateRange),
        Member("DamageInfo", &MenuWeaponInfoShow::DamageInfo),
        Member("FireRateInfo", &MenuWeaponInfoShow::FireRateInfo),
        Member("RecoilInfo", &MenuWeaponInfoShow::RecoilInfo),
        Member("MobilityInfo", &MenuWeaponInfoShow::MobilityInfo),
        Member("PonetrationInfo", &MenuWeaponInfoShow::PonetrationInfo),
        Member("AccurateRangeInfo", &MenuWeaponInfoShow::AccurateRangeInfo),
    };
    return members;
}

const std::vector<RecordMember<WeaponSelectByPlatform>>& WeaponSelectByPlatform::Members() {
    static const std::vector<RecordMember<WeaponSelectByPlatform>> members = {
        Member("Platform", &WeaponSelectByPlatform::Platform),
        Member("NoMoney", &WeaponSelectByPlatform::NoMoney),
    };
    return members;
}

// Prints up to seven significant digits without trailing zeros: 2.50 gives 2.5 and 100 gives 100.
// From eight digits before the point the exponent form appears, as in 12345678 giving
// 1.234568e+07.
std::string GeneralNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

// Text is written only when it differs, so repeated redraws leave an unchanged label alone. An
// unset reference is skipped, which lets a page omit labels it has no use for.
static void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

static void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// The bars are a display, so their value is set without raising the slider's change notification.
static void SetBar(const Ref<Slider>& slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

void MenuWeaponInfoShow::SetValues(float range, float damage, float ammoInMax, float fireRate,
                                   float magazines, float recoil, float mobility, float penetration) {
    SetLabel(Damage, GeneralNumber(damage));
    SetBar(DamageInfo, damage);
    // Ammo reads as one magazine and the total over all magazines: 30 rounds with 4 magazines
    // gives 30/120.
    SetLabel(Ammo, GeneralNumber(ammoInMax) + "/" + GeneralNumber(ammoInMax * magazines));
    // fireRate is the time between shots in seconds: 0.125 gives 480 shots a minute and fills the
    // bar to 0.4 of the 1200 scale. Zero would divide by zero, so it shows 0 instead.
    const float perMinute = fireRate != 0 ? 60 / fireRate : 0;
    SetLabel(FireRate, std::to_string(static_cast<long long>(std::trunc(perMinute))));
    SetBar(FireRateInfo, perMinute / 1200);
    // Recoil and mobility are fractions: the label shows them times 100, while the bar takes them
    // as they are. Penetration and range go the other way, with the raw number on the label and a
    // division for the bar, so a range of 250 fills half.
    SetLabel(Recoil, GeneralNumber(recoil * 100));
    SetBar(RecoilInfo, recoil);
    SetLabel(Mobility, GeneralNumber(mobility * 100));
    SetBar(MobilityInfo, mobility);
    SetLabel(Ponetration, GeneralNumber(penetration));
    SetBar(PonetrationInfo, penetration / 100);
    SetLabel(AccurateRange, GeneralNumber(range));
    SetBar(AccurateRangeInfo, range / 500);
}

void MenuWeaponSelectBase::Describe(Type<MenuWeaponSelectBase>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Appearance", &MenuWeaponSelectBase::Appearance);
    type.Field("Helper", &MenuWeaponSelectBase::Helper).Required();
    type.Field("RotateObject", &MenuWeaponSelectBase::RotateObject);
    type.Field("zero", &MenuWeaponSelectBase::zero);
    type.Field("ClampY", &MenuWeaponSelectBase::ClampY);
    type.Field("Sensitivity", &MenuWeaponSelectBase::Sensitivity);
    type.Field("WeaponName", &MenuWeaponSelectBase::WeaponName);
    type.Field("WeaponPrice", &MenuWeaponSelectBase::WeaponPrice);
    type.Field("WeaponPriceNoMoney", &MenuWeaponSelectBase::WeaponPriceNoMoney);
    type.Field("SkinName", &MenuWeaponSelectBase::SkinName);
    type.Field("DropInCaseText", &MenuWeaponSelectBase::DropInCaseText);
    type.Field("AllInfo", &MenuWeaponSelectBase::AllInfo);
    type.Field("WeaponPriceAll", &MenuWeaponSelectBase::WeaponPriceAll);
    type.Field("BuyButton", &MenuWeaponSelectBase::BuyButton);
    type.Field("SetButton", &MenuWeaponSelectBase::SetButton);
    type.Field("OnlyInCase", &MenuWeaponSelectBase::OnlyInCase);
    type.Field("GrayCoin", &MenuWeaponSelectBase::GrayCoin);
    type.Field("GoldCoin", &MenuWeaponSelectBase::GoldCoin);
    type.Field("GrayCoinNoMoney", &MenuWeaponSelectBase::GrayCoinNoMoney);
    type.Field("GoldCoinNoMoney", &MenuWeaponSelectBase::GoldCoinNoMoney);
    type.Field("AllPlatformSettings", &MenuWeaponSelectBase::AllPlatformSettings);
    type.Field("QualityColors", &MenuWeaponSelectBase::QualityColors);
    type.Field("WeaponInfo", &MenuWeaponSelectBase::WeaponInfo);
    type.Field("BackgroundMaterial", &MenuWeaponSelectBase::BackgroundMaterial);
    type.Field("BackgroundUIMaterial", &MenuWeaponSelectBase::BackgroundUIMaterial);
    // The registered name differs from the member's; data refers to it as MenuSwitcher.
    type.Field("MenuSwitcher", &MenuWeaponSelectBase::Switcher);
    type.Field("DragZone", &MenuWeaponSelectBase::DragZone);
    type.State("currentItemID", &MenuWeaponSelectBase::currentItemID);
    type.State("currentSkinID", &MenuWeaponSelectBase::currentSkinID);
    type.State("WeaponRotationX", &MenuWeaponSelectBase::WeaponRotationX);
    type.State("WeaponRotationY", &MenuWeaponSelectBase::WeaponRotationY);
    type.State("ActiveObject", &MenuWeaponSelectBase::ActiveObject);
    type.Action("MoveWeaponNumber", &MenuWeaponSelectBase::MoveWeaponNumber);
    type.Action("MoveSkinNumber", &MenuWeaponSelectBase::MoveSkinNumber);
    type.Action("BuyWeapon", &MenuWeaponSelectBase::BuyWeapon);
    type.Action("SetCurrent", &MenuWeaponSelectBase::SetCurrent);
    type.Action("SetMouse", &MenuWeaponSelectBase::SetMouse);
    type.Action("SetMouseZero", &MenuWeaponSelectBase::SetMouseZero);
}

AppearanceDB* MenuWeaponSelectBase::DB() const {
    return ObjectInPool::FindAppearance(Appearance);
}

// Once ListReady is set, the page's own list takes the place of the catalogue. CurrentWeapon still
// indexes the catalogue, so a position found in this list has to mean the same entry there. The
// static empty list gives the returned reference something to point at when there is no catalogue.
const std::vector<MenuWeaponInfo>& MenuWeaponSelectBase::WeaponList() const {
    static const std::vector<MenuWeaponInfo> none;
    if (ListReady) return weaponList;
    AppearanceDB* db = DB();
    return db ? db->DB : none;
}

// Returns null for any index outside the catalogue, including the -1 that stands for nothing
// chosen yet. The entry belongs to the shared catalogue, so changes made through the pointer are
// seen by its other users.
MenuWeaponInfo* MenuWeaponSelectBase::CurrentWeapon() {
    AppearanceDB* db = DB();
    if (!db || currentItemID < 0 || currentItemID >= static_cast<int32_t>(db->DB.size())) return nullptr;
    return &db->DB[static_cast<std::size_t>(currentItemID)];
}

// Besides returning the skin, this pulls currentSkinID into the weapon's range and stores it:
// index 5 on a weapon with 3 skins becomes 2. Callers use that after the weapon has changed. A
// weapon without skins gives null and leaves the index as it was, since clamping needs at least
// one entry.
SkinPack* MenuWeaponSelectBase::CurrentSkin() {
    MenuWeaponInfo* weapon = CurrentWeapon();
    if (!weapon || weapon->SkinPacks.empty()) return nullptr;
    currentSkinID = std::clamp(currentSkinID, 0, static_cast<int32_t>(weapon->SkinPacks.size()) - 1);
    return &weapon->SkinPacks[static_cast<std::size_t>(currentSkinID)];
}

// The row is looked up on the first call and kept in PlatformID, where a negative value means not
// looked up yet. If no row names the running platform, row 0 serves. A matching row has its
// no-money object hidden once at that moment.
WeaponSelectByPlatform* MenuWeaponSelectBase::PlatformSettings() {
    if (AllPlatformSettings.empty()) return nullptr;
    if (PlatformID < 0) {
        PlatformID = 0;
        for (std::size_t i = 0; i < AllPlatformSettings.size(); ++i)
            if (AllPlatformSettings[i].Platform == static_cast<int32_t>(Virtual::Platform)) {
                PlatformID = static_cast<int32_t>(i);
                SetShown(AllPlatformSettings[i].NoMoney, false);
                break;
            }
    }
    return &AllPlatformSettings[static_cast<std::size_t>(PlatformID)];
}

SceneObject* MenuWeaponSelectBase::NoMoney() {
    WeaponSelectByPlatform* row = PlatformSettings();
    return row ? row->NoMoney.Get() : nullptr;
}

// Both results are null unless the weapon and the skin are found together. The search ends at the
// first weapon with the name, so a later entry of the same name is not tried. The pointers lead
// into WeaponList and last no longer than that list.
bool MenuWeaponSelectBase::FindSkin(const std::string& weaponName, const std::string& skinName,
                                    const MenuWeaponInfo*& FoundedWeapon,
                                    const SkinPack*& FoundedSkin) const {
    FoundedWeapon = nullptr;
    FoundedSkin = nullptr;
    for (const MenuWeaponInfo& w : WeaponList()) {
        if (w.SaveName != weaponName) continue;
        if (const SkinPack* s = w.FindSkin(skinName)) {
            FoundedWeapon = &w;
            FoundedSkin = s;
            return true;
        }
        return false;
    }
    return false;
}

// Without a helper or an equipped item nothing matches, so the result is false.
bool MenuWeaponSelectBase::CompareActiveAndThis(const std::string& weapon, const std::string& skin) {
    auto item = Helper ? Helper->GetMyItem() : nullptr;
    return item && item->ItemName == weapon && item->SkinName() == skin;
}

// The quality value is itself the row number in QualityColors. A quality without a row gives null,
// and callers then leave the colours as they are.
const WeaponQualityColor* MenuWeaponSelectBase::QualityOf(const SkinPack& skin) const {
    const auto index = static_cast<std::size_t>(skin.Quality);
    return index < QualityColors.size() ? &QualityColors[index] : nullptr;
}

// Ownership is worked out in two passes: first every mark returns to its value in the asset, then
// the owned items of the helper's category are marked. Without the first pass, marks left by an
// earlier state of the profile would remain.
void MenuWeaponSelectBase::UpdateHasItems() {
    AppearanceDB* db = DB();
    if (!db || !Helper) return;
    // The catalogue is shared for the whole process; its marks come from the asset and this profile.
    const AppearanceDB* asset =
        Resources::Load<AppearanceDB>(std::string("items/") + NameOf(Appearance) + "_DB");
    for (std::size_t i = 0; i < db->DB.size(); ++i)
        for (std::size_t k = 0; k < db->DB[i].SkinPacks.size(); ++k) {
            bool initial = false;
            // The live catalogue may hold more entries or skins than the asset; those beyond it
            // start as not owned.
            if (asset && i < asset->DB.size() && k < asset->DB[i].SkinPacks.size())
                initial = asset->DB[i].SkinPacks[k].IsHas;
            db->DB[i].SkinPacks[k].IsHas = initial;
        }
    for (const auto& item : Helper->GetClassItems()) {
        if (!item) continue;
        const std::string skin = item->SkinName();
        // The search goes on after a match, so two catalogue entries with the same name are both
        // marked. Within one entry the first skin with the key is enough.
        for (MenuWeaponInfo& entry : db->DB) {
            if (entry.SaveName != item->ItemName) continue;
            for (SkinPack& s : entry.SkinPacks)
                if (SkinKey(s) == skin) {
                    s.IsHas = true;
                    break;
                }
        }
    }
}

// Points the selection at the equipped item. With firstOnly just the weapon is taken and
// currentSkinID stays. If the equipped weapon is not in the list, a selection made earlier is
// kept; the fallbacks below apply only while currentItemID is still -1.
void MenuWeaponSelectBase::OpenOnEquipped(bool firstOnly) {
    auto item = Helper ? Helper->GetMyItem() : nullptr;
    const std::vector<MenuWeaponInfo>& list = WeaponList();
    bool matched = false;
    if (item)
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].SaveName != item->ItemName) continue;
            currentItemID = static_cast<int32_t>(i);
            if (!firstOnly)
                for (std::size_t k = 0; k < list[i].SkinPacks.size(); ++k)
                    if (list[i].SkinPacks[k].SaveName == item->SkinName()) {
                        currentSkinID = static_cast<int32_t>(k);
                        break;
                    }
            matched = true;
            break;
        }
    // retried_ is set before the recursive call, which limits the recursion to one level even if
    // the defaults do not match either.
    if (!matched && currentItemID == -1 && !retried_) {
        // The defaults are tried once; a catalogue that lacks even those shows its first entry.
        retried_ = true;
        ResetItems();
        OpenOnEquipped(firstOnly);
        return;
    }
    if (!matched && currentItemID == -1 && !list.empty()) currentItemID = 0;
}

// retried_ is cleared so that each opening may try the defaults once. The marks must be rebuilt
// before UpdateWeapon, which reads IsHas to choose the skin and the buttons.
void MenuWeaponSelectBase::TheMenuOpened() {
    StartOpeningTransition();
    retried_ = false;
    OpenOnEquipped(false);
    UpdateHasItems();
    UpdateWeapon();
}

void MenuWeaponSelectBase::TheMenuClosed() {
    // A failing transition is logged and not passed on, so the preview is still removed when the
    // page closes.
    try {
        StartClosingTransition();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
    DestroyPreview();
}

void MenuWeaponSelectBase::DestroyPreview() {
    ++LockToken;  // abandons a load still under way
    // The skin routine uses ActiveWeaponHelper, so it is stopped before the model that holds the
    // helper is destroyed. Both references are then cleared, which makes a second call harmless.
    StopRoutine(&MenuWeaponSelectBase::SkinApply);
    if (ActiveObject) Runtime::Get().Destroy(*ActiveObject);
    ActiveObject = nullptr;
    ActiveWeaponHelper = nullptr;
}

// Sets no object or label; it just answers whether the profile can pay. Gold skins are measured
// against gold coins and the others against silver, and an exact amount is enough. Without a
// profile the balance counts as 0, and skins dropped from cases are never affordable.
void MenuWeaponSelectBase::ShowCoins(const SkinPack& skin, bool& affordable) {
    SaveData* data = SaveData::Live();
    const bool gold = skin.BuyType == MenuWeaponBuyType::HereGold;
    const float coins = !data ? 0 : gold ? data->Profile.GoldCoins() : data->Profile.SilverCoins();
    affordable = skin.BuyType != MenuWeaponBuyType::DropInCase && coins >= skin.Cost;
}

// The old preview goes first, even when the new selection turns out to be invalid. Labels and
// buttons are set at once, while the model follows from PreviewLoad.
void MenuWeaponSelectBase::UpdateWeapon() {
    DestroyPreview();
    MenuWeaponInfo* entry = CurrentWeapon();
    if (!entry) return;
    // An empty entry has no model to load and nothing to sell, so the info block and the buy
    // button are hidden. It can still be equipped unless it already is.
    if (IsEmptyEntry(*entry)) {
        SetLabel(WeaponName, entry->ShowName);
        SetShown(AllInfo, false);
        SetShown(BuyButton, false);
        SkinPack* skin = CurrentSkin();
        SetShown(SetButton, skin && !CompareActiveAndThis(entry->SaveName, SkinKey(*skin)));
        return;
    }
    // The load keeps this number and compares it with LockToken after waiting. PreviewLoad
    // suspends for a frame before it touches the skin, so the correction of currentSkinID further
    // down is in place by then.
    const int32_t token = ++LockToken;
    StartRoutine(&MenuWeaponSelectBase::PreviewLoad, token);
    SetLabel(WeaponName, entry->ShowName);
    SkinPack* skin = CurrentSkin();
    if (!skin) return;
    // A weapon opens on an owned skin or on its first one: if the index carried over from the
    // previous weapon lands on a skin the player lacks, skin 0 is shown. MoveSkinNumber does not
    // come through here, so unowned skins can still be browsed.
    if (!skin->IsHas) {
        currentSkinID = 0;
        skin = CurrentSkin();
    }
    bool affordable = false;
    ShowCoins(*skin, affordable);
    SetShown(GoldCoinNoMoney, false);
    SetShown(Ref<SceneObject>(NoMoney()), !affordable && !skin->IsHas);
    SetShown(WeaponPriceAll, !skin->IsHas);
    SetShown(BuyButton, skin->BuyType != MenuWeaponBuyType::DropInCase && affordable && !skin->IsHas);
    SetShown(SetButton, skin->IsHas && !CompareActiveAndThis(entry->SaveName, SkinKey(*skin)));
    WeaponInfo.SetValues(entry->AcuurateRange, entry->Damage, entry->AmmoInMax, entry->FireRate,
                         entry->Magazines, entry->Recoil, entry->Mobility, entry->Penetration);
}

// The parent turns with the player's drag, so position and rotation are set locally; the entry's
// own rotation then stays as an offset within that turn.
void MenuWeaponSelectBase::PlacePreview(SceneObject& made, const MenuWeaponInfo& entry) {
    made.GetTransform().SetLocalPosition(zero);
    made.GetTransform().SetLocalRotation(Quaternion::Euler(entry.LocalRotation));
    ActiveWeaponHelper = made.GetComponentInChildren<SkinHelper>(true);
}

// Loads the chosen weapon's model and puts it under RotateObject. The selection may change during
// each wait, so the token is compared again and the entry fetched anew before they are used. For
// example, a load started with token 5 ends without a model once DestroyPreview has raised
// LockToken to 6.
Routine MenuWeaponSelectBase::PreviewLoad(int32_t token) {
    MenuWeaponInfo* entry = CurrentWeapon();
    if (!entry || IsEmptyEntry(*entry)) {
        co_await EndOfFrame();
        co_return;
    }
    SetShown(AllInfo, true);
    // Copied before the wait, so the path does not depend on the entry pointer staying valid
    // across it.
    const std::string path = entry->SpawnObject;
    co_await NextFrame();  // a load takes at least a frame
    if (LockToken != token) {
        co_await EndOfFrame();
        co_return;
    }
    SceneObject* prototype = path.empty() ? nullptr : Resources::LoadTemplate(path);
    if (!prototype) {
        ResetItems();
        entry = CurrentWeapon();
        if (entry && !entry->SpawnObject.empty()) prototype = Resources::LoadTemplate(entry->SpawnObject);
        co_await NextFrame();
        if (LockToken != token) co_return;
    }
    entry = CurrentWeapon();
    if (!prototype || !entry) co_return;
    Transform* parent = RotateObject ? RotateObject.Get() : &GetTransform();
    // Without a RotateObject the model hangs under this component's own transform, and dragging
    // then does not turn it.
    SceneObject& made = Runtime::Get().Instantiate(*prototype, parent);
    ActiveObject = &made;
    PlacePreview(made, *entry);
    // The template may carry a physics body; kinematic with frozen rotation, it stays where
    // PlacePreview put it and gravity does not pull it out of view.
    if (Rigidbody* body = made.GetComponent<Rigidbody>()) {
        body->SetKinematic(true);
        body->SetFreezeRotation(true);
    }
    // Must come after PlacePreview, which sets ActiveWeaponHelper; the skin routine started from
    // here needs it to dress the model.
    ApplySkin();
    co_await EndOfFrame();
}

// Waits for the end of the frame once if the model is not there yet, then gives up quietly. That
// is enough, because PreviewLoad calls ApplySkin again when the model arrives. The skin is read
// after the wait, so the latest choice is the one applied.
Routine MenuWeaponSelectBase::SkinApply() {
    if (!ActiveWeaponHelper) co_await EndOfFrame();
    SkinPack* skin = CurrentSkin();
    if (ActiveWeaponHelper && skin) ActiveWeaponHelper->SetSkin(skin->SaveName);
}

// Brings everything that depends on the skin up to date: background, name colour, model, price and
// buttons. It can run before the model exists, and it runs again when the load finishes, so it
// must give the same result when repeated.
void MenuWeaponSelectBase::ApplySkin() {
    SkinPack* skin = CurrentSkin();
    MenuWeaponInfo* entry = CurrentWeapon();
    if (!skin || !entry) return;
    const WeaponQualityColor* q = QualityOf(*skin);
    if (q) StartColorTransition(q->UpColor, q->DownColor);
    // Restarted, not merely started, so quick browsing does not leave several skin routines
    // waiting for the same model.
    RestartRoutine(&MenuWeaponSelectBase::SkinApply);
    SetLabel(SkinName, skin->ShowName);
    if (SkinName && q) SkinName->SetColor(q->Color);
    SetShown(WeaponPriceAll, !skin->IsHas);
    SetShown(SetButton, skin->IsHas && !CompareActiveAndThis(entry->SaveName, SkinKey(*skin)));
    Ref<SceneObject> noMoney(NoMoney());
    // These skins cannot be bought here, so the coins, the buy button and the no-money notice are
    // all hidden. What remains for an unowned skin is the hint that it comes from a case.
    if (skin->BuyType == MenuWeaponBuyType::DropInCase) {
        SetShown(BuyButton, false);
        SetShown(GrayCoin, false);
        SetShown(GoldCoin, false);
        SetShown(GrayCoinNoMoney, false);
        SetShown(GoldCoinNoMoney, false);
        SetShown(noMoney, false);
        SetShown(OnlyInCase, !skin->IsHas);
        return;
    }
    const bool gold = skin->BuyType == MenuWeaponBuyType::HereGold;
    SetShown(GoldCoin, gold);
    SetShown(GoldCoinNoMoney, gold);
    SetShown(GrayCoin, !gold);
    SetShown(GrayCoinNoMoney, !gold);
    bool affordable = false;
    ShowCoins(*skin, affordable);
    // For an unowned skin exactly one of the no-money notice and the buy button applies, depending
    // on affordable; an owned skin shows neither.
    SetShown(noMoney, !affordable && !skin->IsHas);
    SetLabel(WeaponPriceNoMoney, GeneralNumber(skin->Cost));
    SetLabel(WeaponPrice, GeneralNumber(skin->Cost));
    SetShown(BuyButton, affordable && !skin->IsHas);
    SetShown(OnlyInCase, false);
}

// Steps one entry by the sign of Where and wraps at both ends: with 5 entries, forward from 4
// gives 0 and back from 0 gives 4. Larger values still move one step, and 0 redraws the current
// entry.
void MenuWeaponSelectBase::MoveWeaponNumber(int Where) {
    const auto count = static_cast<int32_t>(WeaponList().size());
    if (count == 0) return;
    if (Where > 0) currentItemID = currentItemID + 1 >= count ? 0 : currentItemID + 1;
    if (Where < 0) currentItemID = currentItemID - 1 < 0 ? count - 1 : currentItemID - 1;
    UpdateWeapon();
    // UpdateWeapon has already set the name and buttons of an empty entry; ApplySkin would bring
    // prices and coins back.
    if (MenuWeaponInfo* entry = CurrentWeapon(); entry && IsEmptyEntry(*entry)) return;
    ApplySkin();
}

void MenuWeaponSelectBase::MoveSkinNumber(int Where) {
    MenuWeaponInfo* entry = CurrentWeapon();
    if (!entry || entry->SkinPacks.empty()) return;
    const auto count = static_cast<int32_t>(entry->SkinPacks.size());
    // Called for its side effect: it brings currentSkinID into range before the step is counted
    // from it.
    CurrentSkin();
    if (Where > 0) currentSkinID = currentSkinID + 1 >= count ? 0 : currentSkinID + 1;
    if (Where < 0) currentSkinID = currentSkinID - 1 < 0 ? count - 1 : currentSkinID - 1;
    // A skin replaces materials for good, so the preview is made afresh before the next one goes on.
    if (!IsEmptyEntry(*entry)) {
        DestroyPreview();
        StartRoutine(&MenuWeaponSelectBase::PreviewLoad, ++LockToken);
    }
    // Updates the name, price and buttons at once instead of waiting for the new model;
    // PreviewLoad repeats the call to dress it.
    ApplySkin();
}

// Buys the shown skin without equipping it. The helper is required because the item is stored
// under its category.
void MenuWeaponSelectBase::BuyWeapon() {
    SkinPack* skin = CurrentSkin();
    MenuWeaponInfo* entry = CurrentWeapon();
    SaveController* save = SaveController::instance.Get();
    if (!skin || !entry || !save || !Helper) return;
    // An owned skin is not sold twice, so a double click pays once.
    if (skin->BuyType == MenuWeaponBuyType::DropInCase || skin->IsHas) return;
    ProfileSave& profile = save->Data.Profile;
    const bool gold = skin->BuyType == MenuWeaponBuyType::HereGold;
    // The balance is checked again here, independent of which button was visible, so a purchase
    // cannot take the coins below zero. With 500 coins and a cost of 500 it goes through and
    // leaves 0.
    if ((gold ? profile.GoldCoins() : profile.SilverCoins()) < skin->Cost) return;
    save->Data.Inventory.AddItemToInventory(Helper->Category, entry->SaveName, skin->SaveName, true);
    if (gold)
        profile.SetGoldCoins(profile.GoldCoins() - skin->Cost);
    else
        profile.SetSilverCoins(profile.SilverCoins() - skin->Cost);
    // The marks are rebuilt from the inventory, so the item has to be added before this. ApplySkin
    // reads them next to choose the buttons, and SaveAll comes last to store the item and the
    // payment together.
    UpdateHasItems();
    ApplySkin();
    save->SaveAll();
}

void MenuWeaponSelectBase::SetCurrent() {
    MenuWeaponInfo* entry = CurrentWeapon();
    SkinPack* skin = CurrentSkin();
    if (!entry || !skin || !Helper) return;
    Helper->SetCurrentItem(entry->SaveName, skin->SaveName);
    // The helper has already saved the change; this pass compares the skin with the newly equipped
    // item and sets SetButton accordingly.
    ApplySkin();
}

void MenuWeaponSelectBase::ResetItems() {
    if (Helper) Helper->ResetItems();
}

// Movement is taken as a share of the screen, so the same relative drag turns the model equally at
// any resolution. At sensitivity 0.01, dragging 192 pixels across a width of 1920 gives 0.1 times
// 120, which is 12 degrees. x may turn without limit, while y stays within clampY on either side.
// A screen without size changes nothing and avoids the division by zero.
void MenuWeaponSelectBase::Turn(Vector2 mouse, Vector2 screen, float sensitivity, float clampY, float& x,
                                float& y, Vector2& scaled) {
    if (screen.x <= 0 || screen.y <= 0) return;
    scaled = Vector2{mouse.x / screen.x, mouse.y / screen.y} * (sensitivity * 12000);
    x += scaled.x;
    y = std::clamp(y + scaled.y, -clampY, clampY);
}

void MenuWeaponSelectBase::SetMouse(Vector2 mouse) {
    const Vector2 screen = Input::Get().ScreenSize();
    // Mouse keeps the scaled step of this movement, while the two rotation values gather the
    // total.
    Turn(mouse, screen, Sensitivity, ClampY, WeaponRotationX, WeaponRotationY, Mouse);
}

// Without a drag zone, nothing is hooked up here and turning depends on calls to SetMouse from
// elsewhere. The handlers capture this, so the zone must not call them after the component is
// gone.
void MenuWeaponSelectBase::OnAwake() {
    if (!DragZone) return;
    DragZone->OnDrag.Add([this](Vector2, Vector2 movement) { SetMouse(movement); });
    DragZone->OnEnd.Add([this](Vector2) { SetMouseZero(); });
}

void MenuWeaponSelectBase::OnUpdate() {
    // Horizontal drag turns around the y axis and vertical drag around the z axis. The rotation is
    // set from the totals every frame, so anything else that turns RotateObject is overwritten.
    if (RotateObject) RotateObject->SetLocalRotation(Quaternion::Euler(0, WeaponRotationX, WeaponRotationY));
}

// Background blends ----------------------------------------------------------------------------------

static Routine ColorBlend(std::string materialName, Color up, Color down) {
    // The name is a by-value parameter because the routine outlives the call that started it. The
    // blend begins at the material's present colours, so a change made halfway through an earlier
    // blend does not jump.
    std::shared_ptr<Material> material = MeshRenderer::NamedMaterial(materialName);
    const Color fromUp = material->GetColor("_TopColor"), fromDown = material->GetColor("_BottomColor");
    const float start = Time::Now();
    while (true) {
        // The blend lasts 0.2 seconds whatever the frame rate: 0.1 seconds in, p is 0.5 and both
        // colours are halfway.
        const float p = std::clamp((Time::Now() - start) / 0.2f, 0.0f, 1.0f);
        if (p >= 1) break;
        material->SetColor("_TopColor", Color::Lerp(fromUp, up, p));
        material->SetColor("_BottomColor", Color::Lerp(fromDown, down, p));
        co_await EndOfFrame();
    }
    // The loop leaves before drawing p = 1, so the exact target colours are written here.
    material->SetColor("_TopColor", up);
    material->SetColor("_BottomColor", down);
}

static Routine OpenBlend(std::string materialName) {
    std::shared_ptr<Material> material = MeshRenderer::NamedMaterial(materialName);
    const float l0 = material->HasFloat("LerpProgress") ? 1 - material->GetFloat("LerpProgress") : 0;
    if (l0 < 0) co_return;
    float start = Time::Now();
    while (l0 > 0) {
        const float l = l0 - (Time::Now() - start) / 0.2f;
        if (l <= 0) break;
        material->SetFloat("LerpProgress", 1 - l);
        co_await EndOfFrame();
    }
    material->SetFloat("LerpProgress", 1);
    // The clock restarts so that the fall gets its full 0.2 seconds, however long the rise took.
    start = Time::Now();
    while ((Time::Now() - start) / 0.2f < 1) {
        material->SetFloat("LerpProgress", 1 - (Time::Now() - start) / 0.2f);
        co_await EndOfFrame();
    }
    material->SetFloat("LerpProgress", 0);
}

// The closing half: LerpProgress rises to 1 and stays there, which is where the next OpenBlend
// picks it up. A closing that starts at 0.5 needs just 0.1 seconds, and a material without the
// property is set to 1 at once.
static Routine CloseBlend(std::string materialName) {
    std::shared_ptr<Material> material = MeshRenderer::NamedMaterial(materialName);
    const float l0 = 1 - (material->HasFloat("LerpProgress") ? material->GetFloat("LerpProgress") : 1);
    const float start = Time::Now();
    while (true) {
        const float l = l0 - (Time::Now() - start) / 0.2f;
        if (l <= 0) break;
        material->SetFloat("LerpProgress", 1 - l);
        co_await EndOfFrame();
    }
    material->SetFloat("LerpProgress", 1);
}

// The routine is started on the switcher when one is linked and on this page otherwise, so it need
// not depend on the page that asked for it. An empty material name turns the effect off.
void MenuWeaponSelectBase::StartColorTransition(Color up, Color down) {
    if (BackgroundMaterial.empty()) return;
    Component* host = Switcher ? static_cast<Component*>(Switcher.Get()) : this;
    host->StartRoutine(ColorBlend(BackgroundMaterial, up, down));
}

void MenuWeaponSelectBase::StartOpeningTransition() {
    if (BackgroundUIMaterial.empty()) return;
    Component* host = Switcher ? static_cast<Component*>(Switcher.Get()) : this;
    host->StartRoutine(OpenBlend(BackgroundUIMaterial));
}

void MenuWeaponSelectBase::StartClosingTransition() {
    if (BackgroundUIMaterial.empty()) return;
    Component* host = Switcher ? static_cast<Component*>(Switcher.Get()) : this;
    host->StartRoutine(CloseBlend(BackgroundUIMaterial));
}

void PreviewViewport::Describe(Type<PreviewViewport>& type) {
    type.Field("Camera", &PreviewViewport::Camera).Required();
    type.Field("Image", &PreviewViewport::Image).Required();
    type.Field("Width", &PreviewViewport::Width);
    type.Field("Height", &PreviewViewport::Height);
}

// The camera gets its target first, since the image is given the colour texture of that same
// target. If either reference is missing nothing is set up, and the camera keeps the output it
// had.
void PreviewViewport::OnAwake() {
    if (!Camera || !Image) return;
    Camera->SetTargetTexture(Width, Height);
    if (const auto& target = Camera->TargetTexture()) Image->SetTexture(target->ColorTexture());
}

}  // namespace vantrel
