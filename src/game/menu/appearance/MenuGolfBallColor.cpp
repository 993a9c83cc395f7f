/*
 * Lets the player recolour the equipped golf ball part by part. UpdateWeapon spawns the ball and
 * finds its Golf_Ball_Info, whose slots set how many buttons UpdateColorSettings shows and which
 * default colours apply. Pressing a button changes Color_ID, and the picker's callback then writes
 * the new colour to the loadout, the button and the ball. Spawned_GolfInfo is the shared gate:
 * while it is null, no colour is read or stored. Dragging is separate and only changes two angles
 * that OnUpdate applies to the turntable.
 */
#include "game/menu/appearance/MenuGolfBallColor.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"
#include "game/core/SaveController.h"
#include "game/golf/ui/Golf_Ball_Info.h"
#include "game/menu/appearance/CosmeticSelectors.h"
#include "game/menu/appearance/MenuWeaponHelperBase.h"

namespace vantrel {

void GolfBallColor_Helper::Describe(Type<GolfBallColor_Helper>& type) {
    type.Field("All", &GolfBallColor_Helper::All);
    type.Field("ID_Text", &GolfBallColor_Helper::ID_Text);
    type.Field("Background", &GolfBallColor_Helper::Background);
    type.Field("MenuGolfBallColor", &GolfBallColor_Helper::MenuGolfBallColor);
    type.State("ID", &GolfBallColor_Helper::ID);
    type.Action("Select", &GolfBallColor_Helper::Select);
}

// The label counts from one while ID counts from zero: part 0 shows "1", yet Select still passes
// 0.
void GolfBallColor_Helper::Prepare(bool Enabled, int id, Color ActiveColor) {
    Prepare(Enabled);
    ID = id;
    if (ID_Text) ID_Text->SetText(std::to_string(id + 1));
    Prepare(ActiveColor);
}

// Relies on lastActive matching the real state of All. Code that switches All by other means must
// set lastActive too, as PrepareHelpers does, or the next call may wrongly return early.
void GolfBallColor_Helper::Prepare(bool Enabled) {
    if (Enabled == lastActive) return;
    lastActive = Enabled;
    if (All) All->SetActive(Enabled);
}

void GolfBallColor_Helper::Prepare(Color ActiveColor) {
    if (Background) Background->SetColor(ActiveColor);
}

void GolfBallColor_Helper::Select() {
    if (MenuGolfBallColor) MenuGolfBallColor->Select(ID);
}

void MenuGolfBallColor::Describe(Type<MenuGolfBallColor>& type) {
    type.Base<MenuBaseScript>();
    type.Field("GolfBalls", &MenuGolfBallColor::GolfBalls).Required();
    type.Field("Helper", &MenuGolfBallColor::Helper).Required();
    type.Field("Picker", &MenuGolfBallColor::Picker);
    type.Field("MainPicker", &MenuGolfBallColor::MainPicker);
    type.Field("Parrent", &MenuGolfBallColor::Parrent);
    type.Field("Ready", &MenuGolfBallColor::Ready).Required();
    type.Field("WeaponName", &MenuGolfBallColor::WeaponName);
    type.Field("RotateObject", &MenuGolfBallColor::RotateObject);
    type.Field("AttachObject", &MenuGolfBallColor::AttachObject);
    type.Field("Zero", &MenuGolfBallColor::Zero);
    type.Field("DragZone", &MenuGolfBallColor::DragZone);
    type.State("Color_ID", &MenuGolfBallColor::Color_ID);
    type.State("Spawned_GolfInfo", &MenuGolfBallColor::Spawned_GolfInfo);
    type.Action("Select", &MenuGolfBallColor::Select);
}

// Returns null for -1 or an index past the end. The result points into the selector's own list, so
// it should not be kept across changes to that list.
const MenuWeaponInfo* MenuGolfBallColor::CurrentWeapon() const {
    if (!GolfBalls) return nullptr;
    const auto& list = GolfBalls->WeaponList();
    if (currentItemID < 0 || currentItemID >= static_cast<int32_t>(list.size())) return nullptr;
    return &list[std::size_t(currentItemID)];
}

// The length of this result is the number of colourable parts; it is empty while no ball is
// spawned.
std::vector<Color> MenuGolfBallColor::Defaults() const {
    std::vector<Color> out;
    if (Golf_Ball_Info* info = Spawned_GolfInfo.Get())
        for (const GolfColorSlot& slot : info->Complects) out.push_back(slot.DefaultColor);
    return out;
}

// All or nothing: a stored list is used only if its length fits. With two stored texts and three
// parts, both are dropped and three default texts come back.
std::vector<std::string> MenuGolfBallColor::ColorTexts(const std::vector<std::string>& stored,
                                                       const std::vector<Color>& defaults) {
    if (stored.size() == defaults.size()) return stored;
    std::vector<std::string> out;
    for (const Color& c : defaults) out.push_back(MonoExtensions::ColorToHex(c));
    return out;
}

// Finds the equipped ball in the selector's catalogue. If it is not there, an index from an
// earlier visit stays, and only an index still at -1 becomes the first entry.
void MenuGolfBallColor::TheMenuOpened() {
    Color_ID = 0;
    if (GolfBalls && GolfBalls->Helper)
        if (auto item = GolfBalls->Helper->GetMyItem()) {
            const auto& list = GolfBalls->WeaponList();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].SaveName == item->ItemName) {
                    currentItemID = static_cast<int32_t>(i);
                    break;
                }
        }
    if (currentItemID < 0 && GolfBalls && !GolfBalls->WeaponList().empty()) currentItemID = 0;
    if (GolfBalls) GolfBalls->UpdateHasItems();
    UpdateWeapon();
}

