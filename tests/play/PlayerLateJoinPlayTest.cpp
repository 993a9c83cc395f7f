// A player who comes into a running round finds the others as they are: their figures, hats, trails,
// weapon skins and poses, the world's broken props, and the looping movers in step.
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

nlohmann::json StoredItem(const std::string& name, int category, const std::string& skin) {
    return {{"ItemName", name}, {"Data", {skin}}, {"ItemCategory", category}};
}

/// Dresses the stored profile as a player who has bought and put on the red cap, the sparks trail, the
/// zombie figure and the desert rifle for the free-for-all.
void DressStoredProfile(const std::string& folder) {
    nlohmann::json container = nlohmann::json::parse(SaveText(folder));
    bool found = false;
    for (auto& entry : container["SavedData"]) {
        if (entry.value("Token", "") != "SaveController") continue;
        nlohmann::json profile = nlohmann::json::parse(FromBase64(entry["Data"].get<std::string>()));
        nlohmann::json& inventory = profile["Inventory"];
        const nlohmann::json hat = StoredItem("Cap", 5, "Standard"),
                             model = StoredItem("Zombie", 6, "Standard"),
                             trail = StoredItem("Spark", 7, "Standard"),
                             rifle = StoredItem("AMM", 1, "Desert");
        inventory["_MiscItems"] = {hat, model, trail};
        for (const nlohmann::json& item : {hat, model, trail, rifle})
            inventory["AllPlayerItems"].push_back(item);
        nlohmann::json loadout = {
            {"Gamemode", 7},
            {"_GameItems",
             {rifle, StoredItem("1914", 2, "Standard"), StoredItem("None", 3, "Standard"),
              StoredItem("Crowbar", 4, "Standard")}}};
        nlohmann::json& presets = inventory["GamemodePlayerItemPreset"];
        if (!presets.is_array()) presets = nlohmann::json::array();
        bool replaced = false;
        for (auto& preset : presets)
            if (preset.is_object() && preset.value("Gamemode", -1) == 7) {
                preset = loadout;
                replaced = true;
            }
        if (!replaced) presets.push_back(loadout);
        entry["Data"] = ToBase64(profile.dump());
        found = true;
    }
    ASSERT_TRUE(found) << "no stored profile in " << folder;
    std::ofstream(folder + "/Saves", std::ios::binary | std::ios::trunc) << container.dump();
}

/// The instances of the class on the players' bodies (their object is the body itself), in scene order.
nlohmann::json OnBodies(Player& p, const std::string& cls, const std::string& below = "") {
    nlohmann::json out = nlohmann::json::array();
    const nlohmann::json reply = p.Do("get " + cls);
    for (const auto& instance : reply["instances"])
        if (instance["path"] == "/PlayerBody(Clone)/Body" + below) out.push_back(instance);
    return out;
}

/// The index among the bodies on that player's screen of the one that wears the cap: A's.
int CapWearer(Player& p) {
    const nlohmann::json items = OnBodies(p, "SyncItems");
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]["fields"]["Hat"] == "Cap") return static_cast<int>(i);
    return -1;
}

/// The fields of the class on A's body, as that player sees it; null until the cap shows who A is.
nlohmann::json OnA(Player& p, const std::string& cls, const std::string& below = "") {
    const int at = CapWearer(p);
    const nlohmann::json all = OnBodies(p, cls, below);
    if (at < 0 || static_cast<std::size_t>(at) >= all.size()) return nullptr;
    return all[static_cast<std::size_t>(at)]["fields"];
}

