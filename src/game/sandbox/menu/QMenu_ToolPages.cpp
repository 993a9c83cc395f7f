/*
 * Drives the tool section of the sandbox menu, from picking a page to holding the chosen tool. A
 * list button calls ChangePage on the switcher, which calls PageOpened on the matching section's
 * script and then shows its object. On the settings pages PageOpened fills the widgets from the
 * page's stored values, and the change handlers write edits back into those same fields, so the
 * fields hold the settings and the widgets mirror them. SelectThisTool looks up the weapon
 * controller and inventory under the root of the page's object, adds the tool if the inventory
 * lacks it, starts the weapon switch and returns to the game.
 */
#include "game/sandbox/menu/QMenu_ToolPages.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/Text.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/core/MonoExtensions.h"
#include "game/hud/CurrentMenu.h"
#include "game/menu/MenuWidgets.h"
#include "game/sandbox/menu/QMenu_PageBindings.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/tools/InventorySandbox.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

namespace {
using Bind = QMenu_PageBindings;
std::string OneDecimal(float v) {
    return Bind::OneDecimal(v);
}
void OpenGame() {
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->OpenGame();
}
/// The body the page sits on: the root of its object.
SceneObject& BodyRoot(const Component& c) {
    return c.Owner().GetTransform().Root().Owner();
}
}  // namespace

// ---- tools page ------------------------------------------------------------------------------------

const std::vector<RecordMember<QMenuToolSection>>& QMenuToolSection::Members() {
    static const std::vector<RecordMember<QMenuToolSection>> members = {
        Member("Page", &QMenuToolSection::Page),
        Member("Name", &QMenuToolSection::Name),
        Member("All", &QMenuToolSection::All),
        Member("BaseScript", &QMenuToolSection::BaseScript),
    };
    return members;
}

void QMenu_ToolsPage::Describe(Type<QMenu_ToolsPage>& type) {
    type.Base<QMenu_Base>();
    type.Field("Containers", &QMenu_ToolsPage::Containers);
    type.State("LastPage", &QMenu_ToolsPage::LastPage);
    type.Action("ChangePage", &QMenu_ToolsPage::ChangePage);
    type.Action("ChangePageId", &QMenu_ToolsPage::ChangePageId);
}

// Starts from a known state whatever the scene or a restored LastPage says. LastPage goes back to
// "None" so that the early return in ChangePage does not swallow the first call; a first section
// whose Page is itself "None" would stay closed.
void QMenu_ToolsPage::OnAwake() {
    LastPage = "None";
    // Sections left active in the scene are switched off first, because ChangePage calls
    // PageOpened only on an inactive section. Without this the first page could show widgets that
    // were never filled.
    for (const QMenuToolSection& c : Containers)
        if (c.All && c.All->ActiveSelf()) c.All->SetActive(false);
    if (!Containers.empty()) ChangePage(Containers[0].Page);
}

// Matches sections by their Page text. Sections that share a name open together, and a name that
// matches none closes whatever is open and is still remembered as LastPage.
void QMenu_ToolsPage::ChangePage(std::string page) {
    if (page == LastPage) return;
    for (QMenuToolSection& c : Containers) {
        if (!c.All) continue;
        if (c.Page == page) {
            if (!c.All->ActiveSelf() && c.BaseScript) {
                // The script fills its widgets before the object becomes visible, so the page does
                // not appear with old values.
                c.BaseScript->PageOpened();
                c.All->SetActive(true);
            }
        } else if (c.All->ActiveSelf()) {
            c.All->SetActive(false);
        }
    }
    LastPage = page;
}

// The sign test comes before the cast: -1 as std::size_t would be a huge number, and an id outside
// the list is ignored.
void QMenu_ToolsPage::ChangePageId(int32_t id) {
    if (id >= 0 && static_cast<std::size_t>(id) < Containers.size()) ChangePage(Containers[id].Page);
}

