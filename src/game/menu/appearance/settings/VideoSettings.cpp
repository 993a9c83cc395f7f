/*
 * Moves each video choice between its control, the stored preferences and the renderer's quality
 * settings. The controller first lets its options fill their controls, then has them load. A
 * player's change only raises flags: ShowReturnMessage later applies the options and either saves
 * them at once or opens the prompt, whose timer runs DoReturnSettings. Presets skip the prompt and
 * queue an apply and a save per option. An option's saved value is its revert point and moves only
 * on load or save, so saving must come after the choice is final.
 */
#include "game/menu/appearance/settings/VideoSettings.h"

#include <algorithm>

#include "engine/content/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/MonoExtensions.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"

namespace vantrel {

// Takes the text at the game language's position in the translator's list. A missing or empty
// translation falls back to the first text: with language index 2 and only two texts, texts[0] is
// returned. An empty list gives an empty string.
std::string LocalText(const std::vector<std::string>& texts) {
    if (texts.empty()) return {};
    const std::vector<std::string>& langs = Translator::AllLangs();
    const auto it = std::find(langs.begin(), langs.end(), Translator::GameLang());
    const auto index = static_cast<std::size_t>(it - langs.begin());
    return index < texts.size() && !texts[index].empty() ? texts[index] : texts[0];
}

// Hands the task to the frame queue when there is one and otherwise runs it before returning.
// Callers must therefore work both ways: a task may run inside the caller's loop or after it has
// ended, so it should capture Refs and test them when it runs.
static void Queue(std::function<void()> task) {
    if (TaskOnFrame* queue = TaskOnFrame::instance.Get())
        queue->AddTask(std::move(task));
    else
        task();
}

void Settings_Video_WorkBase::Describe(Type<Settings_Video_WorkBase>& type) {
    type.Field("IsGlobalSetting", &Settings_Video_WorkBase::IsGlobalSetting);
    type.Field("Main", &Settings_Video_WorkBase::Main);
    type.State("hasChanges", &Settings_Video_WorkBase::hasChanges);
}

// Fallback for an option that has no save of its own. The list, toggle, screen mode and resolution
// options replace it without calling it, so their saves never open the prompt.
void Settings_Video_WorkBase::SaveAllSetting() {
    if (IsGlobalSetting && Main) Main->ShowReturnMessage();
}

// Raises two flags with different readers: the controller's lets ShowReturnMessage proceed at all,
// and the option's own decides, together with IsGlobalSetting, whether ApplySetting asks for the
// prompt.
void Settings_Video_WorkBase::MarkChanged() {
    if (Main) Main->hasAnyChanges = true;
    hasChanges = true;
}

const std::vector<RecordMember<VideoEntry>>& VideoEntry::Members() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<RecordMember<VideoEntry>> members = {
        Member("Name", &VideoEntry::Name),         Member("Value", &VideoEntry::Value),
        Member("Distance", &VideoEntry::Distance), Member("Resolution", &VideoEntry::Resolution),
        Member("Quality", &VideoEntry::Quality),   Member("Cascades", &VideoEntry::Cascades),
    };
    return members;
}

const std::vector<RecordMember<VideoPack>>& VideoPack::Members() {
    static const std::vector<RecordMember<VideoPack>> members = {
        Member("Platform", &VideoPack::Platform),
        Member("Containers", &VideoPack::Containers),
    };
    return members;
}

// List options ----------------------------------------------------------------------------------------

void Settings_Video_ListOption::Describe(Type<Settings_Video_ListOption>& type) {
    type.Base<Settings_Video_WorkBase>();
    type.Field("Drop", &Settings_Video_ListOption::Drop).Required();
    type.Field("QualityContainer", &Settings_Video_ListOption::QualityContainer);
    type.State("SavedID", &Settings_Video_ListOption::SavedID);
}
void Settings_Video_AnisotropicTextures::Describe(Type<Settings_Video_AnisotropicTextures>& type) {
    type.Base<Settings_Video_ListOption>();
}
void Settings_Video_Antialiasing::Describe(Type<Settings_Video_Antialiasing>& type) {
    type.Base<Settings_Video_ListOption>();
}
void Settings_Video_ShadowQuality::Describe(Type<Settings_Video_ShadowQuality>& type) {
    type.Base<Settings_Video_ListOption>();
}

