/*
 * Holds two helpers of the weapon screen. The rotation pad turns drags into RotationVector and
 * RotationChanged, which the gravity gun reads while it holds a prop; a weapon change decides
 * whether the pad is active, and its update shows it only while that gun is Locked. The icon
 * colorizer fills the weapon menu's buttons from the occupied inventory slots and tints them, and
 * the current weapon's icon, by weapon name. Both are driven by OnWeaponChanged, subscribed in
 * OnAwake.
 */
#include "game/sandbox/tools/WeaponGravity_Gun_RotationPad.h"

#include <algorithm>
#include <limits>

#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/player/PlayerRpc.h"
#include "game/sandbox/tools/InventorySandbox.h"
#include "game/sandbox/tools/WeaponGravity_Gun.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

// ---- rotation pad ----------------------------------------------------------------------------------

void WeaponGravity_Gun_RotationPad::Describe(Type<WeaponGravity_Gun_RotationPad>& type) {
    type.Field("EnableObject", &WeaponGravity_Gun_RotationPad::EnableObject).Required();
    type.Field("WeaponController", &WeaponGravity_Gun_RotationPad::WeaponController).Required();
    type.Field("Pad", &WeaponGravity_Gun_RotationPad::Pad);
    type.Field("WeaponName", &WeaponGravity_Gun_RotationPad::WeaponName);
    type.State("Active", &WeaponGravity_Gun_RotationPad::Active);
    type.State("RotationVector", &WeaponGravity_Gun_RotationPad::RotationVector);
    type.State("RotationChanged", &WeaponGravity_Gun_RotationPad::RotationChanged);
    type.State("MouseLookSensitivity", &WeaponGravity_Gun_RotationPad::MouseLookSensitivity);
    type.State("InvertX", &WeaponGravity_Gun_RotationPad::InvertX);
    type.State("InvertY", &WeaponGravity_Gun_RotationPad::InvertY);
    type.Action("OnRotationStarted", &WeaponGravity_Gun_RotationPad::OnRotationStarted);
    type.Action("OnRotationChanged", &WeaponGravity_Gun_RotationPad::OnRotationChanged);
    type.Action("OnRotationEnded", &WeaponGravity_Gun_RotationPad::OnRotationEnded);
    type.Action("UpdateSensetivity", &WeaponGravity_Gun_RotationPad::UpdateSensetivity);
}

void WeaponGravity_Gun_RotationPad::OnAwake() {
    // Hidden until OnUpdate finds a locked gun.
    if (EnableObject) EnableObject->SetActive(false);
    ::vantrel::WeaponController* weapons = WeaponController.Get();
    // Only the pad of the player's own body follows weapon changes. The type is written with its
    // namespace because the member WeaponController hides it inside this class.
    if (weapons && ViewIsMine(weapons->VView.Get()))
        weapons->OnWeaponChanged.Add(this, &WeaponGravity_Gun_RotationPad::WeaponChanged);
    if (DragArea* pad = Pad.Get(); pad && !listening_) {
        // The flag keeps a second run of OnAwake from subscribing the drag handlers twice, which
        // would handle each drag twice.
        listening_ = true;
        pad->OnBegin.Add(this, &WeaponGravity_Gun_RotationPad::PadBegan);
        pad->OnDrag.Add(this, &WeaponGravity_Gun_RotationPad::PadDragged);
        pad->OnEnd.Add(this, &WeaponGravity_Gun_RotationPad::PadEnded);
    }
}

void WeaponGravity_Gun_RotationPad::OnEnable() {
    // Read once at once, so the first drag already has the player's values, then repeatedly, so a
    // change in the settings is picked up while the pad is enabled. OnDisable ends the repetition.
    UpdateSensetivity();
    CallRepeating(1, 1, &WeaponGravity_Gun_RotationPad::UpdateSensetivity);
}

void WeaponGravity_Gun_RotationPad::OnDisable() {
    CancelCall(&WeaponGravity_Gun_RotationPad::UpdateSensetivity);
}

