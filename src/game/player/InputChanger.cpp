/*
 * Builds the key page and keeps the profile's key bindings. InputSaved maps an action to its key
 * code and DefaultKeys maps a default key back to its action; GetifHas fills both when the page
 * starts, and Bound follows them in turn. A row's button passes its ID to
 * InputChanger::StartChange, which sets KeyChangeNow, and OnUpdate then takes the next key pressed
 * and stores it through AddKey.
 */
#include "game/player/InputChanger.h"

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveController.h"
#include "game/core/SaveData.h"
#include "game/core/Translator.h"
#include "game/player/RecordFields.h"

namespace vantrel {

template <>
struct FieldTraits<KeyLister> : LinkedRecordTraits<KeyLister> {};

template <>
std::vector<RecordMember<KeyLister>> LinkedRecordTraits<KeyLister>::Members() {
    return {Member("NameLocal", &KeyLister::NameLocal), Member("Name", &KeyLister::Name),
            Member("DefaultKey", &KeyLister::DefaultKey), Member("UseKey", &KeyLister::UseKey),
            Member("JustName", &KeyLister::JustName)};
}
// Name is the record's one reference to another component; the other members are plain values that
// need no remapping.
template <>
void LinkedRecordTraits<KeyLister>::Remap(const KeyLister& src, KeyLister& dst, const CopyContext& ctx) {
    CopyField(src.Name, dst.Name, ctx);
}

// Bindings -------------------------------------------------------------------------------------------

namespace KeyBindings {

// Replaces the action's earlier key. Other actions are not checked, so two of them may share a
// key.
void AddKey(InputList& list, const std::string& action, Key key) {
    list.InputSaved[action] = static_cast<int32_t>(key);
}

// DefaultKeys holds one action per key, so of two actions with the same default the later call
// wins. try_emplace leaves a saved binding untouched and adds the default only for a new action.
Key GetifHas(InputList& list, const std::string& action, Key defaultKey) {
    list.DefaultKeys[static_cast<int32_t>(defaultKey)] = action;
    const auto [it, added] = list.InputSaved.try_emplace(action, static_cast<int32_t>(defaultKey));
    return static_cast<Key>(it->second);
}

// If an action "Jump" has default Space and was rebound to F, Space leads to "Jump" and "Jump" to
// F, so asking for Space returns F. A key that is no action's default comes back unchanged.
Key Bound(const InputList& list, Key defaultKey) {
    const auto action = list.DefaultKeys.find(static_cast<int32_t>(defaultKey));
    if (action == list.DefaultKeys.end()) return defaultKey;
    const auto bound = list.InputSaved.find(action->second);
    if (bound == list.InputSaved.end()) return defaultKey;
    // A saved code outside the key table (a damaged profile) binds nothing.
    if (bound->second <= 0 || bound->second >= static_cast<int32_t>(Key::Count)) return defaultKey;
    return static_cast<Key>(bound->second);
}

}  // namespace KeyBindings

// One row ------------------------------------------------------------------------------------------

void InputHelper::Describe(Type<InputHelper>& type) {
    type.Field("Name", &InputHelper::Name).Required();
    type.Field("Key", &InputHelper::Key).Required();
    type.Field("KeyShow", &InputHelper::KeyShow).Required();
    type.Field("KeyChange", &InputHelper::KeyChange).Required();
    type.Field("Changer", &InputHelper::Changer).Required();
    type.Field("All", &InputHelper::All).Required();
    type.State("LastKeyChange", &InputHelper::LastKeyChange);
    type.State("ID", &InputHelper::ID);
    type.State("myTranslator", &InputHelper::myTranslator);
    type.State("LastText", &InputHelper::LastText);
    type.Action("StartChange", &InputHelper::StartChange);
}

void InputHelper::StartChange() {
    if (Changer) Changer->StartChange(ID);
}

// This is a toggle, so the call that starts a wait needs exactly one matching call on the same row
// when the wait ends.
void InputHelper::SetKeyChange() {
    LastKeyChange = !LastKeyChange;
    if (KeyChange) KeyChange->SetColor(LastKeyChange ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1});
}

void InputHelper::OnUpdate() {
    // The label follows a change of language.
    if (!myTranslator) return;
    const std::string& text = myTranslator->LastText();
    if (text == LastText) return;
    LastText = text;
    if (Name) Name->SetText(text);
}

// The page -----------------------------------------------------------------------------------------