// Picks the pack for the running platform once and remembers its index in id. With packs for
// platforms 1 and 4 on platform 4, id becomes 1; without a match it stays 0, the first pack. Later
// calls skip the search, so packs reordered after the first call are not matched again.
const std::vector<VideoEntry>& Settings_Video_ListOption::Entries() {
    static const std::vector<VideoEntry> none;
    if (QualityContainer.empty()) return none;
    if (id < 0) {
        id = 0;
        for (std::size_t i = 0; i < QualityContainer.size(); ++i)
            if (QualityContainer[i].Platform == static_cast<int32_t>(Virtual::Platform)) {
                id = static_cast<int32_t>(i);
                break;
            }
    }
    return QualityContainer[static_cast<std::size_t>(id)].Containers;
}

// The control is the live value; without one, the last saved index stands in.
int Settings_Video_ListOption::currentID() const {
    return Drop ? Drop->Value() : SavedID;
}

void Settings_Video_ListOption::Show(int index) {
    if (Drop) Drop->SetValue(index);
}

// The names go in before the index that selects one of them, and in table order, so a dropdown
// index is also an index into Entries(). The handler is added last, so filling the control does
// not count as a player's change.
void Settings_Video_ListOption::DoAwake() {
    if (!Drop) return;
    std::vector<std::string> names;
    for (const VideoEntry& e : Entries()) names.push_back(LocalText(e.Name));
    Drop->SetOptions(std::move(names));
    SavedID = Preferences::GetInt(Key(), 0);
    Drop->SetValueWithoutNotify(SavedID);
    Drop->OnValueChanged.Add([this](int) { MarkChanged(); });
}

void Settings_Video_ListOption::LoadFromSave() {
    SavedID = Preferences::GetInt(Key(), 0);
    if (Drop) Drop->SetValueWithoutNotify(SavedID);
    const std::vector<VideoEntry>& entries = Entries();
    // A stored index outside this platform's table is left unapplied, and the renderer keeps what
    // it had.
    if (SavedID >= 0 && SavedID < static_cast<int>(entries.size())) Apply(entries[std::size_t(SavedID)]);
}

void Settings_Video_ListOption::ReturnSetting() {
    // The control must be reset first, because ApplySetting reads the index back from it.
    Show(SavedID);
    ApplySetting();
}

// The preset number is used directly as the table index, so preset 2 selects the third entry.
// Tables must be ordered to match the presets. Applying and saving are left to the tasks
// ApplyPreset queues.
void Settings_Video_ListOption::SetToPreset(int p) {
    Show(p);
}

// Applies what the control shows, changed or not, and skips an index outside the table. The base
// call then reports whether the prompt is needed.
bool Settings_Video_ListOption::ApplySetting() {
    const std::vector<VideoEntry>& entries = Entries();
    const int index = currentID();
    if (index >= 0 && index < static_cast<int>(entries.size())) Apply(entries[std::size_t(index)]);
    return Settings_Video_WorkBase::ApplySetting();
}

// Stores the shown index and makes it the new revert point; after this, ReturnSetting can no
// longer reach the earlier choice.
void Settings_Video_ListOption::SaveAllSetting() {
    Preferences::SetInt(Key(), currentID());
    hasChanges = false;
    SavedID = currentID();
}

void Settings_Video_AnisotropicTextures::Apply(const VideoEntry& entry) {
    Renderer::Get().Quality().anisotropy = entry.Value;
    Texture::ApplyAnisotropy(entry.Value);
}

void Settings_Video_Antialiasing::Apply(const VideoEntry& entry) {
    Renderer::Get().Quality().antialiasing = entry.Value;
}