void QMenu_ToolList_Helper::Describe(Type<QMenu_ToolList_Helper>& type) {
    type.Field("ToolsPage", &QMenu_ToolList_Helper::ToolsPage).Required();
    type.Field("Backgruound", &QMenu_ToolList_Helper::Backgruound);
    type.Field("MyPage", &QMenu_ToolList_Helper::MyPage);
    type.Field("Selected_Color", &QMenu_ToolList_Helper::Selected_Color);
    type.Field("Normal_Color", &QMenu_ToolList_Helper::Normal_Color);
    type.Action("Select", &QMenu_ToolList_Helper::Select);
}

// Refreshes the colour at once instead of waiting for the next late update. The other buttons
// follow in their own OnLateUpdate, since they compare their page with the shared LastPage.
void QMenu_ToolList_Helper::Select() {
    if (ToolsPage) ToolsPage->ChangePage(MyPage);
    OnLateUpdate();
}

void QMenu_ToolList_Helper::OnLateUpdate() {
    const bool selected = ToolsPage && ToolsPage->LastPage == MyPage;
    const Color want = selected ? Selected_Color : Normal_Color;
    // Runs every frame, so the colour is written only when it differs from the wanted one.
    if (Backgruound && !(Backgruound->GetColor() == want)) Backgruound->SetColor(want);
}

// ---- hand-over -------------------------------------------------------------------------------------

void QMenu_ToolHandOver::Describe(Type<QMenu_ToolHandOver>& type) {
    type.Base<QMenu_Base>();
    type.Field("WeaponController", &QMenu_ToolHandOver::WeaponController);
    type.Field("Inventory", &QMenu_ToolHandOver::Inventory);
    type.Field("ToolGunSlot", &QMenu_ToolHandOver::ToolGunSlot);
    type.Field("ToolGunSlot2", &QMenu_ToolHandOver::ToolGunSlot2);
    type.Field("ToolGun", &QMenu_ToolHandOver::ToolGun);
    type.State("TargetSlot", &QMenu_ToolHandOver::TargetSlot);
    type.Action("SelectThisTool", &QMenu_ToolHandOver::SelectThisTool);
}

void QMenu_ToolHandOver::FindBody() {
    // The member WeaponController hides the class of the same name inside this scope, which is why
    // the type is spelled ::vantrel::WeaponController. References already set are kept, and a
    // failed search is tried again on the next call.
    if (!WeaponController)
        WeaponController = BodyRoot(*this).GetComponentInChildren<::vantrel::WeaponController>();
    if (!Inventory) Inventory = BodyRoot(*this).GetComponentInChildren<InventorySandbox>();
}

// Puts the tool into the inventory if it is missing, then switches to it. When the tool is already
// in hand, or the controller or inventory is not found, both steps are skipped, yet the menu still
// gives way to the game.
void QMenu_ToolHandOver::SelectThisTool() {
    FindBody();
    ::vantrel::WeaponController* weapons = WeaponController.Get();
    InventorySandbox* inventory = Inventory.Get();
    if (weapons && inventory && weapons->CurrentWeapon.Weapon.Name != ToolGun.Name) {
        if (inventory->SlotOf(ToolGun.Name) < 0) {
            // Keeps the held weapon from being overwritten. With the default slots 5 and 6,
            // holding the weapon in slot 5 sends the tool to slot 6, while holding slot 2, or a
            // weapon the inventory does not list (-1), sends it to slot 5. Whatever else was in
            // the chosen slot is replaced.
            TargetSlot =
                ChooseSlot(inventory->SlotOf(weapons->CurrentWeapon.Weapon.Name), ToolGunSlot, ToolGunSlot2);
            if (TargetSlot >= 0 && static_cast<std::size_t>(TargetSlot) < inventory->_Items.size()) {
                // Works on a copy, so the page's ToolGun template keeps its own skin and Empty
                // flag for the next hand-over.
                MilitaryItem item = ToolGun;
                const int32_t toolSkinSlot = inventory->SlotOf("Tool_Gun");
                // The new tool takes over the skin of the "Tool_Gun" item if the inventory has
                // one; otherwise the template's skin stays.
                if (toolSkinSlot >= 0) item.SkinName = inventory->_Items[toolSkinSlot].SkinName;
                item.Empty = false;
                inventory->_Items[TargetSlot] = item;
                // The slot must be written before this call and the weapon refresh after it,
                // because the lookup below has to find the tool that was just added.
                inventory->SyncInventory();
                weapons->UpdateWeaponLastFrame();
            }
        }
        // The id is an index into WeaponLastFrame. A negative id or one past the end means there
        // is nothing to switch to, so the held weapon stays.
        const int16_t id = weapons->FindWeaponIDinHas(ToolGun.Name);
        if (id >= 0 && static_cast<std::size_t>(id) < weapons->WeaponLastFrame.size())
            weapons->StartChangeWeaponLocal(weapons->WeaponLastFrame[id], id);
    }
    OpenGame();
}