void InputChanger::Describe(Type<InputChanger>& type) {
    type.Field("Keys", &InputChanger::Keys);
    type.Field("Helper", &InputChanger::Helper).Required();
    type.Field("ChildHere", &InputChanger::ChildHere).Required();
    type.Field("rect", &InputChanger::rect).Required();
    type.Field("Element", &InputChanger::Element).Required();
    type.State("KeyChangeNow", &InputChanger::KeyChangeNow);
    type.State("KeyID", &InputChanger::KeyID);
    type.State("helpers", &InputChanger::helpers);
    type.Action("StartChange", &InputChanger::StartChange);
}

InputChanger::InputChanger() {
    // Code 0 is left out, just as Bound refuses it as a binding.
    for (int code = 1; code < static_cast<int>(vantrel::Key::Count); ++code)
        KeyCodes.push_back(static_cast<vantrel::Key>(code));
}

InputHelper* InputChanger::Row(int id) const {
    if (id < 0 || id >= static_cast<int>(helpers.size())) return nullptr;
    return helpers[static_cast<size_t>(id)].Get();
}

void InputChanger::OnStart() {
    save = SaveController::instance;
    if (!save) {
        Log::Error("InputChanger: no save controller, the key page stays empty");
        return;
    }
    InputList& bindings = save->Data.Input;
    // Label-only rows are skipped, so they never enter the profile as actions.
    for (KeyLister& row : Keys)
        if (!row.JustName) row.UseKey = KeyBindings::GetifHas(bindings, row.NameLocal, row.DefaultKey);
    for (size_t i = 0; i < Keys.size(); ++i) {
        const KeyLister& row = Keys[i];
        // The template's labels are filled before the copy is taken, so the copy starts with this
        // row's texts.
        if (Helper->Key) Helper->Key->SetText(std::string(KeyName(row.UseKey)));
        if (Helper->Name && row.Name) Helper->Name->SetText(row.Name->LastText());
        if (!Helper->All) continue;
        SceneObject& copy = Runtime::Get().Instantiate(*Helper->All, ChildHere.Get());
        Transform& t = copy.GetTransform();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation(Quaternion::Identity());
        t.SetLocalScale({1, 1, 1});
        copy.SetActive(true);
        InputHelper* helper = copy.GetComponent<InputHelper>();
        if (!helper) continue;
        // The row's button sends this index back, and it selects the entry in Keys.
        helper->ID = static_cast<int>(i);
        helper->myTranslator = row.Name;
        helpers.emplace_back(helper);
        if (helper->KeyShow) helper->KeyShow->SetActive(!row.JustName);
    }
    // A row takes a third of Element's height: with Element 150 high and 8 rows, the list becomes
    // 50 * 8 = 400 high.
    const float rowHeight = Element->SizeDelta().y / 3;
    rect->SetSizeDelta({0, rowHeight * static_cast<float>(Keys.size())});
}

// UseKey changes only once a key is pressed, so a second click on the waiting row can restore the
// old key's text from it.
void InputChanger::StartChange(int id) {
    InputHelper* row = Row(id);
    if (!row) return;
    if (!KeyChangeNow) {
        KeyChangeNow = true;
        KeyID = id;
        if (row->Key) row->Key->SetText("");
    } else {
        KeyChangeNow = false;
        if (row->Key) row->Key->SetText(std::string(KeyName(Keys[static_cast<size_t>(id)].UseKey)));
    }
    row->SetKeyChange();
}

void InputChanger::OnUpdate() {
    if (!KeyChangeNow || !Input::Get().AnyKeyDown()) return;
    vantrel::Key pressed = vantrel::Key::None;
    // KeyCodes ascends, so of several keys pressed in one frame the lowest code is bound.
    for (vantrel::Key code : KeyCodes)
        if (Input::Get().GetKeyDown(code)) {
            pressed = code;
            break;
        }
    // The press was none of the known keys; the wait goes on.
    if (pressed == vantrel::Key::None) return;
    InputHelper* row = Row(KeyID);
    if (!row || !save) {
        KeyChangeNow = false;
        return;
    }
    KeyLister& lister = Keys[static_cast<size_t>(KeyID)];
    lister.UseKey = pressed;
    if (row->Key) row->Key->SetText(std::string(KeyName(pressed)));
    row->SetKeyChange();
    // BoundKey in Mobile reads the same list, so the new key counts at once. DefaultKeys stays as
    // it is, because callers go on asking by the default key.
    KeyBindings::AddKey(save->Data.Input, lister.NameLocal, pressed);
    KeyChangeNow = false;
}

}  // namespace vantrel
