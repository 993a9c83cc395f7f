/*
 * Decides whether adverts may run and drives them. The controller fetches a remote record into the
 * static ControlInfo and raises the static infoAvailable; AdsAllowed() combines the two, and
 * ShowInterstitialAd asks it before loading or showing. An interstitial takes two steps: a notice
 * with an overlay, then the advert itself after a delay. AdvertOverlay polls the service
 * separately and ends an advert once its time is up.
 */
#include "game/core/GoogleMobileAdsController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/RateUsController.h"
#include "game/core/ServiceSettings.h"
#include "platform/phone/Ads.h"
#include "platform/web/WebRequest.h"

namespace vantrel {

namespace {

// An absent or null key leaves the target's default untouched. A value of the wrong type throws,
// which Deserialize turns into its own error.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& into) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) into = it->get<T>();
}

std::string AppKey() {
    return ServiceSettings::Get().AdsKey;
}

}  // namespace

InfoData InfoData::Deserialize(const std::string& json) {
    // With exceptions switched off, bad text yields a discarded value, so broken JSON and JSON
    // that is not an object end in the same error.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("InfoData: the record is not JSON");
    InfoData data;
    // Converts the library's type errors, such as text where a number belongs, so callers have a
    // single exception type to handle.
    try {
        Take(j, "Ip", data.Ip);
        Take(j, "Blocked", data.Blocked);
        Take(j, "Country", data.Country);
        Take(j, "AdsRestricted", data.AdsRestricted);
        if (auto t = j.find("Time"); t != j.end() && t->is_object()) {
            Take(*t, "Year", data.Time.Year);
            Take(*t, "Month", data.Time.Month);
            Take(*t, "Hour", data.Time.Hour);
            Take(*t, "Min", data.Time.Min);
            Take(*t, "Sec", data.Time.Sec);
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("InfoData: ") + e.what());
    }
    return data;
}

void GoogleMobileAdsController::Describe(Type<GoogleMobileAdsController>& type) {
    type.Field("InfoURL", &GoogleMobileAdsController::InfoURL);
    type.Action("UpdateInfo", &GoogleMobileAdsController::UpdateInfo);
}

void GoogleMobileAdsController::OnStart() {
    UpdateInfo();
    if (!Owner().GetTransform().Parent()) Runtime::Get().KeepAcrossScenes(Owner());
}

void GoogleMobileAdsController::UpdateInfo() {
    // Closes the AdsAllowed() gate until a new answer arrives. ControlInfo keeps its previous
    // contents meanwhile.
    infoAvailable = false;
    StartRoutine(&GoogleMobileAdsController::Fetch, InfoURL);
}

// The url is taken by value because the routine goes on over later frames, when a reference to the
// caller's string might no longer be valid.
Routine GoogleMobileAdsController::Fetch(std::string url) {
    auto request = web::WebRequest::Start(url);
    while (!request->IsDone()) co_await NextFrame();
    // Keeps the part after the last slash for the log: "a/b/ads" gives "ads", and a url without a
    // slash is used whole.
    const std::string page = url.substr(url.rfind('/') == std::string::npos ? 0 : url.rfind('/') + 1);
    switch (request->Result()) {
        case web::WebResult::Success:
            // The record is stored before the flag is raised. If Deserialize throws, infoAvailable
            // stays false and the gate stays closed.
            ControlInfo = InfoData::Deserialize(request->Body());
            infoAvailable = true;
            break;
        case web::WebResult::ConnectionError:
            // Lets go of the failed request before waiting. UpdateInfo then starts a new routine
            // and this one ends, so retries follow one another, a second apart, for as long as the
            // connection fails.
            request.reset();
            co_await Seconds(1);
            UpdateInfo();
            co_return;
        case web::WebResult::ProtocolError:
            Log::Error("{}: HTTP Error: {}", page, request->Error());
            // A 404 counts as an answer: the gate opens on whatever ControlInfo already holds,
            // which by default is unrestricted. Other HTTP errors leave it closed.
            if (request->Error().find("404") != std::string::npos) infoAvailable = true;
            break;
        default:
            Log::Error("{}: Error: {}", page, request->Error());
            infoAvailable = true;
            break;
    }
    phone::Ads& ads = phone::Ads::Get();
    // Reached after every outcome except a connection error. The IsInitialized check keeps a
    // repeated UpdateInfo from starting the service twice.
    if (!ControlInfo.AdsRestricted && !ads.IsInitialized(phone::Both)) ads.Initialize(AppKey(), phone::Both);
}

