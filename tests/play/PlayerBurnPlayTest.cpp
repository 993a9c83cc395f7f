// A player set alight: the burn's ticks and its end on the burning player's clock, and the flames on that
// body as the other player sees them.
#include <cmath>
#include <string>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The described fields of every live instance of the class, in scene order.
nlohmann::json All(Player& p, const std::string& cls) {
    nlohmann::json out = nlohmann::json::array();
    const nlohmann::json reply = p.Do("get " + cls);
    for (const auto& instance : reply["instances"]) out.push_back(instance["fields"]);
    return out;
}

/// The fields of the class on the own body (mine) or on the other player's (not mine).
nlohmann::json OnBody(Player& p, const std::string& cls, bool mine) {
    const nlohmann::json all = All(p, cls), mobile = All(p, "Mobile");
    for (std::size_t i = 0; i < all.size() && i < mobile.size(); ++i)
        if (mobile[i]["Mine"].get<bool>() == mine) return all[i];
    return nlohmann::json::object();
}

/// How many bodies burn visibly on that player's screen: their flames object is shown.
int FlamesShown(Player& p) {
    int n = 0;
    const nlohmann::json reply = p.Do("get ParticleSystem");
    for (const auto& instance : reply["instances"])
        n += instance["active"] == true && instance["path"].get<std::string>().ends_with("/Body/Flames");
    return n;
}

/// The own body's health and burn state, read in one frame with that frame's time.
struct Look {
    double time = 0;
    float health = -1;
    bool burning = false;
    int fireTime = 0;
};

Look LookAtOwnHealth(Player& p) {
    const std::vector<nlohmann::json> replies = p.DoAll({"get PlayerHealth", "get Mobile Mine", "wait 0"});
    Look look;
    look.time = replies[2]["time"].get<double>();
    const nlohmann::json& health = replies[0]["instances"];
    const nlohmann::json& mobile = replies[1]["instances"];
    for (std::size_t i = 0; i < health.size() && i < mobile.size(); ++i)
        if (mobile[i]["fields"]["Mine"] == true) {
            const nlohmann::json& fields = health[i]["fields"];
            look.health = fields["Health"].get<float>();
            look.burning = fields["PlayerFire_Active"].get<bool>();
            look.fireTime = fields["FireTime"].get<int>();
        }
    return look;
}

