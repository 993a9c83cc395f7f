// The daily gift's popup on the menu's home page, as the page is left and opened again.
#include <gtest/gtest.h>

#include "engine/content/Preferences.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SaveController.h"
#include "game/menu/appearance/shop/DayGift.h"

namespace vantrel::test {
namespace {

class DayGiftPopup : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Preferences::DeleteAll();
        SceneObject& services = SceneObject::Create("Services");
        save = &services.AddComponent<SaveController>();
        SaveController::instance = save;
        save->Data = SaveData(0);
    }
    void TearDown() override {
        SaveController::instance = nullptr;
        Preferences::DeleteAll();
        SceneTest::TearDown();
    }
    SaveController* save = nullptr;
};

TEST_F(DayGiftPopup, LeavingThePageWhileTheCoinsFadeLeavesNoPopupBehind) {
    SceneObject& page = SceneObject::Create("Main");
    SceneObject& giftObject = SceneObject::Create("DailyGift", &page.GetTransform());
    SceneObject& panel = SceneObject::Create("GiftPanel", &giftObject.GetTransform());
    SceneObject& popup = SceneObject::Create("GiftPopup", &giftObject.GetTransform());
    popup.SetActive(false);
    DayGift& gift = giftObject.AddComponent<DayGift>();
    gift.All = &panel;
    gift.GetedGift = &popup;
    Step();

    save->Data.GiftDay = 1;  // at least 25 coins (the first day's gift may be nothing)
    const float before = save->Data.Profile.SilverCoins();
    gift.TakeGift();
    EXPECT_GT(save->Data.Profile.SilverCoins(), before);
    EXPECT_FALSE(panel.ActiveSelf());
    Step(30);
    ASSERT_TRUE(popup.ActiveSelf()) << "the coins are fading in";

    page.SetActive(false);  // another tab is opened half-way through the fade
    Step(10);
    page.SetActive(true);
    Step();
    EXPECT_FALSE(popup.ActiveSelf()) << "a popup left half shown would cover the page for good";

    gift.TakeGift();
    EXPECT_FALSE(popup.ActiveSelf()) << "the gift was taken once; a second press gives nothing";
}

}  // namespace
}  // namespace vantrel::test
