/*
 * Checks buying in the in-game role shop: which offers can be bought, what they cost and when the
 * buy button shows. A test selects an item, buys it and then reads the credits, the button and the
 * radar object. The button's visibility is the shop's own verdict on the selected offer, so it
 * must be refreshed after a purchase and after a change of credits.
 */
#include "game/session/SessionFixture.h"
#include "game/session/modes/RoleShop.h"

namespace vantrel::test {
namespace {

class RoleShopTest : public SessionTest {
protected:
    /// A shop already opened for the role, with a one-time radar at `radarPrice` and a mute at 1.
    InGameShopBase& Shop(uint8_t radarPrice) {
        SceneObject& body = SceneObject::Create("Body");
        InGameShopBase& shop = body.AddComponent<InGameShopBase>();
        radar = &SceneObject::Create("Radar");
        // The radar starts hidden, so seeing it active proves that the purchase took effect.
        radar->SetActive(false);
        auto& addRadar = body.AddComponent<Role_AddRadar>();
        addRadar.RadarActive = radar;
        addRadar.OneBuy = true;
        auto& mute = body.AddComponent<Role_Mute>();
        shop.ActiveForMyRole = true;
        // Item 0 is the one-time radar and item 1 the mute. The index is what Select takes.
        shop.MyRole.Items = {{radarPrice, {}, {}, "", false, &addRadar}, {1, {}, {}, "", false, &mute}};
        buy = &SceneObject::Create("Buy");
        shop.BuyButton = buy;
        return shop;
    }
    SceneObject* radar = nullptr;
    SceneObject* buy = nullptr;
};

TEST_F(RoleShopTest, AOneTimeOfferIsBoughtOnceAndSpendingRefreshesTheDetailView) {
    InGameShopBase& shop = Shop(0);  // a free offer leaves the credits where they were
    shop.Select(0);
    shop.BuySelectedItem();
    EXPECT_TRUE(radar->ActiveSelf());
    EXPECT_TRUE(shop.MyRole.Items[0].AlreadyBuyed);
    EXPECT_FALSE(buy->ActiveSelf()) << "the view follows the purchase though the credits did not change";
    // Hiding the radar again makes a second purchase visible if it were to go through.
    radar->SetActive(false);
    shop.BuySelectedItem();
    EXPECT_FALSE(radar->ActiveSelf()) << "a bought one-time offer is refused, not only hidden";
}

TEST_F(RoleShopTest, TwoCreditsBuyAnOfferOfTwoOnceAndThenNothingCostingOne) {
    InGameShopBase& shop = Shop(2);
    shop.Select(0);
    EXPECT_TRUE(buy->ActiveSelf());
    // The shop starts with two credits, so this purchase leaves exactly 0.
    shop.BuySelectedItem();
    EXPECT_EQ(shop.Credits(), 0);
    shop.Select(1);
    EXPECT_FALSE(buy->ActiveSelf()) << "no money for the mute";
    // Buying is tried although the button is hidden: the refusal must come from the shop itself,
    // and the credits must stay at 0.
    shop.BuySelectedItem();
    EXPECT_EQ(shop.Credits(), 0);
    // The mute is still selected and costs 1, so three credits bring its button back without a new
    // Select.
    shop.SetCredits(3);  // credits arrive: the view refreshes
    EXPECT_TRUE(buy->ActiveSelf());
    shop.ActiveForMyRole = false;
    shop.SetCredits(9);
    EXPECT_EQ(shop.Credits(), 3) << "a role without a shop ignores credits";
}

}  // namespace
}  // namespace vantrel::test
