#pragma once
// The small widgets of the settings screen, each bound to one stored setting: they load when their
// control shows and write on every change.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Slider;
class Toggle;
class Dropdown;
class InputField;
class Panel;
class Translator;

/// A look-sensitivity slider over the float under MySensName (default 1).
class ChangeSensetivity : public Component {
public:
    static void Describe(Type<ChangeSensetivity>& type);
    Ref<Slider> MySlider;
    std::string MySensName = "Sensitivity X";
    void SensChanged(float value);

private:
    void OnAwake() override;
    void OnEnable() override;
};

/// The shader-detail slider: step k stores k * 150 under "ShaderLOD".
class ChangeShaderLOD : public Component {
public:
    static void Describe(Type<ChangeShaderLOD>& type);
    Ref<Slider> MySlider;
    std::string MySensName = "ShaderLOD";
    void SensChanged(float value);
    static int StepOf(int stored) { return stored / 150; }
    static int StoredOf(float step) { return static_cast<int>(step) * 150; }

private:
    void OnAwake() override;
    void OnEnable() override;
};

/// The master volume: applied at once and stored as "AudioVolume".
class Settings_Sound : public Component {
public:
    static void Describe(Type<Settings_Sound>& type);
    Ref<Slider> MySlider;
    void SensChanged(float value);

private:
    void OnAwake() override;
    void OnEnable() override;
};

/// One frame-rate cap button; lit while the target rate is its value (or 0 with AndZero).
class MaxFramerate : public Component {
public:
    static void Describe(Type<MaxFramerate>& type);
    Ref<Panel> Image;
    int myValue = 130;
    bool AndZero = false;
    Color Normal{0.13f, 0.15f, 0.2f, 0.92f}, Hightlight{1, 0.58f, 0.16f, 1};
    void SetFramerate(int howMuch);
    void Choose() { SetFramerate(myValue); }

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// A toggle over any stored boolean; DefaultValue must equal its reader's default.
class Settings_ShowBool : public Component {
public:
    static void Describe(Type<Settings_ShowBool>& type);
    Ref<Toggle> toggle;
    std::string Variable;
    bool DefaultValue = true;
    void Seted(bool value);

private:
    void OnAwake() override;
    void OnEnable() override;
};

/// The profile's blood flag.
class Settings_ShowBlood : public Component {
public:
    static void Describe(Type<Settings_ShowBlood>& type);
    Ref<Toggle> toggle;
    void Seted(bool value);

private:
    void OnAwake() override;
    void OnEnable() override;
};

/// The profile's voice-chat switch; on means voice chat is off.
class Settings_Gameplay_VoiceChat : public Component {
public:
    static void Describe(Type<Settings_Gameplay_VoiceChat>& type);
    Ref<Toggle> toggle;
    void StateChanged(bool value);
    bool currentState() const;

private:
    void OnAwake() override;
};

/// A golf aim-line dropdown; the choice is the golf settings' to keep.
class Settings_Golf_ForceLineDirection : public Component {
public:
    static void Describe(Type<Settings_Golf_ForceLineDirection>& type);
    Ref<Dropdown> Drop;
    std::vector<Ref<Translator>> Directions;
    void Changed(int id);
    int Selected = 0;

protected:
    /// The golf setting this dropdown shows, and the write of a choice.
    virtual int Stored() const;
    virtual void Store(int id);

private:
    void OnAwake() override;
    bool filled_ = false;
};

/// The golf aim-line display mode dropdown.
class Settings_Golf_ForceLineType : public Settings_Golf_ForceLineDirection {
public:
    static void Describe(Type<Settings_Golf_ForceLineType>& type);

protected:
    int Stored() const override;
    void Store(int id) override;
};

/// The player name field: every edit is the new name, at once and unchecked.
class ChangePlayerName : public Component {
public:
    static void Describe(Type<ChangePlayerName>& type);
    Ref<InputField> NameField;
    void NameChanged(const std::string& newNick);

private:
    void OnStart() override;
};

}  // namespace vantrel
