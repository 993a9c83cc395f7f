#include <algorithm>
#include <string>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The described field of every shown instance of the class whose path ends with the suffix.
std::vector<nlohmann::json> ShownFields(Player& p, const std::string& type, const std::string& field,
                                        const std::string& suffix) {
    std::vector<nlohmann::json> out;
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& one : reply["instances"])
        if (one["active"] == true && one["path"].get<std::string>().ends_with(suffix))
            out.push_back(one["fields"][field]);
    return out;
}

/// The colour of the cross's bar as the player sees it (the one shown of any body's copy).
std::string CrossColour(Player& p) {
    const auto colours = ShownFields(p, "Panel", "Color", "/Cross/CrossH");
    return colours.empty() ? std::string() : colours.front().dump();
}

/// The widest cross of any body's crosshair; only the own one moves.
float CrossScale(Player& p) {
    float widest = 0;
    const nlohmann::json reply = p.Do("get CrosshairController lastScale");
    for (const auto& one : reply["instances"])
        widest = std::max(widest, one["fields"]["lastScale"][0].get<float>());
    return widest;
}

/// Turns the player's view by degrees to the right (negative: left); 30 degrees for 400 pixels.
void Turn(Player& p, float right) {
    p.Do("look " + std::to_string(static_cast<int>(right * 400 / 30)) + " 0");
    p.Do("wait 0.3");
}

// Ann stands 8 m behind Bob on the town square, both facing north. Her cross turns hostile over Bob
// and plain over the empty lane; her shots hurt him: his health falls and his ring turns to point behind
// him, where she stands; held fire widens her cross beyond its resting size.
TEST_F(Play, HudTheCrossColoursOverAPlayerGrowsWithFireAndTheRingPointsAtTheShooter) {
    Server server;
    Player& a =
        AddPlayer("A", {.server = &server,
                        .environment = {{"VANTREL_CONTENT", ContentSpawningAt("cross-a", "[-4, 0.1, 8]")}}});
    Player& b =
        AddPlayer("B", {.server = &server,
                        .environment = {{"VANTREL_CONTENT", ContentSpawningAt("cross-b", "[-4, 0.1, 16]")}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Cross");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Cross");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    a.Do("wait 1.5");
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.3");

    // Over Bob the cross takes the hostile colour; turned away to the empty lane it is plain again.
    WaitUntil(a, "saw Bob under the cross", [&] {
        return ShownFields(a, "Label", "Text", "/PlayerPanel/Name") == std::vector<nlohmann::json>{"Bob"};
    });
    const std::string hostile = CrossColour(a);
    Turn(a, 90);
    WaitUntil(a, "lost Bob", [&] { return ShownFields(a, "Label", "Text", "/PlayerPanel/Name").empty(); });
    const std::string plain = CrossColour(a);
    EXPECT_NE(hostile, plain) << "the cross changes colour over a player";
    Turn(a, -90);
    WaitUntil(a, "saw Bob again", [&] { return CrossColour(a) == hostile; });

    // One shot: Bob's health readout falls, and his ring shows, pointing behind him.
    const std::string full = ShownFields(b, "Label", "Text", "/Hud/Health/Value").front().get<std::string>();
    a.Do("button left tap");
    WaitUntil(b, "was hurt", [&] {
        const auto shown = ShownFields(b, "Label", "Text", "/Hud/Health/Value");
        return !shown.empty() && shown.front().get<std::string>() != full;
    });
    WaitUntil(b, "showed the ring", [&] {
        const auto alpha = ShownFields(b, "CanvasGroup", "Alpha", "/DamageRing");
        return !alpha.empty() && alpha.front().get<float>() > 0.5f;
    });
    auto behind = [&] {
        const nlohmann::json reply = b.Do("get CrosshairController angle");
        for (const auto& one : reply["instances"]) {
            const float angle = one["fields"]["angle"].get<float>();
            if (angle > 160 && angle < 200) return true;
        }
        return false;
    };
    WaitUntil(b, "pointed the ring behind, at Ann", behind);

    // Held fire opens Ann's cross well beyond its resting size; it closes again once she stops.
    const float resting = CrossScale(a);
    a.Do("button left down");
    float widest = resting;
    for (int i = 0; i < 8; ++i) {
        a.Do("wait 0.1");
        widest = std::max(widest, CrossScale(a));
    }
    a.Do("button left up");
    EXPECT_GT(widest, resting + 5) << "the cross grows with fire";
    WaitUntil(a, "closed the cross", [&] { return CrossScale(a) < resting + 1; });

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