void ShowInterstitialAd::Describe(Type<ShowInterstitialAd>& type) {
    type.Field("LoadingAdverstion", &ShowInterstitialAd::LoadingAdverstion).Required();
    type.Action("ShowLoadingAdverstion", &ShowInterstitialAd::ShowLoadingAdverstion);
    type.Action("HideLoadingAdverstion", &ShowInterstitialAd::HideLoadingAdverstion);
}

void ShowInterstitialAd::OnStart() {
    // The gate is tested just once here. If the record has not arrived yet, nothing is preloaded
    // and ShowLoadingAdverstion does the caching later.
    if (!GoogleMobileAdsController::AdsAllowed()) return;
    phone::Ads& ads = phone::Ads::Get();
    ads.Initialize(AppKey(), phone::Both);
    ads.Cache(phone::Interstitial);
    ads.Cache(phone::RewardedVideo);
}

void ShowInterstitialAd::ShowLoadingAdverstion() {
    phone::Ads& ads = phone::Ads::Get();
    if (GoogleMobileAdsController::AdsAllowed()) {
        if (!ads.CanShow(phone::Interstitial)) {
            ads.Cache(phone::Interstitial);
            ads.Cache(phone::RewardedVideo);
        }
        if (!ads.CanShow(phone::RewardedVideo)) ads.Cache(phone::RewardedVideo);
    }
    // The notice appears only if an advert is ready at this moment; one that was merely requested
    // above has to wait for a later call.
    if (ads.CanShow(phone::RewardedVideo) || ads.CanShow(phone::Interstitial)) {
        ShowToast::showToastOnUiThread("In 1 second an advertisement will be shown.");
        if (LoadingAdverstion) LoadingAdverstion->SetActive(true);
        // This delayed call both shows the advert and removes the overlay, so without it the
        // overlay would stay up.
        CallAfter(2, &ShowInterstitialAd::HideLoadingAdverstion);
    }
}

void ShowInterstitialAd::HideLoadingAdverstion() {
    phone::Ads& ads = phone::Ads::Get();
    // The gate is asked again because UpdateInfo may have closed it during the delay. The overlay
    // is removed outside this check, so it goes away even when no advert is allowed.
    if (GoogleMobileAdsController::AdsAllowed()) {
        if (ads.CanShow(phone::Interstitial)) ads.Show(phone::Interstitial);
        if (ads.CanShow(phone::RewardedVideo)) ads.Cache(phone::RewardedVideo);
    }
    if (LoadingAdverstion) LoadingAdverstion->SetActive(false);
}

void AdvertOverlay::Describe(Type<AdvertOverlay>& type) {
    type.Field("Box", &AdvertOverlay::Box).Required();
    type.Field("Duration", &AdvertOverlay::Duration);
}

void AdvertOverlay::OnUpdate() {
    const bool showing = phone::Ads::Get().Showing() != 0;
    // Box is touched only when its state differs from the service's, not on every frame.
    if (Box && Box->ActiveSelf() != showing) Box->SetActive(showing);
    if (!showing) {
        shownFor_ = 0;
        return;
    }
    // Counts unscaled time, so slowing the game does not lengthen the advert. With Duration 3 and
    // frames of 0.5 seconds, Finish is called on the sixth frame. The count restarts only after
    // Showing() has returned 0.
    shownFor_ += Time::UnscaledDeltaTime();
    if (shownFor_ >= Duration) phone::Ads::Get().Finish();
}

}  // namespace vantrel