void MenuGolfBallColor::TheMenuClosed() {
    // Picks go into the loadout as they are made; the whole save is written here, when the page
    // closes.
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    if (ActiveObject) Runtime::Get().Destroy(*ActiveObject);
    // Clearing both references makes a late picker callback return early instead of reaching the
    // destroyed ball.
    ActiveObject = nullptr;
    Spawned_GolfInfo = nullptr;
}

// Rebuilds the preview from nothing each time, so the old ball is destroyed even when the new
// entry turns out to have no object.
void MenuGolfBallColor::UpdateWeapon() {
    if (ActiveObject) Runtime::Get().Destroy(*ActiveObject);
    ActiveObject = nullptr;
    Spawned_GolfInfo = nullptr;
    const MenuWeaponInfo* entry = CurrentWeapon();
    if (entry && WeaponName) WeaponName->SetText(entry->ShowName);
    if (entry && entry->SaveName != "None" && GolfBalls)
        if (SceneObject* prototype = GolfBalls->GetObject(*entry)) {
            // RotateObject is the fallback parent, used when no AttachObject is assigned.
            Transform* parent = AttachObject ? AttachObject.Get() : RotateObject.Get();
            SceneObject& made = Runtime::Get().Instantiate(*prototype, parent);
            made.GetTransform().SetLocalPosition(Zero);
            made.GetTransform().SetLocalRotation(Quaternion::Euler(entry->LocalRotation));
            // The template may carry a physics body; making it kinematic keeps gravity and
            // collisions from moving the preview off its place.
            if (Rigidbody* body = made.GetComponent<Rigidbody>()) {
                body->SetKinematic(true);
                body->SetFreezeRotation(true);
            }
            ActiveObject = &made;
            Spawned_GolfInfo = made.GetComponentInChildren<Golf_Ball_Info>(true);
        }
    Golf_Ball_Info* info = Spawned_GolfInfo.Get();
    // Without ball info there are no parts to colour, so the picker and the existing buttons are
    // hidden and the colour step is skipped.
    if (!info) {
        if (MainPicker) MainPicker->SetActive(false);
        for (auto& h : Color_Helpers)
            if (h) h->Prepare(false);
        return;
    }
    if (MainPicker) MainPicker->SetActive(info->SupportColorize);
    if (info->SupportColorize) UpdateColorSettings();
}

// Brings buttons, ball and picker in line with the stored colours. The number of slots on the ball
// decides the count, not the length of the stored list.
void MenuGolfBallColor::UpdateColorSettings() {
    Golf_Ball_Info* info = Spawned_GolfInfo.Get();
    if (!info || !Helper) return;
    const std::vector<Color> defaults = Defaults();
    const auto n = static_cast<int>(defaults.size());
    auto item = Helper->GetMyItem();
    const std::vector<std::string> stored = item ? item->Data() : std::vector<std::string>{};
    // Writes one message per part, also when nothing was ever stored: a three-part ball with no
    // saved colours logs three errors and then uses its defaults.
    if (static_cast<int>(stored.size()) != n)
        for (int i = 0; i < n; ++i) Log::Error("Color not recognized {}", i);
    const std::vector<std::string> texts = ColorTexts(stored, defaults);
    // The pool only grows; buttons beyond the current count are hidden below and reused for a ball
    // with more parts.
    if (static_cast<int>(Color_Helpers.size()) < n)
        PrepareHelpers(n - static_cast<int>(Color_Helpers.size()));
    for (std::size_t i = static_cast<std::size_t>(n); i < Color_Helpers.size(); ++i)
        if (Color_Helpers[i]) Color_Helpers[i]->Prepare(false);
    for (int i = 0; i < n; ++i) {
        // Set before the parse, so a text that throws leaves the part in its default colour and
        // the loop goes on.
        Color c = defaults[std::size_t(i)];
        try {
            c = MonoExtensions::HexToColor(texts[std::size_t(i)], defaults[std::size_t(i)]);
        } catch (const std::exception&) {
        }
        if (Color_Helpers[std::size_t(i)]) Color_Helpers[std::size_t(i)]->Prepare(true, i, c);
        info->ChangeColor(i, c);
        // The picker shows one part at a time, so it takes only the colour of the selected one.
        if (i == Color_ID && Picker) Picker->SetColor(c);
    }
}

