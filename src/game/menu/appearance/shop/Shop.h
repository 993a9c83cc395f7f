#pragma once
// The shop page: rewarded adverts that pay 1 gold or 100 silver coins, and the keyed advert whose
// showing other pages hear of. The advertising service's reports only set a flag; the page's per-frame
// work credits the reward on the main thread.
#include <atomic>
#include <string>

#include "engine/scene/Event.h"
#include "game/core/GoogleMobileAdsController.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class Label;
class MenuSwitcher;
class UI_ButtonSound;

enum class CoinType : int32_t { Silver = 0, Gold = 1 };

/// The shop page; also the menu's link to the advertising service.
class Shop : public MenuBaseScript {
public:
    static void Describe(Type<Shop>& type);
    static void DescribeEnums();

    Ref<MenuSwitcher> MenuController;
    Ref<UI_ButtonSound> Sound;
    std::string appKeyAndroid;
    Ref<SceneObject> WaitWindow;
    bool Awaked = false;

    static inline Ref<Shop> instance, shop;
    static inline bool Ready = false;
    static inline bool AdRegistrated = false;
    /// An advert was reported shown and not yet consumed; set from the service's thread.
    static inline std::atomic<bool> AddShowed{false};
    /// The reward key of the advert being watched; empty when none.
    static inline std::string AdInProgress;
    static inline Event<const std::string&> OnAdShowed;

    /// The wake work; runs once per instance. The menu start calls it too.
    void Wake();
    static void PrepareAdSystem(Shop* shop);
    void TheMenuOpened() override;
    void ShowGoldAd();
    void ShowSilverAd();
    /// A rewarded video that credits nothing: the pending key is dropped.
    static void ShowNoneAd();
    void ShowNoneAdAction() { ShowNoneAd(); }
    static void ShowAnotherAd(const std::string& Key);
    /// Credits the reward of AdInProgress and empties it.
    static void AdShowed();
    static void GoldAdShowed(GoogleMobileAdsController::AdsError error);
    static void SilverAdShowed(GoogleMobileAdsController::AdsError error);
    void ShowWaitWindow();
    void HideWaitWindow();
    /// Registers the flag-setting listener with the advertising service, once per process.
    static void RegisterListener();

private:
    void OnAwake() override { Wake(); }
    void OnUpdate() override;
    static bool RequestVideo(const char* event);
    static void ShowVideo();
    static void Report(const std::string& event, bool mobileToo);
};

/// Shows one of the profile's two coin counts, with group separators and no decimals.
class DrawCoins : public Component {
public:
    static void Describe(Type<DrawCoins>& type);
    CoinType Coin = CoinType::Silver;
    Ref<Label> Text;
    /// The count last shown.
    float Count = 0;

private:
    void OnUpdate() override;
};

}  // namespace vantrel
