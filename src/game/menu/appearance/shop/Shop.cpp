/*
 * Connects the shop page to the advertising service and pays coins for watched videos. A request
 * stores a reward key in AdInProgress and shows the video; the service's listener later sets
 * AddShowed, and OnUpdate takes that flag and lets AdShowed settle the key. The key must therefore
 * be in place before the video is shown. Keys other than the two coin keys are passed on through
 * OnAdShowed, and DrawCoins displays the resulting balances by reading the profile every frame.
 */
#include "game/menu/appearance/shop/Shop.h"

#include <map>

#include "base/Dates.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "platform/phone/Ads.h"
#include "platform/phone/Analytics.h"

namespace vantrel {

void Shop::Describe(Type<Shop>& type) {
    type.Base<MenuBaseScript>();
    type.Field("MenuController", &Shop::MenuController);
    type.Field("Sound", &Shop::Sound);
    type.Field("appKeyAndroid", &Shop::appKeyAndroid);
    type.Field("WaitWindow", &Shop::WaitWindow);
    type.Action("ShowGoldAd", &Shop::ShowGoldAd);
    type.Action("ShowSilverAd", &Shop::ShowSilverAd);
    type.Action("ShowNoneAd", &Shop::ShowNoneAdAction);
    type.Action("ShowWaitWindow", &Shop::ShowWaitWindow);
    type.Action("HideWaitWindow", &Shop::HideWaitWindow);
}

void Shop::DescribeEnums() {
    DescribeEnum<CoinType>({{"Silver", CoinType::Silver}, {"Gold", CoinType::Gold}});
}

void Shop::RegisterListener() {
    static std::atomic<bool> registered{false};
    // The exchange tests and sets in one step, so even concurrent callers register one listener. A
    // second one would repeat the click events.
    if (registered.exchange(true)) return;
    // The service may call from any thread: only the flag is touched here.
    phone::Ads::Get().AddListener([](int32_t kind, phone::AdEvent event) {
        if (event == phone::AdEvent::Shown) {
            AddShowed.store(true);
        } else if (event == phone::AdEvent::Clicked && kind == phone::Interstitial) {
            phone::MobileAnalytics().Event(
                "InterstitialClicked",
                {{"UTC_Time", DateTime::UtcNow().ToIso8601()}, {"PlayerName", Virtual::GetMyName()}});
        } else {
            Log::Debug("Shop advert event {} of kind {}", static_cast<int>(event), kind);
        }
    });
}

void Shop::Wake() {
    if (Awaked) return;
    try {
        RegisterListener();
        phone::Ads::Get().Cache(phone::Interstitial);
        phone::Ads::Get().Cache(phone::RewardedVideo);
        // Ready is shared by all instances: the first one to get this far becomes `instance`, and
        // later ones leave it alone. It is set last, so if something above throws, another
        // instance can still do this work.
        if (!Ready) {
            shop = instance = this;
            PrepareAdSystem(this);
            Ready = true;
        }
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
    // Set even after an exception, so this instance does not try again; TheMenuOpened repeats the
    // advert preparation instead.
    Awaked = true;
}

void Shop::PrepareAdSystem(Shop* given) {
    if (GoogleMobileAdsController::AdsAllowed()) {
        RegisterListener();
        // Initialisation happens once per process and needs the key held by a page, so a null page
        // leaves it for a later call.
        if (!AdRegistrated && given) {
            phone::Ads::Get().Initialize(given->appKeyAndroid, phone::Both);
            AdRegistrated = true;
        }
    }
    // Assigned whether or not adverts are allowed, and a null argument clears it.
    shop = given;
}

void Shop::TheMenuOpened() {
    // Drops a key whose advert never reported, so that a later report cannot pay it.
    AdInProgress.clear();
    shop = this;
    // The remote info may have arrived since the wake: start the service and have videos ready.
    PrepareAdSystem(this);
    phone::Ads::Get().Cache(phone::Interstitial);
    phone::Ads::Get().Cache(phone::RewardedVideo);
}

void Shop::Report(const std::string& event, bool mobileToo) {
    const std::map<std::string, std::string> parameters = {{"UTC_Time", DateTime::UtcNow().ToIso8601()},
                                                           {"PlayerName", Virtual::GetMyName()}};
    phone::EngineAnalytics().Event(event, parameters);
    if (mobileToo) phone::MobileAnalytics().Event(event, parameters);
}

bool Shop::RequestVideo(const char* event) {
    // The request is reported only when a video can really be shown; on false the callers leave
    // the pending key untouched.
    if (!GoogleMobileAdsController::AdsAllowed() || !phone::Ads::Get().CanShow(phone::RewardedVideo))
        return false;
    Report(event, false);
    return true;
}

void Shop::ShowVideo() {
    phone::Ads::Get().Show(phone::RewardedVideo);
    phone::Ads::Get().Cache(phone::RewardedVideo);  // the next one is ready by the next request
}

void Shop::ShowGoldAd() {
    if (!RequestVideo("RequestGoldAD")) return;
    // Set only after the request passed, and before the video starts, because the report that pays
    // it may come at any time afterwards.
    AdInProgress = "Gold";
    ShowVideo();
}

void Shop::ShowSilverAd() {
    if (!RequestVideo("RequestGrayAD")) return;
    AdInProgress = "Gray";
    ShowVideo();
}

void Shop::ShowNoneAd() {
    if (!RequestVideo("RequestNoneAD")) return;
    // A key left by an earlier request that never showed must not be paid by this one.
    AdInProgress.clear();
    ShowVideo();
}

void Shop::ShowAnotherAd(const std::string& Key) {
    if (!GoogleMobileAdsController::AdsAllowed()) return;
    // This path tests only whether adverts are allowed, not whether a video is ready. The keys
    // "Gold" and "Gray" are settled as coins in AdShowed, so a page that waits for OnAdShowed
    // needs a different key.
    AdInProgress = Key;
    Report("RequestAnotherAD", true);
    ShowVideo();
}

void Shop::AdShowed() {
    // The key is copied and cleared before anything is paid, so one report pays once, and a
    // handler of OnAdShowed can start another advert without having its new key wiped.
    const std::string key = AdInProgress;
    AdInProgress.clear();
    SaveController* save = SaveController::instance.Get();
    if (key == "Gold") {
        if (save) save->Data.Profile.SetGoldCoins(save->Data.Profile.GoldCoins() + 1);
    } else if (key == "Gray") {
        if (save) save->Data.Profile.SetSilverCoins(save->Data.Profile.SilverCoins() + 100);
    } else if (!key.empty()) {
        try {
            OnAdShowed.Raise(key);
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
        }
    }
}

void Shop::GoldAdShowed(GoogleMobileAdsController::AdsError error) {
    SaveController* save = SaveController::instance.Get();
    // These two callbacks receive the result directly and do not use AdInProgress. Errors other
    // than a failed load are ignored without a notice.
    if (error == GoogleMobileAdsController::AdsError::None) {
        if (save) save->Data.Profile.SetGoldCoins(save->Data.Profile.GoldCoins() + 1);
    } else if (error == GoogleMobileAdsController::AdsError::FailToLoad) {
        if (instance && instance->MenuController) instance->MenuController->ShowNoAdsNow();
    }
}

void Shop::SilverAdShowed(GoogleMobileAdsController::AdsError error) {
    SaveController* save = SaveController::instance.Get();
    if (error == GoogleMobileAdsController::AdsError::None) {
        if (save) save->Data.Profile.SetSilverCoins(save->Data.Profile.SilverCoins() + 100);
    } else if (error == GoogleMobileAdsController::AdsError::FailToLoad) {
        if (instance && instance->MenuController) instance->MenuController->ShowNoAdsNow();
    }
}

void Shop::ShowWaitWindow() {
    if (WaitWindow) WaitWindow->SetActive(true);
}

void Shop::HideWaitWindow() {
    if (WaitWindow) WaitWindow->SetActive(false);
}

void Shop::OnUpdate() {
    // Reading and clearing in one step keeps a report that arrives in between from being lost.
    // Several reports within one frame count as one.
    if (AddShowed.exchange(false)) AdShowed();
    if (Input::Get().GetKeyDown(Key::Escape)) {
        if (MenuController) MenuController->OpenPage("Menu");
        if (Sound) Sound->OnClick();
    }
}

void DrawCoins::Describe(Type<DrawCoins>& type) {
    type.Field("Coin", &DrawCoins::Coin);
    type.Field("Text", &DrawCoins::Text).Required();
    type.State("Count", &DrawCoins::Count);
}

void DrawCoins::OnUpdate() {
    SaveController* save = SaveController::instance.Get();
    if (!save || !Text) return;
    const float coins =
        Coin == CoinType::Gold ? save->Data.Profile.GoldCoins() : save->Data.Profile.SilverCoins();
    Count = coins;
    std::string shown = Format("{0:n0}", static_cast<double>(coins));
    // The balance is polled every frame, but the label is touched only when the formatted text
    // differs.
    if (shown != Text->Text()) Text->SetText(std::move(shown));
}

}  // namespace vantrel