void QMenu_Tool_Gravitygun::Describe(Type<QMenu_Tool_Gravitygun>& type) {
    type.Base<QMenu_Base>();
    type.Field("WeaponController", &QMenu_Tool_Gravitygun::WeaponController);
    type.Field("Inventory", &QMenu_Tool_Gravitygun::Inventory);
    type.Field("WeaponName", &QMenu_Tool_Gravitygun::WeaponName);
    type.Action("SelectThisTool", &QMenu_Tool_Gravitygun::SelectThisTool);
}

// Unlike the hand-over pages this one adds nothing: if the inventory has no item called
// WeaponName, the held weapon stays and only the menu closes. It derives from QMenu_Base directly,
// so it repeats the component search instead of using FindBody.
void QMenu_Tool_Gravitygun::SelectThisTool() {
    if (!WeaponController)
        WeaponController = BodyRoot(*this).GetComponentInChildren<::vantrel::WeaponController>();
    if (!Inventory) Inventory = BodyRoot(*this).GetComponentInChildren<InventorySandbox>();
    ::vantrel::WeaponController* weapons = WeaponController.Get();
    if (weapons && Inventory && Inventory->SlotOf(WeaponName) >= 0 &&
        weapons->CurrentWeapon.Weapon.Name != WeaponName) {
        const int16_t id = weapons->FindWeaponIDinHas(WeaponName);
        if (id >= 0 && static_cast<std::size_t>(id) < weapons->WeaponLastFrame.size())
            weapons->StartChangeWeaponLocal(weapons->WeaponLastFrame[id], id);
    }
    OpenGame();
}

// ---- settings pages --------------------------------------------------------------------------------

void QMenu_Tool_Color::Describe(Type<QMenu_Tool_Color>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("CurrentColor", &QMenu_Tool_Color::CurrentColor);
    type.Field("Swatch", &QMenu_Tool_Color::Swatch);
    type.Action("PickHex", &QMenu_Tool_Color::PickHex);
}
// The one place that stores a new colour; PickHex comes through here too, so swatch and stored
// value change together.
void QMenu_Tool_Color::ColorChanged(Color color) {
    CurrentColor = color;
    if (Swatch) Swatch->SetColor(color);
}
void QMenu_Tool_Color::PickHex(std::string hex) {
    ColorChanged(MonoExtensions::HexToColor(hex, CurrentColor));
}
// Repaints from CurrentColor, which may have been set while no swatch was linked.
void QMenu_Tool_Color::PageOpened() {
    if (Swatch) Swatch->SetColor(CurrentColor);
}