void Settings_Video_ShadowQuality::Apply(const VideoEntry& entry) {
    QualitySettings& q = Renderer::Get().Quality();
    // The clamp keeps the cast within modes 0 to 2: a Quality of 5 gives mode 2. The shadows
    // switch is derived separately, so Quality 0 gives mode 0 with shadows off and Quality 1 gives
    // mode 1 with shadows on.
    q.shadowMode = static_cast<ShadowMode>(std::clamp(entry.Quality, 0, 2));
    q.shadows = entry.Quality != 0;
    q.shadowResolution = entry.Resolution;
    q.shadowDistance = entry.Distance;
    q.shadowCascades = entry.Cascades;
}

void Settings_Video_ShadowQuality::SetToPreset(int p) {
    Show(p);
    PrepareSetting();
}

// Toggle options -----------------------------------------------------------------------------------

void Settings_Video_ToggleOption::Describe(Type<Settings_Video_ToggleOption>& type) {
    type.Base<Settings_Video_WorkBase>();
    type.Field("toggle", &Settings_Video_ToggleOption::toggle).Required();
    type.State("SavedState", &Settings_Video_ToggleOption::SavedState);
}
void Settings_Video_ScreenSpaceShadows::Describe(Type<Settings_Video_ScreenSpaceShadows>& type) {
    type.Base<Settings_Video_ToggleOption>();
}
void Settings_Video_VSync::Describe(Type<Settings_Video_VSync>& type) {
    type.Base<Settings_Video_ToggleOption>();
}

bool Settings_Video_ToggleOption::currentState() const {
    return toggle ? toggle->IsOn() : SavedState;
}

void Settings_Video_ToggleOption::Show(bool on) {
    if (toggle) toggle->SetIsOn(on);
}

void Settings_Video_ToggleOption::DoAwake() {
    // Read before the toggle is tested, so that currentState() has the stored value to return even
    // without a control.
    SavedState = MonoExtensions::GetBool(Key(), Default());
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(SavedState);
    toggle->OnValueChanged.Add([this](bool) { MarkChanged(); });
}

void Settings_Video_ToggleOption::LoadFromSave() {
    SavedState = MonoExtensions::GetBool(Key(), Default());
    if (toggle) toggle->SetIsOnWithoutNotify(SavedState);
    Apply(SavedState);
}

// Unlike the list options, this writes the old state back to the preferences itself and applies
// SavedState directly, so the revert does not depend on the control being there.
void Settings_Video_ToggleOption::ReturnSetting() {
    MonoExtensions::SetBool(Key(), SavedState);
    Show(SavedState);
    Apply(SavedState);
}

bool Settings_Video_ToggleOption::ApplySetting() {
    Apply(currentState());
    return Settings_Video_WorkBase::ApplySetting();
}

void Settings_Video_ToggleOption::SaveAllSetting() {
    MonoExtensions::SetBool(Key(), currentState());
    hasChanges = false;
    SavedState = currentState();
    Apply(SavedState);
}

// Only preset 2 turns this on. It saves at once, and the save ApplyPreset queues later stores the
// same state again.
void Settings_Video_ScreenSpaceShadows::SetToPreset(int p) {
    Show(p == 2);
    SaveAllSetting();
}

// Each preset turns vertical sync off, whatever its number.
void Settings_Video_VSync::SetToPreset(int) {
    Show(false);
    SaveAllSetting();
}

void Settings_Video_VSync::Apply(bool on) {
    Renderer::Get().Quality().vsync = on;
}

// Screen mode and resolution -----------------------------------------------------------------------

void Settings_Video_ScreenMode::Describe(Type<Settings_Video_ScreenMode>& type) {
    type.Base<Settings_Video_WorkBase>();
    type.State("currentState", &Settings_Video_ScreenMode::currentState);
    type.Action("SetNewSetting", &Settings_Video_ScreenMode::SetNewSetting);
}

// Choosing the mode already active changes nothing and raises no flag, so it cannot lead to the
// prompt by itself.
void Settings_Video_ScreenMode::SetNewSetting(bool how) {
    if (how == currentState) return;
    currentState = how;
    MarkChanged();
}

