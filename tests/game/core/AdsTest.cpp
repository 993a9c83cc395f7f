/*
 * Checks how the advert controller reads its control record, starts the advert service once, and
 * shows an interstitial after a notice. The record and its availability flag are statics of
 * GoogleMobileAdsController, so a test can set them directly and do without a controller. From
 * there ShowInterstitialAd decides whether to show the notice and overlay, and later the advert.
 * The phone side is observed through phone::Ads and phone::SystemBridge, where queued UI steps
 * must be run before a toast can be seen.
 */
#include <stdexcept>

#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GoogleMobileAdsController.h"
#include "platform/phone/Ads.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel::test {
namespace {

// Resets the phone singletons and the controller's statics on both sides of a test, since they
// outlive the scene and a leftover record would change what the next test is allowed to show.
class Adverts : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        phone::Ads::Get().Reset();
        phone::SystemBridge::Get().Reset();
        GoogleMobileAdsController::infoAvailable = false;
        GoogleMobileAdsController::ControlInfo = {};
    }
    void TearDown() override {
        phone::Ads::Get().Reset();
        phone::SystemBridge::Get().Reset();
        GoogleMobileAdsController::infoAvailable = false;
        GoogleMobileAdsController::ControlInfo = {};
        SceneTest::TearDown();
    }
    // Builds the advert component with a hidden overlay as its child. The overlay is linked
    // between BeginCreation and EndCreation, so the reference is in place before creation is
    // finished.
    ShowInterstitialAd& Interstitial(SceneObject*& overlay) {
        SceneObject& o = SceneObject::Create("Ads");
        overlay = &SceneObject::Create("Loading", &o.GetTransform());
        overlay->SetActive(false);
        Runtime::Get().BeginCreation();
        auto& ad = o.AddComponent<ShowInterstitialAd>();
        ad.LoadingAdverstion = Ref<SceneObject>(overlay);
        Runtime::Get().EndCreation();
        return ad;
    }
};

TEST_F(Adverts, TheRecordReadsByNameAndKeepsDefaultsForAbsentKeys) {
    const InfoData full = InfoData::Deserialize(
        R"({"Ip":"1.2.3.4","Blocked":true,"Country":"NL","AdsRestricted":true,"Time":{"Year":2026,"Sec":7}})");
    EXPECT_TRUE(full.AdsRestricted);
    EXPECT_EQ(full.Country, "NL");
    EXPECT_EQ(full.Time.Year, 2026u);
    EXPECT_EQ(full.Time.Sec, 7u);
    // An empty object is valid and leaves the restriction off; the four inputs below are refused,
    // the last one because a text stands where a bool belongs.
    EXPECT_FALSE(InfoData::Deserialize("{}").AdsRestricted);
    for (const char* bad : {"", "not json", "[1]", R"({"AdsRestricted":"yes"})"})
        EXPECT_THROW(InfoData::Deserialize(bad), std::runtime_error) << bad;
}

TEST_F(Adverts, TwoControllersFetchTheLocalRecordAndStartTheServiceOnce) {
    for (int i = 0; i < 2; ++i) {
        SceneObject& o = SceneObject::Create("AdsController");
        o.AddComponent<GoogleMobileAdsController>().InfoURL = "https://local.invalid/ads";
    }
    for (int i = 0; i < 20 && !GoogleMobileAdsController::InfoAvailable(); ++i) Step();
    // Gives the second controller time to finish too, so that a second start of the service would
    // be counted.
    Step(3);
    EXPECT_TRUE(GoogleMobileAdsController::InfoAvailable());
    EXPECT_TRUE(phone::Ads::Get().IsInitialized(phone::Both));
    EXPECT_EQ(phone::Ads::Get().initializeCalls, 1);
}

TEST_F(Adverts, InterstitialShowsNoticeAndOverlayThenTheAdvertTwoSecondsLater) {
    GoogleMobileAdsController::infoAvailable = true;
    SceneObject* overlay = nullptr;
    ShowInterstitialAd& ad = Interstitial(overlay);
    // Lets the component start, so an advert is loaded before it is asked for.
    Step();
    ad.ShowLoadingAdverstion();
    phone::SystemBridge::Get().RunUiSteps();
    EXPECT_EQ(phone::SystemBridge::Get().TakeToasts(),
              std::vector<std::string>{"In 1 second an advertisement will be shown."});
    EXPECT_TRUE(overlay->ActiveSelf());
    // The frames add up: 60 fall short of the two seconds, and the 70 after them bring the total
    // to 130, which is past it.
    Step(60);
    EXPECT_EQ(phone::Ads::Get().Showing(), 0) << "the notice waits two seconds";
    Step(70);
    EXPECT_EQ(phone::Ads::Get().Showing(), phone::Interstitial);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(Adverts, RestrictedOrNothingLoadedShowsNothing) {
    GoogleMobileAdsController::infoAvailable = true;
    GoogleMobileAdsController::ControlInfo.AdsRestricted = true;
    SceneObject* overlay = nullptr;
    ShowInterstitialAd& ad = Interstitial(overlay);
    Step();
    ad.ShowLoadingAdverstion();
    // Longer than the 130 frames after which the test above sees its advert, so a late one would
    // be caught.
    Step(150);
    EXPECT_FALSE(phone::Ads::Get().IsInitialized(phone::Both));
    phone::SystemBridge::Get().RunUiSteps();
    EXPECT_TRUE(phone::SystemBridge::Get().TakeToasts().empty());
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(phone::Ads::Get().Showing(), 0);

    // Allowed, but loading fails: no notice either.
    GoogleMobileAdsController::ControlInfo.AdsRestricted = false;
    // The restriction kept the service from starting, so it is started by hand; failLoading then
    // makes the missing advert the only reason for silence.
    phone::Ads::Get().Initialize("k", phone::Both);
    phone::Ads::Get().failLoading = true;
    ad.ShowLoadingAdverstion();
    phone::SystemBridge::Get().RunUiSteps();
    EXPECT_TRUE(phone::SystemBridge::Get().TakeToasts().empty());
    EXPECT_FALSE(overlay->ActiveSelf());
}

}  // namespace
}  // namespace vantrel::test
