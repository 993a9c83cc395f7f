/*
 * Connects the controls of the settings screen to the values behind them, which live in the
 * preferences, the live save data, GolfSettings or Virtual. Changes are written back straight from
 * the control's change event; there is no separate apply step. Sliders, toggles and the dropdown
 * are loaded with the WithoutNotify setters, so that filling a control does not count as a change
 * by the player. Volume and frame-rate limit also take effect at once.
 */
#include "game/menu/appearance/settings/SettingsWidgets.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/MonoExtensions.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/golf/GolfSettings.h"

namespace vantrel {

// Each widget subscribes once, when it wakes, and reloads its value whenever its control shows.

void ChangeSensetivity::Describe(Type<ChangeSensetivity>& type) {
    type.Field("MySlider", &ChangeSensetivity::MySlider).Required();
    type.Field("MySensName", &ChangeSensetivity::MySensName);
}
void ChangeSensetivity::OnAwake() {
    if (MySlider) MySlider->OnValueChanged.Add(this, &ChangeSensetivity::SensChanged);
}
// MySensName is the preference key, so one class can serve several sliders. A key with no stored
// value loads as 1.
void ChangeSensetivity::OnEnable() {
    if (MySlider) MySlider->SetValueWithoutNotify(Preferences::GetFloat(MySensName, 1));
}
void ChangeSensetivity::SensChanged(float value) {
    Preferences::SetFloat(MySensName, value);
}

void ChangeShaderLOD::Describe(Type<ChangeShaderLOD>& type) {
    type.Field("MySlider", &ChangeShaderLOD::MySlider).Required();
    type.Field("MySensName", &ChangeShaderLOD::MySensName);
}
void ChangeShaderLOD::OnAwake() {
    if (MySlider) MySlider->OnValueChanged.Add(this, &ChangeShaderLOD::SensChanged);
}
void ChangeShaderLOD::OnEnable() {
    if (MySlider)
        MySlider->SetValueWithoutNotify(static_cast<float>(StepOf(Preferences::GetInt(MySensName, 0))));
}
void ChangeShaderLOD::SensChanged(float value) {
    Preferences::SetInt(MySensName, StoredOf(value));
}

void Settings_Sound::Describe(Type<Settings_Sound>& type) {
    type.Field("MySlider", &Settings_Sound::MySlider).Required();
}
void Settings_Sound::OnAwake() {
    if (MySlider) MySlider->OnValueChanged.Add(this, &Settings_Sound::SensChanged);
}
void Settings_Sound::OnEnable() {
    // Reads the volume in force and not the stored preference, so the slider matches what is
    // heard.
    if (MySlider) MySlider->SetValueWithoutNotify(AudioListener::Volume());
}
void Settings_Sound::SensChanged(float value) {
    AudioListener::SetVolume(value);
    Preferences::SetFloat("AudioVolume", value);
}

void MaxFramerate::Describe(Type<MaxFramerate>& type) {
    type.Field("Image", &MaxFramerate::Image);
    type.Field("myValue", &MaxFramerate::myValue);
    type.Field("AndZero", &MaxFramerate::AndZero);
    type.Field("Normal", &MaxFramerate::Normal);
    type.Field("Hightlight", &MaxFramerate::Hightlight);
    type.Action("SetFramerate", &MaxFramerate::SetFramerate);
    type.Action("Choose", &MaxFramerate::Choose);
}
// Every button with this component applies the stored limit when it wakes, using 130 if none is
// stored. They all read the same key, so the order in which they wake does not matter.
void MaxFramerate::OnAwake() {
    Time::SetTargetFrameRate(Preferences::GetInt("MaxFPS", 130));
}
void MaxFramerate::SetFramerate(int howMuch) {
    Time::SetTargetFrameRate(howMuch);
    Preferences::SetInt("MaxFPS", howMuch);
}
// Each button compares itself with the current target, so choosing one unlights the others without
// any link between them. With AndZero set, a button also lights while the target is 0.
void MaxFramerate::OnUpdate() {
    if (!Image) return;
    const int target = Time::TargetFrameRate();
    const bool lit = target == myValue || (target == 0 && AndZero);
    const Color want = lit ? Hightlight : Normal;
    if (Image->GetColor() != want) Image->SetColor(want);
}

void Settings_ShowBool::Describe(Type<Settings_ShowBool>& type) {
    type.Field("toggle", &Settings_ShowBool::toggle).Required();
    type.Field("Variable", &Settings_ShowBool::Variable).Required();
    type.Field("DefaultValue", &Settings_ShowBool::DefaultValue);
}
void Settings_ShowBool::OnAwake() {
    if (toggle) toggle->OnValueChanged.Add(this, &Settings_ShowBool::Seted);
}
void Settings_ShowBool::OnEnable() {
    // DefaultValue is only shown here; nothing is stored under Variable until the player flips the
    // toggle.
    if (toggle) toggle->SetIsOnWithoutNotify(MonoExtensions::GetBool(Variable, DefaultValue));
}
void Settings_ShowBool::Seted(bool value) {
    MonoExtensions::SetBool(Variable, value);
}

void Settings_ShowBlood::Describe(Type<Settings_ShowBlood>& type) {
    type.Field("toggle", &Settings_ShowBlood::toggle).Required();
}
void Settings_ShowBlood::OnAwake() {
    if (toggle) toggle->OnValueChanged.Add(this, &Settings_ShowBlood::Seted);
}
// Without live save data the toggle keeps its state, and Seted drops the change.
void Settings_ShowBlood::OnEnable() {
    if (SaveData* data = SaveData::Live(); data && toggle) toggle->SetIsOnWithoutNotify(data->BloodEnabled);
}
void Settings_ShowBlood::Seted(bool value) {
    if (SaveData* data = SaveData::Live()) data->BloodEnabled = value;
}

void Settings_Gameplay_VoiceChat::Describe(Type<Settings_Gameplay_VoiceChat>& type) {
    type.Field("toggle", &Settings_Gameplay_VoiceChat::toggle).Required();
}
// Loads once, at waking, and not each time the control shows. The toggle is on when voice is
// disabled.
void Settings_Gameplay_VoiceChat::OnAwake() {
    if (!toggle) return;
    if (SaveData* data = SaveData::Live()) toggle->SetIsOnWithoutNotify(data->VoiceDisabled);
    toggle->OnValueChanged.Add(this, &Settings_Gameplay_VoiceChat::StateChanged);
}
// Reports the toggle and not the save data, so true means voice is disabled. A missing toggle
// gives false.
bool Settings_Gameplay_VoiceChat::currentState() const {
    return toggle && toggle->IsOn();
}
void Settings_Gameplay_VoiceChat::StateChanged(bool value) {
    if (SaveData* data = SaveData::Live()) data->VoiceDisabled = value;
}

void Settings_Golf_ForceLineDirection::Describe(Type<Settings_Golf_ForceLineDirection>& type) {
    type.Field("Drop", &Settings_Golf_ForceLineDirection::Drop).Required();
    type.Field("Directions", &Settings_Golf_ForceLineDirection::Directions);
    type.State("Selected", &Settings_Golf_ForceLineDirection::Selected);
}
void Settings_Golf_ForceLineType::Describe(Type<Settings_Golf_ForceLineType>& type) {
    type.Base<Settings_Golf_ForceLineDirection>();
}
void Settings_Golf_ForceLineDirection::OnAwake() {
    // filled_ keeps a second call from subscribing the handler twice.
    if (!Drop || filled_) return;
    filled_ = true;
    std::vector<std::string> options;
    // An unassigned entry still adds an empty option, because the option's index is the stored id
    // and skipping one would shift those after it.
    for (auto& t : Directions) options.push_back(t ? t->LastText() : std::string());
    Drop->SetOptions(std::move(options));
    // Read after the options are set, since the value is an index into them.
    Selected = Stored();
    Drop->SetValueWithoutNotify(Selected);
    Drop->OnValueChanged.Add(this, &Settings_Golf_ForceLineDirection::Changed);
}
void Settings_Golf_ForceLineDirection::Changed(int id) {
    // Choosing the entry already selected writes nothing.
    if (id == Selected) return;
    Selected = id;
    Store(id);
}
// This class holds the ForceLineType setting, while Settings_Golf_ForceLineType below holds
// LineEnableType. Ids are cast straight to the enum, so Directions must follow the order of its
// values.
int Settings_Golf_ForceLineDirection::Stored() const {
    return static_cast<int>(GolfSettings::ForceLineType());
}
void Settings_Golf_ForceLineDirection::Store(int id) {
    GolfSettings::SetForceLineType(static_cast<Golf_ForceLineType>(id));
}
int Settings_Golf_ForceLineType::Stored() const {
    return static_cast<int>(GolfSettings::LineEnableType());
}
void Settings_Golf_ForceLineType::Store(int id) {
    GolfSettings::SetLineEnableType(static_cast<Golf_ForceLineEnableType>(id));
}

void ChangePlayerName::Describe(Type<ChangePlayerName>& type) {
    type.Field("NameField", &ChangePlayerName::NameField).Required();
}
void ChangePlayerName::OnStart() {
    if (!NameField) return;
    // Filled before subscribing, so the initial text is not sent back as a new name.
    NameField->SetText(Virtual::GetMyName());
    NameField->OnValueChanged.Add(this, &ChangePlayerName::NameChanged);
}
// Runs on each change of the field's value, so partly typed names are passed on too.
void ChangePlayerName::NameChanged(const std::string& newNick) {
    Virtual::SetMyName(newNick);
}

}  // namespace vantrel