// Fullscreen is assumed when nothing is stored. Both fields are set together, so a revert before
// any save returns to the loaded mode.
void Settings_Video_ScreenMode::LoadFromSave() {
    currentState = SavedState = MonoExtensions::GetBool("Screen Is Fullscreen mode", true);
}

void Settings_Video_ScreenMode::ReturnSetting() {
    MonoExtensions::SetBool("Screen Is Fullscreen mode", SavedState);
    currentState = SavedState;
}

// Presets always ask for fullscreen; when that is already the mode, the option is not marked as
// changed.
void Settings_Video_ScreenMode::SetToPreset(int) {
    SetNewSetting(true);
}

void Settings_Video_ScreenMode::SaveAllSetting() {
    MonoExtensions::SetBool("Screen Is Fullscreen mode", currentState);
    hasChanges = false;
    SavedState = currentState;
}

const std::vector<RecordMember<ScreenResolution>>& ScreenResolution::Members() {
    static const std::vector<RecordMember<ScreenResolution>> members = {
        Member("width", &ScreenResolution::width),
        Member("height", &ScreenResolution::height),
        Member("refreshRate", &ScreenResolution::refreshRate),
    };
    return members;
}

void Settings_Video_ScreenResolution::Describe(Type<Settings_Video_ScreenResolution>& type) {
    type.Base<Settings_Video_WorkBase>();
    type.Field("Drop", &Settings_Video_ScreenResolution::Drop);
    type.Field("ResolutionList", &Settings_Video_ScreenResolution::ResolutionList);
    type.State("SavedID", &Settings_Video_ScreenResolution::SavedID);
    type.State("width", &Settings_Video_ScreenResolution::width);
    type.State("height", &Settings_Video_ScreenResolution::height);
}

void Settings_Video_ScreenResolution::DoAwake() {
    if (!Drop) return;
    std::vector<std::string> names;
    // Builds names such as "1920 x 1080 @ 60" in list order, so the dropdown index is also the
    // index into ResolutionList.
    for (const ScreenResolution& r : ResolutionList)
        names.push_back(std::to_string(r.width) + " x " + std::to_string(r.height) + " @ " +
                        std::to_string(r.refreshRate));
    Drop->SetOptions(std::move(names));
    Drop->OnValueChanged.Add(this, &Settings_Video_ScreenResolution::SetNewSetting);
}

void Settings_Video_ScreenResolution::LoadFromSave() {
    // The stored resolution is what an apply keeps and a revert returns to, until one is chosen.
    loadedWidth = width = Preferences::GetInt("Screen Resolution Width", 0);
    loadedHeight = height = Preferences::GetInt("Screen Resolution Height", 0);
    loadedHz = hz = Preferences::GetInt("ResolutionHz", 0);
    // Stays -1 when the stored size and rate are not in the list; the dropdown is then left alone
    // and the loaded numbers serve as the revert point. If the list holds duplicates, the last
    // match wins.
    SavedID = -1;
    for (std::size_t i = 0; i < ResolutionList.size(); ++i)
        if (ResolutionList[i].width == width && ResolutionList[i].height == height &&
            ResolutionList[i].refreshRate == hz)
            SavedID = static_cast<int32_t>(i);
    if (Drop && SavedID >= 0) Drop->SetValueWithoutNotify(SavedID);
}

// The pick is held in width, height and hz only; nothing is stored until SaveAllSetting runs.
void Settings_Video_ScreenResolution::SetNewSetting(int index) {
    if (index == SavedID || index < 0 || index >= static_cast<int>(ResolutionList.size())) return;
    width = ResolutionList[std::size_t(index)].width;
    height = ResolutionList[std::size_t(index)].height;
    hz = ResolutionList[std::size_t(index)].refreshRate;
    MarkChanged();
}