// Loads both axes afresh and folds the direction into the sign: a set flag gives +1, an unset one
// -1. The sign has to come after the clamp, which would raise any negative value to 0.1. A stored
// 0.05 with the flag unset becomes 0.1 and then -0.1. Because the values are read anew each time,
// repeated calls do not flip the sign back and forth.
void WeaponGravity_Gun_RotationPad::UpdateSensetivity() {
    constexpr float most = std::numeric_limits<float>::max();
    MouseLookSensitivity.x =
        std::clamp(Preferences::GetFloat("Sensitivity X_SandboxRotation", 1), 0.1f, most);
    MouseLookSensitivity.y =
        std::clamp(Preferences::GetFloat("Sensitivity Y_SandboxRotation", 1), 0.1f, most);
    InvertX = MonoExtensions::GetBool("InvertX_SandboxRotation") ? 1.f : -1.f;
    InvertY = MonoExtensions::GetBool("InvertY_SandboxRotation") ? 1.f : -1.f;
    MouseLookSensitivity.x *= InvertX;
    MouseLookSensitivity.y *= InvertY;
}

void WeaponGravity_Gun_RotationPad::OnRotationStarted() {
    RotationChanged = true;
}

void WeaponGravity_Gun_RotationPad::OnRotationChanged(Vector2 drag) {
    RotationChanged = true;
    const Vector2 screen = Input::Get().ScreenSize();
    // A screen size of zero is replaced by the reference size, which avoids a division by zero.
    const float width = screen.x > 0 ? screen.x : 1920, height = screen.y > 0 ? screen.y : 1080;
    // Drags are scaled to a 1920 by 1080 screen, so the same share of the screen turns the prop
    // equally at any resolution: 96 pixels on a width of 960 count as 192 before the sensitivity.
    // The vector is replaced by each drag event, not summed.
    RotationVector = {MouseLookSensitivity.x * (drag.x / width * 1920),
                      MouseLookSensitivity.y * (drag.y / height * 1080)};
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->LockMouse(0.1f);
}

void WeaponGravity_Gun_RotationPad::PadDragged(Vector2, Vector2 movement) {
    // The pad's first argument is not used; only the movement turns the prop.
    OnRotationChanged(movement);
}

void WeaponGravity_Gun_RotationPad::OnRotationEnded() {
    // Both are reset, so the next drag does not begin with the last movement of this one.
    RotationChanged = false;
    RotationVector = zero;
}

void WeaponGravity_Gun_RotationPad::OnUpdate() {
    bool show = false;
    if (Active) {
        // The lock is asked for again on every update of a drag, so it does not depend on drag
        // events alone when the pointer rests.
        if (RotationChanged)
            if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->LockMouse(0.1f);
        WeaponGravity_Gun* gun = Weapon.Get();
        show = gun && gun->GravityGunState == GravityGun_State::Locked;
    }
    // SetActive is called only when the state really changes, not on every frame.
    if (EnableObject && EnableObject->ActiveSelf() != show) EnableObject->SetActive(show);
}

void WeaponGravity_Gun_RotationPad::WeaponChanged(TypeOfWeapon) {
    ::vantrel::WeaponController* weapons = WeaponController.Get();
    Active = weapons && weapons->CurrentWeapon.Weapon.Name == WeaponName;
    // Ends a drag that was under way when the weapon changed, so it does not turn a prop caught
    // later.
    RotationChanged = false;
    // The old gun is dropped first. If the new weapon is not a gravity gun, the cast gives null
    // and OnUpdate keeps the pad hidden, even when the name matches.
    Weapon = Ref<WeaponGravity_Gun>();
    if (Active && weapons->CurrentWeapon.WeaponBase)
        Weapon =
            Ref<WeaponGravity_Gun>(dynamic_cast<WeaponGravity_Gun*>(weapons->CurrentWeapon.WeaponBase.Get()));
}

// ---- weapon menu icons -----------------------------------------------------------------------------

const std::vector<RecordMember<WeaponButton>>& WeaponButton::Members() {
    // Built on the first call and shared by all later ones, so the returned reference stays valid.
    static const std::vector<RecordMember<WeaponButton>> members = {
        Member("All", &WeaponButton::All),
        Member("Icon", &WeaponButton::Icon),
    };
    return members;
}

const std::vector<RecordMember<WeaponIconColor>>& WeaponIconColor::Members() {
    // The member Color_ is stored under the name "Color"; data written with that name depends on
    // the string.
    static const std::vector<RecordMember<WeaponIconColor>> members = {
        Member("WeaponName", &WeaponIconColor::WeaponName),
        Member("Color", &WeaponIconColor::Color_),
    };
    return members;
}