// Stores a pick by changing one text and writing the whole list back. It repaints only the
// affected button and part, without running UpdateColorSettings, so the picker is not set again
// from its own change.
void MenuGolfBallColor::CurrentColorChanged(Color c) {
    Golf_Ball_Info* info = Spawned_GolfInfo.Get();
    if (!Helper || !info) return;
    auto item = Helper->GetMyItem();
    // A stored list of the wrong length starts from the ball's own defaults, one text a part.
    std::vector<std::string> texts = ColorTexts(item ? item->Data() : std::vector<std::string>{}, Defaults());
    // Select takes any number, so this is where an index that does not fit the ball is dropped.
    if (Color_ID < 0 || Color_ID >= static_cast<int32_t>(texts.size())) return;
    std::string hex = MonoExtensions::ColorToHex(c);
    // The pick is kept without the hash sign, so "#FF8000" is stored as "FF8000". Other entries in
    // the list stay as they were.
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    texts[std::size_t(Color_ID)] = hex;
    Helper->SetCurrentItem("BallColor", texts);
    if (Color_ID < static_cast<int32_t>(Color_Helpers.size()) && Color_Helpers[std::size_t(Color_ID)])
        Color_Helpers[std::size_t(Color_ID)]->Prepare(c);
    info->ChangeColor(Color_ID, c);
}

void MenuGolfBallColor::Select(int id) {
    // Must come before the update, which compares each part with Color_ID to decide what the
    // picker shows.
    Color_ID = id;
    UpdateColorSettings();
}

void MenuGolfBallColor::PrepareHelpers(int howMuch) {
    if (!Ready) return;
    // Clones the root of the template button if one is assigned, otherwise the object that carries
    // the helper itself.
    const SceneObject& source = Ready->All ? *Ready->All : Ready->Owner();
    Transform* parent = Parrent ? Parrent.Get() : source.GetTransform().Parent();
    for (int i = 0; i < howMuch; ++i) {
        SceneObject& made = Runtime::Get().Instantiate(source, parent);
        made.SetActive(true);
        made.GetTransform().SetLocalRotation(Quaternion::Identity());
        made.GetTransform().SetLocalScale({1, 1, 1});
        GolfBallColor_Helper* helper = made.GetComponentInChildren<GolfBallColor_Helper>(true);
        // A clone without a helper cannot be driven as a button, so the loop ends here and the
        // pool stays shorter than asked.
        if (!helper) return;
        // Points the helper at its own clone, so hiding one button does not switch off the
        // template or another button.
        helper->All = &made;
        // Agrees with the SetActive(true) above; a false here would make the next Prepare(false)
        // return without hiding the button.
        helper->lastActive = true;
        helper->MenuGolfBallColor = this;
        Color_Helpers.emplace_back(helper);
    }
}

// Scales a drag by screen size so the turn does not depend on resolution. A movement of 16 on a
// screen 1920 wide gives 16 / 1920 * 12000 = 100.
void MenuGolfBallColor::SetMouse(Vector2 mouse) {
    const Vector2 screen = Input::Get().ScreenSize();
    // Guards the division; a screen without size leaves the angles unchanged.
    if (screen.x <= 0 || screen.y <= 0) return;
    Mouse = {mouse.x / screen.x * 12000, mouse.y / screen.y * 12000};
    WeaponRotationX += Mouse.x;
    // Tilt stops at 45 either way, while the sideways turn above adds up without limit.
    WeaponRotationY = std::clamp(WeaponRotationY + Mouse.y, -45.0f, 45.0f);
}

void MenuGolfBallColor::OnAwake() {
    if (Picker) Picker->OnColorChanged.Add(this, &MenuGolfBallColor::CurrentColorChanged);
    // The drag area is the selectors' too; each turns its own angles and only the open page shows them.
    if (DragZone) {
        // Uses the handler's second argument, the movement, and ignores the first.
        DragZone->OnDrag.Add([this](Vector2, Vector2 movement) { SetMouse(movement); });
        DragZone->OnEnd.Add([this](Vector2) { SetMouseZero(); });
    }
}

void MenuGolfBallColor::OnUpdate() {
    // The sideways drag total turns the object about its y axis, and the clamped vertical total
    // goes in as the third Euler angle, not the first.
    if (RotateObject) RotateObject->SetLocalRotation(Quaternion::Euler(0, WeaponRotationX, WeaponRotationY));
}

}  // namespace vantrel