void QMenu_Tool_Material::Describe(Type<QMenu_Tool_Material>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("MaterialDB_Resource", &QMenu_Tool_Material::MaterialDB_Resource);
    type.Field("SelectView", &QMenu_Tool_Material::SelectView);
    type.State("CurrentSelectedMaterial", &QMenu_Tool_Material::CurrentSelectedMaterial);
    type.Action("MaterialChanged", &QMenu_Tool_Material::MaterialChanged);
}
Sandbox_MaterialDB* QMenu_Tool_Material::MaterialDB() {
    return Resources::Load<Sandbox_MaterialDB>(MaterialDB_Resource);
}
// Gives null when the database does not load, when the index is out of range, or when the entry
// itself is empty, so callers must check the result. MaterialChanged stores its index unchecked,
// which makes this the place where the range is enforced.
Sandbox_Material* QMenu_Tool_Material::CurrentMaterial() {
    Sandbox_MaterialDB* db = MaterialDB();
    if (!db || CurrentSelectedMaterial < 0 ||
        static_cast<std::size_t>(CurrentSelectedMaterial) >= db->Materials.size())
        return nullptr;
    return db->Materials[CurrentSelectedMaterial].Get();
}
void QMenu_Tool_Material::MaterialChanged(int32_t newMaterial) {
    CurrentSelectedMaterial = newMaterial;
}
void QMenu_Tool_Material::PageOpened() {
    if (!SelectView) return;
    // Registering the handler and building the tile list happen on the first opening only;
    // registering again each time would stack up handlers. Later openings just restore the
    // selection and refresh the view.
    if (!subscribed_) {
        SelectView->OnSelectChanged.Add(this, &QMenu_Tool_Material::MaterialChanged);
        subscribed_ = true;
        std::vector<UI_SelectContainer> list;
        if (Sandbox_MaterialDB* db = MaterialDB())
            for (const Ref<Sandbox_Material>& m : db->Materials)
                if (m) list.emplace_back(m->Name, m->Icon());
        SelectView->ContainerPool = std::move(list);
    }
    SelectView->SetSelectedWithoutNotify(CurrentSelectedMaterial);
    SelectView->Refresh();
}

void QMenu_Tool_PhysicalMaterial::Describe(Type<QMenu_Tool_PhysicalMaterial>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("DynamicFriction", &QMenu_Tool_PhysicalMaterial::DynamicFriction);
    type.Field("StaticFriction", &QMenu_Tool_PhysicalMaterial::StaticFriction);
    type.Field("Bounciness", &QMenu_Tool_PhysicalMaterial::Bounciness);
    type.Field("DynamicFrictionSlider", &QMenu_Tool_PhysicalMaterial::DynamicFrictionSlider);
    type.Field("StaticFrictionSlider", &QMenu_Tool_PhysicalMaterial::StaticFrictionSlider);
    type.Field("BouncinessSlider", &QMenu_Tool_PhysicalMaterial::BouncinessSlider);
    type.Field("DynamicFrictionText", &QMenu_Tool_PhysicalMaterial::DynamicFrictionText);
    type.Field("StaticFrictionText", &QMenu_Tool_PhysicalMaterial::StaticFrictionText);
    type.Field("BouncinessText", &QMenu_Tool_PhysicalMaterial::BouncinessText);
    type.Action("DynamicFrictionChanged", &QMenu_Tool_PhysicalMaterial::DynamicFrictionChanged);
    type.Action("StaticFrictionChanged", &QMenu_Tool_PhysicalMaterial::StaticFrictionChanged);
    type.Action("BouncinessChanged", &QMenu_Tool_PhysicalMaterial::BouncinessChanged);
}
// The value is stored even when no label is linked, so the setting does not depend on the page's
// layout. The other two handlers work the same way.
void QMenu_Tool_PhysicalMaterial::DynamicFrictionChanged(float v) {
    DynamicFriction = v;
    if (DynamicFrictionText) DynamicFrictionText->SetText(OneDecimal(v));
}
void QMenu_Tool_PhysicalMaterial::StaticFrictionChanged(float v) {
    StaticFriction = v;
    if (StaticFrictionText) StaticFrictionText->SetText(OneDecimal(v));
}
void QMenu_Tool_PhysicalMaterial::BouncinessChanged(float v) {
    Bounciness = v;
    if (BouncinessText) BouncinessText->SetText(OneDecimal(v));
}
// Each call passes the slider, its label, the stored value and the handler that takes edits, so
// the page reopens with the last chosen numbers.
void QMenu_Tool_PhysicalMaterial::PageOpened() {
    Bind::Slider(this, DynamicFrictionSlider, DynamicFrictionText, DynamicFriction,
                 &QMenu_Tool_PhysicalMaterial::DynamicFrictionChanged);
    Bind::Slider(this, StaticFrictionSlider, StaticFrictionText, StaticFriction,
                 &QMenu_Tool_PhysicalMaterial::StaticFrictionChanged);
    Bind::Slider(this, BouncinessSlider, BouncinessText, Bounciness,
                 &QMenu_Tool_PhysicalMaterial::BouncinessChanged);
}