void WeaponIcon_Colorizer::Describe(Type<WeaponIcon_Colorizer>& type) {
    type.Field("WeaponController", &WeaponIcon_Colorizer::WeaponController).Required();
    type.Field("Icon", &WeaponIcon_Colorizer::Icon);
    type.Field("Inventory", &WeaponIcon_Colorizer::Inventory).Required();
    type.Field("ButtonIconPool", &WeaponIcon_Colorizer::ButtonIconPool);
    type.Field("WeaponColors", &WeaponIcon_Colorizer::WeaponColors);
    type.Field("DefaultColor", &WeaponIcon_Colorizer::DefaultColor);
    type.Field("MenuEnabled", &WeaponIcon_Colorizer::MenuEnabled);
    type.State("ShownButtons", &WeaponIcon_Colorizer::ShownButtons);
    type.Action("MenuActiveChanged", &WeaponIcon_Colorizer::MenuActiveChanged);
}

void WeaponIcon_Colorizer::OnAwake() {
    if (WeaponController) WeaponController->OnWeaponChanged.Add(this, &WeaponIcon_Colorizer::WeaponChanged);
    if (MenuEnabled) MenuEnabled->OnStateChanged.Add(this, &WeaponIcon_Colorizer::MenuActiveChanged);
}

// The first entry with the name wins when there are duplicates. Without a match the output is
// reset to an empty record, so callers must go by the result and take DefaultColor themselves.
bool WeaponIcon_Colorizer::FindWeaponIconColor(const std::string& WeaponName, WeaponIconColor& found) const {
    for (const WeaponIconColor& entry : WeaponColors)
        if (entry.WeaponName == WeaponName) {
            found = entry;
            return true;
        }
    found = {};
    return false;
}

// Occupied slots are packed onto the buttons from the front: with slots A, empty, B the first two
// buttons show A and B and the third is hidden. Closing the menu changes nothing, as the buttons
// are refilled at the next opening.
void WeaponIcon_Colorizer::MenuActiveChanged(bool MenuOpened) {
    if (!MenuOpened || !Inventory) return;
    std::size_t next = 0;
    for (const MilitaryItem& item : Inventory->_Items) {
        if (item.Empty) continue;
        // Items beyond the last button are not shown.
        if (next >= ButtonIconPool.size()) break;
        WeaponButton& button = ButtonIconPool[next++];
        const WeaponInfo* weapon = WeaponController ? WeaponController->FindWeapon(item.Name) : nullptr;
        // An item whose weapon is not found still uses up its button, which is hidden, and it is
        // counted in ShownButtons.
        if (button.All && button.All->ActiveSelf() != (weapon != nullptr))
            button.All->SetActive(weapon != nullptr);
        if (!weapon || !button.Icon) continue;
        button.Icon->SetTexture(Texture::Load(weapon->Icon));
        WeaponIconColor tint;
        button.Icon->SetColor(FindWeaponIconColor(weapon->Name, tint) ? tint.Color_ : DefaultColor);
    }
    ShownButtons = static_cast<int32_t>(next);
    // Hides what an earlier, fuller inventory left on. The end is the smaller of the two sizes, so
    // buttons past the slot count are not touched.
    const std::size_t end = std::min(ButtonIconPool.size(), Inventory->_Items.size());
    for (std::size_t i = next; i < end; ++i)
        if (ButtonIconPool[i].All && ButtonIconPool[i].All->ActiveSelf())
            ButtonIconPool[i].All->SetActive(false);
}

void WeaponIcon_Colorizer::WeaponChanged(TypeOfWeapon) {
    // Refreshes the buttons only while the menu is open; without a MenuEnabled switch the menu
    // counts as closed.
    MenuActiveChanged(MenuEnabled && MenuEnabled->MenuOpened);
    if (!Icon || !WeaponController) return;
    WeaponIconColor tint;
    Icon->SetColor(FindWeaponIconColor(WeaponController->CurrentWeapon.Weapon.Name, tint) ? tint.Color_
                                                                                          : DefaultColor);
}

}  // namespace vantrel