void Settings_Video_ScreenResolution::ReturnSetting() {
    if (SavedID >= 0 && SavedID < static_cast<int>(ResolutionList.size())) {
        width = ResolutionList[std::size_t(SavedID)].width;
        height = ResolutionList[std::size_t(SavedID)].height;
        hz = ResolutionList[std::size_t(SavedID)].refreshRate;
        if (Drop) Drop->SetValueWithoutNotify(SavedID);
    } else {
        width = loadedWidth, height = loadedHeight, hz = loadedHz;
    }
    // Cleared here so that the save which closes the revert finds no change and leaves the values
    // written below in place.
    hasChanges = false;
    // With nothing ever stored, the loaded values are 0 x 0, and the preferences are left
    // untouched.
    if (width > 0 && height > 0) {
        Preferences::SetInt("Screen Resolution Width", width);
        Preferences::SetInt("Screen Resolution Height", height);
        Preferences::SetInt("ResolutionHz", hz);
    }
}

// Takes the last resolution of the list for any preset, so the list's order decides the result.
// The dropdown is set silently, which bypasses SetNewSetting; hasChanges is therefore raised by
// hand, or the queued SaveAllSetting would store nothing.
void Settings_Video_ScreenResolution::SetToPreset(int) {
    if (ResolutionList.empty()) return;
    const auto last = static_cast<int>(ResolutionList.size()) - 1;
    if (Drop) Drop->SetValueWithoutNotify(last);
    width = ResolutionList.back().width;
    height = ResolutionList.back().height;
    hz = ResolutionList.back().refreshRate;
    hasChanges = true;
}

void Settings_Video_ScreenResolution::SaveAllSetting() {
    // Nothing chosen and nothing stored: a 0 x 0 must never overwrite the saved resolution.
    if (hasChanges && width > 0 && height > 0) {
        Preferences::SetInt("Screen Resolution Width", width);
        Preferences::SetInt("Screen Resolution Height", height);
        Preferences::SetInt("ResolutionHz", hz);
        // Moves both revert points, the loaded numbers and the list index, to what was just
        // stored.
        loadedWidth = width, loadedHeight = height, loadedHz = hz;
        if (Drop) SavedID = Drop->Value();
    }
    hasChanges = false;
}

// Controller -------------------------------------------------------------------------------------------

void Settings_Video_Main::Describe(Type<Settings_Video_Main>& type) {
    type.Field("AllSettings", &Settings_Video_Main::AllSettings);
    type.Field("PresetDrop", &Settings_Video_Main::PresetDrop);
    type.Field("PresetNames", &Settings_Video_Main::PresetNames);
    type.Field("ReturnToLastSetting", &Settings_Video_Main::ReturnToLastSetting);
    type.State("LockedPreset", &Settings_Video_Main::LockedPreset);
    type.State("returnToLastActive", &Settings_Video_Main::returnToLastActive);
    type.State("hasAnyChanges", &Settings_Video_Main::hasAnyChanges);
    type.Action("ApplyPreset", &Settings_Video_Main::ApplyPreset);
    type.Action("ShowReturnMessage", &Settings_Video_Main::ShowReturnMessage);
    type.Action("DoReturnSettings", &Settings_Video_Main::DoReturnSettings);
    type.Action("DoCloseReturnSettings", &Settings_Video_Main::DoCloseReturnSettings);
}

void Settings_Video_Main::Wake() {
    // A second call must stop here, or the change handlers would be added twice.
    if (Awaked) return;
    Awaked = true;
    LockedPreset = Preferences::GetInt("ActivePreset", 0);
    if (PresetDrop) {
        std::vector<std::string> names;
        for (const auto& n : PresetNames) names.push_back(LocalText(n));
        PresetDrop->SetOptions(std::move(names));
        // Set silently and before the handler is added, so showing the stored preset does not run
        // ApplyPreset.
        PresetDrop->SetValueWithoutNotify(LockedPreset);
        PresetDrop->OnValueChanged.Add(this, &Settings_Video_Main::ApplyPreset);
    }
    // This loop must finish before the load: DoAwake fills the dropdowns with the entries whose
    // indices LoadFromSave then selects.
    for (auto& s : AllSettings)
        if (s) s->DoAwake();
    LoadSettingsFromSave();
}

