#pragma once
// Adverts: the remote record that says whether they are restricted for this player, the start of the
// advertising service, interstitials behind a short notice, and the placeholder advert of the desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

/// The remote info record; absent keys keep their defaults.
struct InfoData {
    struct TimeData {
        uint32_t Year = 0, Month = 0, Hour = 0, Min = 0, Sec = 0;
    };
    std::string Ip;
    bool Blocked = false;
    std::string Country;
    bool AdsRestricted = false;
    TimeData Time;
    /// Throws std::runtime_error for text that is not a JSON object.
    static InfoData Deserialize(const std::string& json);
};

/// Fetches the info record once at start-up and then starts the advertising service unless restricted.
class GoogleMobileAdsController : public Component {
public:
    static void Describe(Type<GoogleMobileAdsController>& type);
    enum class AdsError : int32_t { None = 0, FailToLoad = 1, ShowFail = 2 };
    /// How a rewarded advert ended, for the shop.
    using AdShowed = std::function<void(AdsError)>;

    void UpdateInfo();
    static bool InfoAvailable() { return infoAvailable; }
    static void SetInfoAvailable(bool value) { infoAvailable = value; }
    /// The gate of every call to the advertising service.
    static bool AdsAllowed() { return infoAvailable && !ControlInfo.AdsRestricted; }

    static inline bool infoAvailable = false;
    static inline InfoData ControlInfo;
    std::string InfoURL = "https://local.invalid/ads";

private:
    void OnStart() override;
    Routine Fetch(std::string url);
};

/// Shows an interstitial behind a two-second notice and overlay.
class ShowInterstitialAd : public Component {
public:
    static void Describe(Type<ShowInterstitialAd>& type);
    void ShowLoadingAdverstion();
    void HideLoadingAdverstion();

    Ref<SceneObject> LoadingAdverstion;

private:
    void OnStart() override;
};

/// The desktop's placeholder advert: shown while the service shows one, closed after `Duration`.
class AdvertOverlay : public Component {
public:
    static void Describe(Type<AdvertOverlay>& type);

private:
    void OnUpdate() override;

    Ref<SceneObject> Box;
    float Duration = 3;  // seconds
    float shownFor_ = 0;
};

}  // namespace vantrel
