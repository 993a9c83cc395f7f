#pragma once
// The video tab: anisotropic filtering, antialiasing, shadows, screen-space shadows, vertical sync,
// screen mode and resolution. The controller loads and applies them at start, applies whole presets,
// and keeps a global change only when the player confirms it within 15 seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class SceneObject;
class Dropdown;
class Toggle;
class Label;
class Panel;
class Settings_Video_Main;

/// A text in the game's languages, in the translator's language order (English first).
std::string LocalText(const std::vector<std::string>& texts);

/// The base of every video option.
class Settings_Video_WorkBase : public Component {
public:
    static void Describe(Type<Settings_Video_WorkBase>& type);
    bool IsGlobalSetting = false;
    bool hasChanges = false;
    Ref<Settings_Video_Main> Main;

    virtual void DoAwake() {}
    virtual void PrepareSetting() {}
    virtual void LoadFromSave() {}
    virtual void ReturnSetting() {}
    virtual void SetAutomatic() {}
    virtual void SetToPreset(int) { PrepareSetting(); }
    /// True when the change needs the keep-or-revert prompt.
    virtual bool ApplySetting() { return hasChanges && IsGlobalSetting; }
    virtual void SaveAllSetting();
    /// The change handler of the option's control.
    void MarkChanged();
};

/// One step of a list option's table.
struct VideoEntry {
    static const std::vector<RecordMember<VideoEntry>>& Members();
    std::vector<std::string> Name;
    /// Anisotropic mode (0 off, 1 per texture, 2 forced) or multisample count.
    int32_t Value = 0;
    /// Shadow steps only.
    float Distance = 40;
    int32_t Resolution = 1024;
    int32_t Quality = 2;  ///< 0 none, 1 hard only, 2 all
    int32_t Cascades = 1;
};

/// The steps one platform offers.
struct VideoPack {
    static const std::vector<RecordMember<VideoPack>>& Members();
    int32_t Platform = 1;
    std::vector<VideoEntry> Containers;
};

template <>
struct FieldTraits<VideoEntry> : RecordTraits<VideoEntry> {};
template <>
struct FieldTraits<VideoPack> : RecordTraits<VideoPack> {};

/// A dropdown over a per-platform table, stored by index under `Key`.
class Settings_Video_ListOption : public Settings_Video_WorkBase {
public:
    static void Describe(Type<Settings_Video_ListOption>& type);
    Ref<Dropdown> Drop;
    std::vector<VideoPack> QualityContainer;
    int32_t SavedID = 0;
    int32_t id = -1;

    const std::vector<VideoEntry>& Entries();
    int currentID() const;
    int ActiveID() const { return currentID(); }
    void DoAwake() override;
    void LoadFromSave() override;
    void ReturnSetting() override;
    void SetToPreset(int p) override;
    bool ApplySetting() override;
    void SaveAllSetting() override;

protected:
    virtual const char* Key() const = 0;
    virtual void Apply(const VideoEntry& entry) = 0;
    void Show(int index);
};

/// Anisotropic filtering.
class Settings_Video_AnisotropicTextures : public Settings_Video_ListOption {
public:
    static void Describe(Type<Settings_Video_AnisotropicTextures>& type);

protected:
    const char* Key() const override { return "Anisotropic"; }
    void Apply(const VideoEntry& entry) override;
};

/// Antialiasing samples; the window takes them when it next opens.
class Settings_Video_Antialiasing : public Settings_Video_ListOption {
public:
    static void Describe(Type<Settings_Video_Antialiasing>& type);

protected:
    const char* Key() const override { return "Antialiasing"; }
    void Apply(const VideoEntry& entry) override;
};

/// Shadow mode, resolution, distance and cascades.
class Settings_Video_ShadowQuality : public Settings_Video_ListOption {
public:
    static void Describe(Type<Settings_Video_ShadowQuality>& type);
    void SetToPreset(int p) override;

protected:
    const char* Key() const override { return "ShadowQuality"; }
    void Apply(const VideoEntry& entry) override;
};

/// A toggle stored as a boolean under `Key`.
class Settings_Video_ToggleOption : public Settings_Video_WorkBase {
public:
    static void Describe(Type<Settings_Video_ToggleOption>& type);
    Ref<Toggle> toggle;
    bool SavedState = false;

    bool currentState() const;
    void DoAwake() override;
    void LoadFromSave() override;
    void ReturnSetting() override;
    bool ApplySetting() override;
    void SaveAllSetting() override;

protected:
    virtual const char* Key() const = 0;
    virtual bool Default() const = 0;
    virtual void Apply(bool on) = 0;
    void Show(bool on);
};

