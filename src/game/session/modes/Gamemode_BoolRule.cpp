/*
 * Connects the widgets of the room-creation page to its settings. On waking, each rule finds its
 * ServerCreator, subscribes to its toggle or slider and pushes the current value through
 * ChangeValue, so the setting is written even if the player never touches the widget. Later
 * changes take the same path, and values are stored as text under Key.
 */
#include "game/session/modes/Gamemode_BoolRule.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeImpl.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/menu/lobby/ServerCreator.h"

namespace vantrel {

void Gamemode_BoolRule::Describe(Type<Gamemode_BoolRule>& type) {
    type.Field("Key", &Gamemode_BoolRule::Key);
    type.Field("MyToggle", &Gamemode_BoolRule::MyToggle);
    type.Field("Creator", &Gamemode_BoolRule::Creator);
    type.Action("ChangeValue", &Gamemode_BoolRule::ChangeValue);
}

void Gamemode_BoolRule::OnAwake() {
    // Placed inside the room-creation page, the rule finds the page itself when not told.
    if (!Creator) Creator = Owner().GetComponentInParent<ServerCreator>();
    if (Toggle* toggle = MyToggle.Get()) {
        toggle->OnValueChanged.Add(this, &Gamemode_BoolRule::ChangeValue);
        // Creator has to be resolved before this first push, because ChangeValue drops the value
        // when there is none.
        ChangeValue(toggle->IsOn());
    }
}

void Gamemode_BoolRule::ChangeValue(bool v) {
    if (ServerCreator* creator = Creator.Get()) creator->SetServerSetting(Key, v ? "True" : "False");
}

void Gamemode_IntRule::Describe(Type<Gamemode_IntRule>& type) {
    type.Field("Key", &Gamemode_IntRule::Key);
    type.Field("MySlider", &Gamemode_IntRule::MySlider);
    type.Field("Creator", &Gamemode_IntRule::Creator);
    type.Field("isInt", &Gamemode_IntRule::isInt);
    type.Field("ShowText", &Gamemode_IntRule::ShowText);
    type.Action("ChangeValue", &Gamemode_IntRule::ChangeValue);
}

std::string Gamemode_IntRule::ValueText(float v, bool isInt) {
    // Truncation goes toward zero and does not round: 3.9 gives "3" and -3.9 gives "-3".
    if (isInt) return std::to_string(static_cast<int64_t>(std::trunc(v)));
    return FieldTraits<float>::ToJson(v);
}

void Gamemode_IntRule::OnAwake() {
    if (!Creator) Creator = Owner().GetComponentInParent<ServerCreator>();
    if (Slider* slider = MySlider.Get()) {
        slider->OnValueChanged.Add(this, &Gamemode_IntRule::ChangeValue);
        ChangeValue(slider->Value());
    }
}

void Gamemode_IntRule::ChangeValue(float v) {
    const std::string text = ValueText(v, isInt);
    if (ServerCreator* creator = Creator.Get()) creator->SetServerSetting(Key, text);
    // The label gets the same text as the setting, so both show the truncated value, and it
    // updates even without a creator.
    if (Label* label = ShowText.Get()) label->SetText(text);
}

void Sandbox_PVP_Rule::Describe(Type<Sandbox_PVP_Rule>& type) {
    type.Field("PVPToggle", &Sandbox_PVP_Rule::PVPToggle);
}

}  // namespace vantrel