void Settings_Video_Main::LoadSettingsFromSave() {
    for (auto& s : AllSettings)
        if (s) s->LoadFromSave();
    PrepareSettings();
}

void Settings_Video_Main::PrepareSettings() {
    for (auto& s : AllSettings)
        if (s) s->PrepareSetting();
}

// Ids up to 2 are real presets. Id 3 marks the player's own mix, so it is only recorded and the
// options stay as they are; picking the preset already active also touches none of them.
void Settings_Video_Main::ApplyPreset(int id) {
    if (id <= 2 && id != LockedPreset) {
        for (auto& s : AllSettings) {
            Settings_Video_WorkBase* option = s.Get();
            if (!option) continue;
            option->SetToPreset(id);
            Ref<Settings_Video_WorkBase> ref(option);
            // Apply is queued before save for each option. The result of ApplySetting is dropped,
            // so a preset does not open the keep-or-revert prompt.
            Queue([ref] {
                if (ref) ref->ApplySetting();
            });
            Queue([ref] {
                if (ref) ref->SaveAllSetting();
            });
        }
    }
    LockedPreset = id;
    Preferences::SetInt("ActivePreset", id);
}

bool Settings_Video_Main::DoApplySettings() {
    bool global = false;
    for (auto& s : AllSettings)
        if (s && s->ApplySetting()) global = true;
    return global;
}

// Lets the options write their values first and then calls Preferences::Save once for all of them.
void Settings_Video_Main::DoSaveSettings() {
    for (auto& s : AllSettings)
        if (s) s->SaveAllSetting();
    Preferences::Save();
}

// Does nothing while the prompt is open or when no option was changed. If a changed option is
// global, the settings are applied but not saved, so their revert points survive until the player
// answers; otherwise they are saved at once.
void Settings_Video_Main::ShowReturnMessage() {
    if (returnToLastActive || !hasAnyChanges) return;
    if (DoApplySettings()) {
        if (ReturnToLastSetting) ReturnToLastSetting->SetActive(true);
        returnToLastActive = HasLastSettings = true;
        // This delay does the reverting; Settings_Video_ResetTimer only displays a count of its
        // own from 15. Change both together, or the number shown will no longer match.
        CallAfter(15, &Settings_Video_Main::DoReturnSettings);
    } else {
        DoSaveSettings();
        hasAnyChanges = false;
    }
    // Individual edits no longer match a preset, so the choice becomes 3. The dropdown is set
    // silently to keep ApplyPreset from running.
    Preferences::SetInt("ActivePreset", 3);
    LockedPreset = 3;
    if (PresetDrop) PresetDrop->SetValueWithoutNotify(3);
}

// Ends the prompt for both outcomes: called directly it keeps the applied settings, and called
// after DoReturnSettings it stores the restored ones. Cancelling the pending call first keeps a
// confirmed change from being reverted later.
void Settings_Video_Main::DoCloseReturnSettings() {
    CancelCall(&Settings_Video_Main::DoReturnSettings);
    if (ReturnToLastSetting) ReturnToLastSetting->SetActive(false);
    returnToLastActive = false;
    DoSaveSettings();
    HasLastSettings = false;
    // Cleared last, because controls reset during a revert may have raised it again through
    // MarkChanged.
    hasAnyChanges = false;
}

void Settings_Video_Main::DoReturnSettings() {
    // Cancels the delayed call, so a revert asked for early is not repeated when the 15 seconds
    // run out.
    CancelCall(&Settings_Video_Main::DoReturnSettings);
    for (auto& s : AllSettings) {
        Ref<Settings_Video_WorkBase> ref(s);
        Queue([ref] {
            if (ref) ref->ReturnSetting();
        });
    }
    Ref<Settings_Video_Main> self(this);
    // Queued after the options' tasks because closing saves whatever the controls show; run before
    // them, it would store the very settings being reverted.
    Queue([self] {
        if (self) self->DoCloseReturnSettings();
    });
}

