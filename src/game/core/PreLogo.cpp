/*
 * Moves the game from scene to scene at startup, each component on its own trigger: PreLogo on a
 * stored acceptance, LogoStart on a flag, LoadNextScene at once. LogoStart and LogoFade work as a
 * pair, in which LogoFade keeps the time and sets Ended while LogoStart's routine waits for it
 * before loading. AutoCheck stands apart and loads no scene.
 */
#include "game/core/PreLogo.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Dates.h"
#include "base/Log.h"
#include "engine/content/Preferences.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "platform/phone/Analytics.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel {

void PreLogo::Describe(Type<PreLogo>& type) {
    type.Field("NextScene", &PreLogo::NextScene);
    type.Field("URL", &PreLogo::URL);
    type.Action("Accept", &PreLogo::Accept);
    type.Action("OpenPolicy", &PreLogo::OpenPolicy);
}

void PreLogo::OnAwake() {
    // A missing "Policy" entry reads as 0, not yet accepted, so a first launch stays in this
    // scene.
    if (Preferences::GetInt("Policy", 0) != 0) Runtime::Get().LoadScene(NextScene);
}

void PreLogo::Accept() {
    Preferences::SetInt("Policy", 1);
    // Written out before the scene changes, so the acceptance is already stored when the next
    // scene begins.
    Preferences::Save();
    Runtime::Get().LoadScene(NextScene);
}

void PreLogo::OpenPolicy() {
    phone::SystemBridge::Get().OpenUrl(URL);
}

void LogoStart::Describe(Type<LogoStart>& type) {
    type.Field("NextSceneBundling", &LogoStart::NextSceneBundling);
    type.Field("Ended", &LogoStart::Ended);
}

namespace {

// The invariant culture's general date and time.
std::string CultureTime(const DateTime& t) {
    // Hours 0 and 12 both show as 12: hour 0 gives 12 AM, hour 12 gives 12 PM and hour 15 gives 3
    // PM.
    const int hour12 = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", t.Month(), t.Day(), t.Year(), hour12, t.Minute(),
                       t.Second(), t.Hour() < 12 ? "AM" : "PM");
}

}  // namespace

void LogoStart::ReportLaunch(bool mobileChannel) {
    phone::AnalyticsChannel& channel = mobileChannel ? phone::MobileAnalytics() : phone::EngineAnalytics();
    channel.Event("GameOpened", {{"UTC_Time", CultureTime(DateTime::UtcNow())}});
    channel.Event("Platform", {{"Platform", phone::PlatformName()}});
}

void LogoStart::OnStart() {
    ReportLaunch(false);
    ReportLaunch(true);
    Time::SetTimeScale(1);
    StartRoutine(&LogoStart::Load);
}

Routine LogoStart::Load() {
    while (!Ended) co_await EndOfFrame();
    Log::Info("Start scene loading");
    auto load = Runtime::Get().LoadSceneAsync(NextSceneBundling);
    // Activation is held back until the loop below has seen 0.9 progress or a finished load.
    load->allowSceneActivation = false;
    Log::Info("Start scene loading async");
    while (load->Progress() < 0.9f && !load->IsDone()) co_await NextFrame();
    load->allowSceneActivation = true;
    Log::Info("Scene loaded");
}

void LogoFade::Describe(Type<LogoFade>& type) {
    type.Field("Logo", &LogoFade::Logo).Required();
    type.Field("Group", &LogoFade::Group);
    type.Field("Duration", &LogoFade::Duration);
}

void LogoFade::OnUpdate() {
    elapsed_ += Time::UnscaledDeltaTime();
    // The floor of 0.01 keeps a zero Duration from dividing by zero. With a Duration of 2, 0.25
    // seconds give t = 0.125 and an alpha of 0.5; at t = 0.5 the product is 2 and is clamped to 1.
    const float t = std::clamp(elapsed_ / std::max(Duration, 0.01f), 0.0f, 1.0f);
    // In over the first quarter, held, out over the last quarter.
    if (Group) Group->SetAlpha(std::clamp(std::min(t, 1 - t) * 4, 0.0f, 1.0f));
    // Ended releases the wait in LogoStart::Load; disabling the component afterwards makes this a
    // single signal.
    if (t >= 1 && Logo) {
        Logo->Ended = true;
        SetEnabled(false);
    }
}

void LoadNextScene::Describe(Type<LoadNextScene>& type) {
    type.Field("NextScene", &LoadNextScene::NextScene);
}

void LoadNextScene::OnStart() {
    Runtime::Get().LoadScene(NextScene);
}

void AutoCheck::Describe(Type<AutoCheck>& type) {
    type.Action("NoUpdate", &AutoCheck::NoUpdate);
}

void AutoCheck::OnStart() {
    CallRepeating(3, 3, &AutoCheck::NoUpdate);
}

void AutoCheck::NoUpdate() {
    const phone::PermissionState state =
        phone::SystemBridge::Get().RequestPermission("android.permission.WRITE_EXTERNAL_STORAGE");
    if (state == phone::PermissionState::Granted)
        Log::Error("We have permission to access external storage!");
    else
        Log::Error("Permission state: {}", phone::PermissionStateName(state));
}

}  // namespace vantrel
