#pragma once
// The rule widgets of the room-creation page: each writes one room setting.
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

class Toggle;
class Slider;
class Label;
class ServerCreator;

/// A toggle that writes "True" or "False" under its key.
class Gamemode_BoolRule : public Component {
public:
    static void Describe(Type<Gamemode_BoolRule>& type);
    std::string Key;
    Ref<Toggle> MyToggle;
    Ref<ServerCreator> Creator;
    void ChangeValue(bool v);

private:
    void OnAwake() override;
};

/// A slider that writes its value, truncated to a whole number when isInt, under its key.
class Gamemode_IntRule : public Component {
public:
    static void Describe(Type<Gamemode_IntRule>& type);
    std::string Key;
    Ref<Slider> MySlider;
    Ref<ServerCreator> Creator;
    bool isInt = true;
    Ref<Label> ShowText;
    void ChangeValue(float v);
    /// The setting's text for a slider value.
    static std::string ValueText(float v, bool isInt);

private:
    void OnAwake() override;
};

/// The sandbox's damage toggle; no behaviour of its own.
class Sandbox_PVP_Rule : public Component {
public:
    static void Describe(Type<Sandbox_PVP_Rule>& type);
    Ref<Toggle> PVPToggle;
};

}  // namespace vantrel