/// Whether the player's scene holds an object whose path holds the text.
bool HasObject(Player& p, const std::string& part) {
    const nlohmann::json reply = p.Do("get Transform");
    for (const auto& instance : reply["instances"])
        if (instance["path"].get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

nlohmann::json TransformAt(Player& p, const std::string& path) {
    const nlohmann::json reply = p.Do("get Transform");
    for (const auto& instance : reply["instances"])
        if (instance["path"] == path) return instance["fields"];
    return nullptr;
}

/// The crate on that player's screen.
nlohmann::json Crate(Player& p) {
    const nlohmann::json reply = p.Do("get Damager");
    for (const auto& instance : reply["instances"])
        if (instance["path"] == "/Crate") return instance;
    return nullptr;
}

/// The pigeon's bearing round the fountain on that player's screen, in degrees.
double Bearing(Player& p) {
    const nlohmann::json bird = TransformAt(p, "/Pigeon/Bird");
    if (bird.is_null()) return NAN;
    const nlohmann::json& at = bird["position"];
    return std::atan2(at[0].get<double>(), at[2].get<double>()) * 180 / M_PI;
}

double Wrapped(double degrees) {
    return degrees - 360 * std::floor((degrees + 180) / 360);
}

/// Whether the other player's pigeon is within `slack` degrees of the master's: the other's bearing lies
/// on the master's way between a look just before and one just after it.
bool InStep(Player& master, Player& other, double slack, std::string& seen) {
    const double before = Bearing(master), bearing = Bearing(other), after = Bearing(master);
    const double span = std::fmod(after - before + 360, 360);
    const double from = Wrapped(bearing - before);
    seen = master.Name() + " " + std::to_string(before) + ".." + std::to_string(after) + ", " + other.Name() +
           " " + std::to_string(bearing);
    return from >= -slack && from <= span + slack;
}

/// The fields of the own body's instance of the class, on the body's object or the one below it.
nlohmann::json OwnBelow(Player& p, const std::string& cls, const std::string& below) {
    const nlohmann::json all = OnBodies(p, cls, below), mobile = OnBodies(p, "Mobile");
    for (std::size_t i = 0; i < all.size() && i < mobile.size(); ++i)
        if (mobile[i]["fields"]["Mine"] == true) return all[i]["fields"];
    return nlohmann::json::object();
}

nlohmann::json Own(Player& p, const std::string& cls) {
    return OwnBelow(p, cls, "");
}

float Capsule(const nlohmann::json& collider) {
    return collider.is_object() ? collider["height"].get<float>() : NAN;
}

// A wears the red cap, the sparks trail, the zombie figure and the desert rifle. A turns, looks down a
// little, crouches and stays still; B shoots the crate to pieces. Then C comes into the running round:
// C sees A's figure, cap, trail and rifle skin, A's turn, look and crouched figure on the low capsule,
// and the crate broken; the pigeon over the fountain is in step with the others' at its next round, and
// A's capsule stays low on every screen.
TEST_F(Play, PlayerWhoJoinsLateSeesTheOthersAsTheyAreAndTheMoverInStep) {
    Server server;
    const std::string contentA = ContentSpawningAt("late-a", "[8, 0.1, -16]");
    const std::string contentB = ContentSpawningAt("late-b", "[-6, 0.1, -16]");
    const std::string folderA = FreshFolder("late-a-data");
    {
        // A has played before: the profile holds the bought items.
        Player& first = AddPlayer("A0", {.dataDir = folderA, .environment = {{"VANTREL_CONTENT", contentA}}});
        GuestFirstRun(first, "Ann");
        ASSERT_EQ(first.Quit(), 0);
    }
    DressStoredProfile(folderA);
    // Under the sanitizers a frame can outlast the longest step the game's clock takes, and a clock held
    // back so runs the pigeon behind the others' between the master's restarts: there the three play at
    // half speed, where no frame comes near that step.
    const double speed = kSanitizedBuild ? 0.5 : 1;
    Player& a = AddPlayer("A", {.server = &server,
                                .dataDir = folderA,
                                .speed = speed,
                                .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b =
        AddPlayer("B", {.server = &server, .speed = speed, .environment = {{"VANTREL_CONTENT", contentB}}});
    PressWhenShown(a, "Play as guest");
    PressWhenShown(a, "Play online");
    a.Do("until text Server list");
    for (int tries = 0; tries < 300 && ShowsText(a, "Connecting to the server…"); ++tries) a.Do("wait 0.1");
    CreateFreeForAll(a, "Late");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Late");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    WaitUntil(b, "B seeing A's cap", [&] { return CapWearer(b) >= 0; });

    // A turns, looks down a little, crouches and keeps still.
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.2");
    a.Do("look 250 60");
    a.Do("wait 0.5");
    a.Do("key C tap");
    WaitUntil(a, "A crouching", [&] { return Own(a, "Controller")["State"] == "Crouch"; });
    WaitUntil(b, "B seeing A's low capsule",
              [&] { return std::abs(Capsule(OnA(b, "CapsuleCollider")) - 1.4f) < 0.01f; });

    // B looks down at the crate ahead and fires until it breaks, reloading when the shots stop landing.
    b.Do("look 2 0");
    b.Do("wait 0.2");
    auto bPitch = [&] { return OwnBelow(b, "MouseLock", "/Pitch").value("Pitch", NAN); };
    for (int i = 0; i < 80 && !(bPitch() <= -8 && bPitch() >= -10); ++i) {
        b.Do(bPitch() > -8 ? "look 0 3" : "look 0 -1");
        b.Do("wait 0.15");
    }
    ASSERT_LE(bPitch(), -8);
    ASSERT_GE(bPitch(), -10);
    {
        nlohmann::json last = Crate(b)["fields"]["Health"];
        int still = 0;
        b.Do("button left down");
        WaitUntil(
            b, "the crate breaking",
            [&] {
                if (Crate(b)["active"] == false) return true;
                const nlohmann::json now = Crate(b)["fields"]["Health"];
                still = now == last ? still + 1 : 0;
                last = now;
                if (still > 25) {
                    b.Do("button left up");
                    b.Do("key R tap");
                    b.Do("wait 3");
                    b.Do("button left down");
                    still = 0;
                }
                return false;
            },
            90);
        b.Do("button left up");
    }
    WaitUntil(a, "A seeing the crate broken", [&] { return Crate(a)["active"] == false; });

    // Before C comes, B's pigeon has long been in step with the master's.
    std::string seen;
    WaitUntil(
        b, "B's pigeon in step", [&] { return InStep(a, b, 20, seen); }, 15);
    const nlohmann::json aBody = Own(a, "Transform"), aHead = OwnBelow(a, "Transform", "/Pitch");
    ASSERT_EQ(Own(a, "Controller")["State"], "Crouch");

    // C comes into the running round.
    Player& c = AddPlayer("C", {.server = &server, .speed = speed});
    IntoLobby(c, "Cid");
    CreateFreeForAll(c, "Late");
    const double joined = c.Do("wait 0")["time"].get<double>();
    WaitUntil(c, "C seeing A's body", [&] { return CapWearer(c) >= 0; });
    WaitUntil(c, "C seeing A's figure", [&] {
        const nlohmann::json model = OnA(c, "ModelController");
        return model.is_object() && model["ModelIsLoaded"] == true && model["LastModel"].is_object() &&
               model["LastModel"]["SaveName"] == "Zombie";
    });
    WaitUntil(c, "C seeing A's cap", [&] { return HasObject(c, "/Cap(Clone)"); });
    WaitUntil(c, "C seeing A's trail", [&] {
        return OnA(c, "SyncItems")["Trail"] == "Spark" && HasObject(c, "/TrailAnchor/Spark(Clone)");
    });
    WaitUntil(c, "C seeing A's desert rifle", [&] {
        const nlohmann::json reply = c.Do("get SkinHelper");
        for (const auto& instance : reply["instances"])
            if (instance["path"].get<std::string>().find("/AMM_Third") != std::string::npos &&
                instance["fields"]["LastSkin"] == "Desert")
                return true;
        return false;
    });
    // The crouched figure: the zombie's rig sits low, as the crouch holds it.
    WaitUntil(c, "C seeing A crouch", [&] {
        const nlohmann::json reply = c.Do("get Transform");
        for (const auto& instance : reply["instances"])
            if (instance["path"].get<std::string>().ends_with("/Zombie(Clone)/Rig"))
                return instance["fields"]["position"][1].get<float>() < -0.3f;
        return false;
    });
    WaitUntil(c, "C seeing A's low capsule",
              [&] { return std::abs(Capsule(OnA(c, "CapsuleCollider")) - 1.4f) < 0.01f; });
    // Where A stands, turned and looking as A does.
    WaitUntil(c, "C seeing A's place and turn", [&] {
        const nlohmann::json body = OnA(c, "Transform"), head = OnA(c, "Transform", "/Pitch");
        if (!body.is_object() || !head.is_object()) return false;
        const nlohmann::json &at = body["position"], &want = aBody["position"];
        const nlohmann::json &turn = body["rotation"], &wantTurn = aBody["rotation"];
        const nlohmann::json &look = head["rotation"], &wantLook = aHead["rotation"];
        bool near = std::hypot(at[0].get<float>() - want[0].get<float>(),
                               at[2].get<float>() - want[2].get<float>()) < 0.2f;
        for (int i = 0; i < 4; ++i) {
            near = near && std::abs(turn[i].get<float>() - wantTurn[i].get<float>()) < 0.02f;
            near = near && std::abs(look[i].get<float>() - wantLook[i].get<float>()) < 0.02f;
        }
        return near;
    });
    WaitUntil(c, "C seeing the crate broken", [&] { return Crate(c)["active"] == false; });
    EXPECT_LE(Crate(c)["fields"]["Health"].get<float>(), 0) << "the crate's health as the breaking left it";

    // The pigeon: in step with the master's and B's once the master's round has come round. B's and C's
    // restart on the same call from the master, so they agree more closely than either with the master,
    // whose own clip runs on from its first loop.
    WaitUntil(c, "a whole round of the pigeon since C came",
              [&] { return c.Do("wait 0")["time"].get<double>() - joined > 13; });
    EXPECT_TRUE(InStep(a, c, 20, seen)) << seen;
    EXPECT_TRUE(InStep(b, c, 12, seen)) << seen;
    EXPECT_TRUE(InStep(a, b, 20, seen)) << seen;

    // A is still crouched, on a low capsule, on every screen.
    EXPECT_EQ(Own(a, "Controller")["State"], "Crouch");
    EXPECT_NEAR(Capsule(Own(a, "CapsuleCollider")), 1.4f, 0.01f) << "A's own capsule";
    for (Player* p : {&b, &c})
        EXPECT_NEAR(Capsule(OnA(*p, "CapsuleCollider")), 1.4f, 0.01f) << p->Name() << " sees A standing";
    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
