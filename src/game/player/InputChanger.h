#pragma once
// The key page: one row per game action, whose key button waits for the next key and binds it.
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Translator;
class Label;
class Panel;
class Transform;
class RectTransform;
class SaveController;
class InputChanger;
struct InputList;

/// The profile's bindings seen from the page and the input facade: action name to bound key, and
/// default key to action name.
namespace KeyBindings {
/// Binds the action to the key.
void AddKey(InputList& list, const std::string& action, Key key);
/// Records the action as the one whose default key is given, and returns its binding; an action
/// without one is bound to its default key first.
Key GetifHas(InputList& list, const std::string& action, Key defaultKey);
/// The key bound to the action whose default is the given key; the key itself when either lookup fails.
Key Bound(const InputList& list, Key defaultKey);
}  // namespace KeyBindings

/// One row of the page's action table.
struct KeyLister {
    std::string NameLocal;
    Ref<Translator> Name;
    Key DefaultKey = Key::None;
    Key UseKey = Key::None;
    /// A label-only row, without a key button.
    bool JustName = false;
};

/// One row of the key page; the template's copy is made once per action.
class InputHelper : public Component {
public:
    static void Describe(Type<InputHelper>& type);

    /// The row's key button: starts or cancels the wait for a key.
    void StartChange();
    /// Toggles the waiting tint: red when set, white when clear.
    void SetKeyChange();

    Ref<Label> Name;
    Ref<Label> Key;
    Ref<SceneObject> KeyShow;
    Ref<Panel> KeyChange;
    bool LastKeyChange = false;
    Ref<InputChanger> Changer;
    Ref<SceneObject> All;
    int ID = 0;
    Ref<Translator> myTranslator;
    std::string LastText;

private:
    void OnUpdate() override;
};

/// Builds the key page from the action table and binds the key pressed while a row waits.
class InputChanger : public Component {
public:
    static void Describe(Type<InputChanger>& type);
    InputChanger();

    /// Starts the wait on row `id`; while one waits, ends it and restores row `id`'s key text.
    void StartChange(int id);

    std::vector<KeyLister> Keys;
    Ref<InputHelper> Helper;
    Ref<Transform> ChildHere;
    Ref<RectTransform> rect;
    /// Its height sets the row height.
    Ref<RectTransform> Element;
    Ref<SaveController> save;
    std::vector<Ref<InputHelper>> helpers;
    bool KeyChangeNow = false;
    int KeyID = 0;
    /// Every key code in ascending order.
    std::vector<vantrel::Key> KeyCodes;

private:
    void OnStart() override;
    void OnUpdate() override;
    InputHelper* Row(int id) const;
};

}  // namespace vantrel