// A, one step behind B on the square, gives B a single burst of the flamethrower. B's health drops by the
// flame's hit, then once a second by a whole-number tick, fourteen times, and the flames go out fifteen
// seconds after the hit, all on B's own clock; A sees the flames on B's body while B burns and not after,
// and B's health as B has it.
TEST_F(Play, PlayerSetAlightBurnsInTicksForFifteenSecondsAndTheOtherSeesTheFlames) {
    Server server;
    const std::string contentA = ContentSpawningAt("burn-a", "[-4, 0.1, 8]");
    const std::string contentB = ContentSpawningAt("burn-b", "[-4, 0.1, 12]");
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    // Under the sanitizer B's clock runs at half speed, so that its long frames do not blur the ticks.
    Player& b = AddPlayer("B", {.server = &server,
                                .speed = kSanitizedBuild ? 0.5 : 1.0,
                                .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Burn");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Burn");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    WaitUntil(a, "B standing before A", [&] {
        const nlohmann::json reply = a.Do("get Transform position");
        int standing = 0;
        for (const auto& instance : reply["instances"])
            standing += instance["path"] == "/PlayerBody(Clone)/Body" &&
                        instance["fields"]["position"][1].get<float>() > 0.8f;
        return standing == 2;
    });
    // A's slots as if the flamethrower had been picked up on the way.
    a.Do(
        "set InventoryMilitary _Items"
        " [{Name: AMM, ItemClass: Primary, AmmoIN: 30, AmmoHas: 90, MaxAmmo: 120},"
        " {Name: Flamethrower, ItemClass: Primary, AmmoIN: 50, AmmoHas: 100, MaxAmmo: 100}]");
    a.Do("key Alpha2 tap");
    WaitUntil(a, "the flamethrower in hand", [&] {
        const nlohmann::json weapon = OnBody(a, "WeaponController", true);
        return weapon.value("currentWeaponName", "") == "Flamethrower" &&
               weapon.value("WeaponChangeInProgress", true) == false;
    });
    EXPECT_EQ(FlamesShown(a), 0);
    EXPECT_EQ(FlamesShown(b), 0);

    // One burst (a tap is one flame) at a time, until one lands: a hit before the round's preparation
    // is over does nothing.
    Look look = LookAtOwnHealth(b);
    double litAfter = look.time;  // B's clock: the hit came after this look and by the next
    for (int burst = 0; burst < 20 && !look.burning; ++burst) {
        a.Do("button left tap");
        for (int i = 0; i < 30; ++i) {
            b.Do("wait 0.1");
            const Look next = LookAtOwnHealth(b);
            if (!look.burning) litAfter = look.time;
            look = next;
            if (look.burning) break;
        }
    }
    ASSERT_TRUE(look.burning) << "the flame never set B alight";
    const double litBy = look.time;
    EXPECT_GE(look.fireTime, 14) << "one flame hit burns fifteen ticks";
    EXPECT_LE(look.fireTime, 15) << "the burst hit B more than once";
    const float hitHealth = look.health;
    EXPECT_EQ(hitHealth, std::round(hitHealth));
    EXPECT_GE(hitHealth, 100 - 6) << "the flame's hit is at most its 6";
    EXPECT_LT(hitHealth, 100);
    EXPECT_EQ(FlamesShown(b), 1) << "B's own flames show";
    WaitUntil(a, "A seeing B's flames", [&] { return FlamesShown(a) == 1; });
    EXPECT_TRUE(OnBody(a, "PlayerHealth", false).value("PlayerFire_Active", false));
    EXPECT_FALSE(OnBody(a, "PlayerHealth", true).value("PlayerFire_Active", true)) << "A does not burn";

    // B's clock from the hit on: each change is bracketed between two looks.
    struct Change {
        double after, by;
        float health;
    };
    std::vector<Change> ticks;
    double outAfter = 0, outBy = 0;
    bool sawFlamesMidway = false;
    while (look.time - litBy < 30 && (outBy == 0 || look.time - outBy < 3)) {
        b.Do("wait 0.1");
        const Look next = LookAtOwnHealth(b);
        if (next.health != look.health) ticks.push_back({look.time, next.time, next.health});
        if (outBy == 0 && !next.burning) {
            outAfter = look.time;
            outBy = next.time;
        }
        // Midway through the burn the other player still sees the flames.
        if (!sawFlamesMidway && next.burning && next.time - litBy > 7) sawFlamesMidway = FlamesShown(a) == 1;
        look = next;
    }
    ASSERT_GT(outBy, 0) << "the flames never went out";
    EXPECT_TRUE(sawFlamesMidway) << "A lost sight of the flames while B still burned";
    // Fourteen ticks a second apart, the first a second after the hit, and the flames out a second after
    // the last: 15 s in all. A frame may make a call a little late, never early, and the next second is
    // counted from there.
    constexpr double kLate = 0.35;
    ASSERT_EQ(ticks.size(), 14u) << "health changes seen while burning";
    double fromAfter = litAfter, fromBy = litBy;
    float before = hitHealth;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const Change& tick = ticks[k];
        EXPECT_GE(tick.by - fromAfter, 1 - 1e-3) << "tick " << k + 1 << " came early";
        EXPECT_LT(tick.after - fromBy, 1 + kLate) << "tick " << k + 1 << " came late";
        EXPECT_LT(tick.health, before) << "tick " << k + 1;
        EXPECT_EQ(tick.health, std::round(tick.health)) << "tick " << k + 1;
        EXPECT_LE(tick.by, outAfter) << "tick " << k + 1 << " came with or after the flames' end";
        fromAfter = tick.after;
        fromBy = tick.by;
        before = tick.health;
    }
    EXPECT_GE(outBy - fromAfter, 1 - 1e-3) << "the flames went out early";
    EXPECT_LT(outAfter - fromBy, 1 + kLate) << "the flames went out late";
    EXPECT_GT(outBy - litAfter, 15 - 1e-3);
    EXPECT_GT(look.health, 0) << "one burn does not kill";
    EXPECT_EQ(FlamesShown(b), 0);
    // A sees the flames gone, and B's health as B has it.
    WaitUntil(a, "A seeing B's flames go out", [&] { return FlamesShown(a) == 0; });
    WaitUntil(a, "A seeing B's health",
              [&] { return OnBody(a, "PlayerHealth", false).value("Health", -1.0f) == look.health; });
    a.Do("wait 2");
    EXPECT_EQ(FlamesShown(a), 0) << "the flames came back";
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