void Settings_Video_ResetTimer::Describe(Type<Settings_Video_ResetTimer>& type) {
    type.Field("Text", &Settings_Video_ResetTimer::Text);
    type.State("timeBeforeReset", &Settings_Video_ResetTimer::timeBeforeReset);
}

void Settings_Video_ResetTimer::OnEnable() {
    timeBeforeReset = 15;
    if (Text) Text->SetText("15");
    // Drops a repeat left over from an earlier showing; two running at once would count down two
    // per second.
    CancelCall(&Settings_Video_ResetTimer::Tick);
    CallRepeating(1, 1, &Settings_Video_ResetTimer::Tick);
}

void Settings_Video_ResetTimer::Tick() {
    // Stops the repeat once the prompt is hidden; OnEnable starts a fresh one the next time.
    if (!Owner().ActiveInHierarchy()) {
        CancelCall(&Settings_Video_ResetTimer::Tick);
        return;
    }
    timeBeforeReset -= 1;
    // The count itself may fall below zero, but the text stops at 0.
    if (Text) Text->SetText(std::to_string(static_cast<int>(std::max(0.0f, timeBeforeReset))));
}

void Settings_Video_ShowScreenMode::Describe(Type<Settings_Video_ShowScreenMode>& type) {
    type.Field("Image", &Settings_Video_ShowScreenMode::Image);
    type.Field("MyText", &Settings_Video_ShowScreenMode::MyText);
    type.Field("Normal", &Settings_Video_ShowScreenMode::Normal);
    type.Field("Hightlight", &Settings_Video_ShowScreenMode::Hightlight);
    type.Field("MyActive", &Settings_Video_ShowScreenMode::MyActive);
    type.Field("Main", &Settings_Video_ShowScreenMode::Main).Required();
    type.Action("Choose", &Settings_Video_ShowScreenMode::Choose);
}

void Settings_Video_ShowScreenMode::Choose() {
    if (Main) Main->SetNewSetting(MyActive);
}

void Settings_Video_ShowScreenMode::OnStart() {
    // Forces one repaint. Last starts as false, so in windowed mode it already equals currentState
    // and the button would otherwise never get its colours.
    first_ = true;
}

// Compares the mode each frame because loading and reverting change currentState without telling
// the buttons. Colours are set only when the mode differs from the last one painted.
void Settings_Video_ShowScreenMode::OnUpdate() {
    if (!Main) return;
    if (!first_ && Main->currentState == Last) return;
    first_ = false;
    const bool mine = Main->currentState == MyActive;
    if (Image) Image->SetColor(mine ? Hightlight : Normal);
    // The text takes the colour the panel does not have, so it stays readable in both states.
    if (MyText) MyText->SetColor(mine ? Normal : Hightlight);
    Last = Main->currentState;
}

void Settings_Video_VRAM_Info::Describe(Type<Settings_Video_VRAM_Info>& type) {
    type.Field("Fill", &Settings_Video_VRAM_Info::Fill);
    type.Field("Info", &Settings_Video_VRAM_Info::Info);
    type.Field("AddMemory", &Settings_Video_VRAM_Info::AddMemory);
    type.Field("DeviceMemory", &Settings_Video_VRAM_Info::DeviceMemory);
}

void Settings_Video_VRAM_Info::Refresh() {
    // AddMemory is in bytes, like the texture total, and the sum is cut down to whole units of
    // 1048576. The cast comes first so the addition is done in 64 bits. For example, 268435456
    // bytes with nothing added give 256.
    const int64_t mib = (static_cast<int64_t>(Texture::TotalBytes()) + AddMemory) / 1048576;
    // The test avoids dividing by zero. With 256 used of 1024 the bar fills to 0.25 and the text
    // reads "256 / 1024"; with no device memory set, only the text is updated.
    if (Fill && DeviceMemory > 0)
        Fill->SetFillAmount(static_cast<float>(mib) / static_cast<float>(DeviceMemory));
    if (Info) Info->SetText(std::to_string(mib) + " / " + std::to_string(DeviceMemory));
}

}  // namespace vantrel