void QMenu_Tool_Scale::Describe(Type<QMenu_Tool_Scale>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("ScaleXValue", &QMenu_Tool_Scale::ScaleXValue);
    type.Field("ScaleYValue", &QMenu_Tool_Scale::ScaleYValue);
    type.Field("ScaleZValue", &QMenu_Tool_Scale::ScaleZValue);
    type.Field("ScaleX", &QMenu_Tool_Scale::ScaleX);
    type.Field("ScaleY", &QMenu_Tool_Scale::ScaleY);
    type.Field("ScaleZ", &QMenu_Tool_Scale::ScaleZ);
    type.Action("ScaleXChanged", &QMenu_Tool_Scale::ScaleXChanged);
    type.Action("ScaleYChanged", &QMenu_Tool_Scale::ScaleYChanged);
    type.Action("ScaleZChanged", &QMenu_Tool_Scale::ScaleZChanged);
}
// Accepts the text only if all of it is one number. "2.5" gives 2.5 and "-1" gives -1, while
// "2,5", "2x", "0" and an empty text leave the current value in place.
float QMenu_Tool_Scale::ParseAxis(const std::string& text, float current) {
    float value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The stop test catches leftovers such as the "x" in "2x". The finite test is needed because
    // from_chars also reads "inf" and "nan" as numbers.
    if (error != std::errc() || stop != end || !std::isfinite(value) || value == 0.f) return current;
    return value;
}
// A refused text yields the old value, so this assignment then changes nothing. Each axis falls
// back to its own last good number.
void QMenu_Tool_Scale::ScaleXChanged(std::string text) {
    ScaleXValue = ParseAxis(text, ScaleXValue);
}
void QMenu_Tool_Scale::ScaleYChanged(std::string text) {
    ScaleYValue = ParseAxis(text, ScaleYValue);
}
void QMenu_Tool_Scale::ScaleZChanged(std::string text) {
    ScaleZValue = ParseAxis(text, ScaleZValue);
}
// Writes the stored numbers into the fields, so text that ParseAxis refused is replaced by the
// value in force when the page opens again.
void QMenu_Tool_Scale::PageOpened() {
    Bind::Field(this, ScaleX, OneDecimal(ScaleXValue), &QMenu_Tool_Scale::ScaleXChanged);
    Bind::Field(this, ScaleY, OneDecimal(ScaleYValue), &QMenu_Tool_Scale::ScaleYChanged);
    Bind::Field(this, ScaleZ, OneDecimal(ScaleZValue), &QMenu_Tool_Scale::ScaleZChanged);
}

void QMenu_Tool_Weight::Describe(Type<QMenu_Tool_Weight>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("Weight", &QMenu_Tool_Weight::Weight);
    type.Field("WeightSlider", &QMenu_Tool_Weight::WeightSlider);
    type.Field("WeightText", &QMenu_Tool_Weight::WeightText);
    type.Action("WeightChanged", &QMenu_Tool_Weight::WeightChanged);
}
// Stores the mass without checking it; PropSynchronizer::IsUsableMass decides on arrival whether a
// weight is applied.
void QMenu_Tool_Weight::WeightChanged(float v) {
    Weight = v;
    if (WeightText) WeightText->SetText(OneDecimal(v));
}
void QMenu_Tool_Weight::PageOpened() {
    Bind::Slider(this, WeightSlider, WeightText, Weight, &QMenu_Tool_Weight::WeightChanged);
}

// This page and the two below add no members of their own; the hand-over from the base class is
// all they need.
void QMenu_Tool_Remover::Describe(Type<QMenu_Tool_Remover>& type) {
    type.Base<QMenu_ToolHandOver>();
}
void QMenu_Tool_Weld::Describe(Type<QMenu_Tool_Weld>& type) {
    type.Base<QMenu_ToolHandOver>();
}
void QMenu_Tool_Unweld::Describe(Type<QMenu_Tool_Unweld>& type) {
    type.Base<QMenu_ToolHandOver>();
}

}  // namespace vantrel
