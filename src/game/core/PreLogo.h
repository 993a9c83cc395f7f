#pragma once
// The path from launch to the login screen: the privacy-policy gate, the logo that reports the launch
// and loads the next scene behind it, a plain forwarder and the storage-permission check.
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

class CanvasGroup;

/// Holds the player in the first scene until the privacy policy has been accepted once.
class PreLogo : public Component {
public:
    static void Describe(Type<PreLogo>& type);
    void Accept();
    void OpenPolicy();

    std::string NextScene;
    std::string URL;

private:
    void OnAwake() override;
};

/// Reports the launch to both analytics channels, then loads the next scene once the logo has ended.
class LogoStart : public Component {
public:
    static void Describe(Type<LogoStart>& type);
    /// "GameOpened" with the UTC time, then "Platform", on one channel.
    static void ReportLaunch(bool mobileChannel);

    std::string NextSceneBundling;
    bool Ended = false;

private:
    void OnStart() override;
    Routine Load();
};

/// Plays the logo: fades it in and out over `Duration` seconds, then raises the logo's `Ended`.
class LogoFade : public Component {
public:
    static void Describe(Type<LogoFade>& type);

private:
    void OnUpdate() override;

    Ref<LogoStart> Logo;
    Ref<CanvasGroup> Group;
    float Duration = 1;  // seconds; the logo never holds the player longer
    float elapsed_ = 0;
};

/// Loads `NextScene` as soon as it starts.
class LoadNextScene : public Component {
public:
    static void Describe(Type<LoadNextScene>& type);
    std::string NextScene;

private:
    void OnStart() override;
};

/// Asks for the external-storage permission every 3 seconds and logs the answer.
class AutoCheck : public Component {
public:
    static void Describe(Type<AutoCheck>& type);
    void NoUpdate();

private:
    void OnStart() override;
};

}  // namespace vantrel