/// Screen-space shadows: stored only.
class Settings_Video_ScreenSpaceShadows : public Settings_Video_ToggleOption {
public:
    static void Describe(Type<Settings_Video_ScreenSpaceShadows>& type);
    void SetToPreset(int p) override;

protected:
    const char* Key() const override { return "ScreenSpaceShadows"; }
    bool Default() const override { return true; }
    void Apply(bool) override {}
};

/// Vertical sync.
class Settings_Video_VSync : public Settings_Video_ToggleOption {
public:
    static void Describe(Type<Settings_Video_VSync>& type);
    void SetToPreset(int p) override;

protected:
    const char* Key() const override { return "VSync"; }
    bool Default() const override { return false; }
    void Apply(bool on) override;
};

/// Fullscreen or windowed: stored for the next start.
class Settings_Video_ScreenMode : public Settings_Video_WorkBase {
public:
    static void Describe(Type<Settings_Video_ScreenMode>& type);
    bool currentState = true;
    bool SavedState = true;
    void SetNewSetting(bool how);
    void LoadFromSave() override;
    void ReturnSetting() override;
    void SetToPreset(int p) override;
    void SaveAllSetting() override;
};

/// One resolution of the list.
struct ScreenResolution {
    static const std::vector<RecordMember<ScreenResolution>>& Members();
    int32_t width = 1280, height = 720, refreshRate = 60;
};

template <>
struct FieldTraits<ScreenResolution> : RecordTraits<ScreenResolution> {};

/// The resolution: stored for the next start, and only once one was chosen.
class Settings_Video_ScreenResolution : public Settings_Video_WorkBase {
public:
    static void Describe(Type<Settings_Video_ScreenResolution>& type);
    Ref<Dropdown> Drop;
    std::vector<ScreenResolution> ResolutionList;
    int32_t SavedID = -1;
    int32_t width = 0, height = 0, hz = 0;
    /// The values stored when the option loaded; a revert returns to them.
    int32_t loadedWidth = 0, loadedHeight = 0, loadedHz = 0;

    void SetNewSetting(int index);
    void DoAwake() override;
    void LoadFromSave() override;
    void ReturnSetting() override;
    void SetToPreset(int p) override;
    bool ApplySetting() override { return false; }
    void SaveAllSetting() override;
};

/// The video tab's controller.
class Settings_Video_Main : public Component {
public:
    static void Describe(Type<Settings_Video_Main>& type);
    std::vector<Ref<Settings_Video_WorkBase>> AllSettings;
    Ref<Dropdown> PresetDrop;
    std::vector<std::vector<std::string>> PresetNames;
    int32_t LockedPreset = 0;
    Ref<SceneObject> ReturnToLastSetting;
    bool returnToLastActive = false, HasLastSettings = false, hasAnyChanges = false, Awaked = false;

    /// Runs once; the menu start calls it too.
    void Wake();
    void ApplyPreset(int id);
    void ShowReturnMessage();
    void DoReturnSettings();
    void DoCloseReturnSettings();
    void LoadSettingsFromSave();
    void PrepareSettings();
    bool DoApplySettings();
    void DoSaveSettings();

private:
    void OnAwake() override { Wake(); }
};

/// The prompt's countdown.
class Settings_Video_ResetTimer : public Component {
public:
    static void Describe(Type<Settings_Video_ResetTimer>& type);
    Ref<Label> Text;
    float timeBeforeReset = 15;

private:
    void OnEnable() override;
    void Tick();
};

/// One screen-mode button, lit while its mode is chosen.
class Settings_Video_ShowScreenMode : public Component {
public:
    static void Describe(Type<Settings_Video_ShowScreenMode>& type);
    Ref<Panel> Image;
    Ref<Label> MyText;
    Color Normal{0.13f, 0.15f, 0.2f, 0.92f}, Hightlight{1, 0.58f, 0.16f, 1};
    bool MyActive = true;
    bool Last = false;
    Ref<Settings_Video_ScreenMode> Main;
    void Choose();

private:
    void OnStart() override;
    void OnUpdate() override;
    bool first_ = true;
};

/// The graphics memory bar.
class Settings_Video_VRAM_Info : public Component {
public:
    static void Describe(Type<Settings_Video_VRAM_Info>& type);
    Ref<Panel> Fill;
    Ref<Label> Info;
    int64_t AddMemory = 0;
    /// Graphics memory of the device in MB.
    int32_t DeviceMemory = 1024;
    void Refresh();
    void OnEnabled() { Refresh(); }

private:
    void OnEnable() override { Refresh(); }
};

}  // namespace vantrel
