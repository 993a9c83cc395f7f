#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

struct Vector {
    double x, y, z;
};
double Distance(Vector a, Vector b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

bool Shows(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

void WaitText(Player& p, const std::string& text) {
    for (int tries = 0; tries < 600 && !Shows(p, text); ++tries) p.Do("wait 0.1");
    EXPECT_TRUE(Shows(p, text)) << p.Name() << " never saw " << text;
}

nlohmann::json Instances(Player& p, const std::string& type) {
    return p.Do("get " + type)["instances"];
}

nlohmann::json Field(Player& p, const std::string& type, const std::string& field) {
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& instance : reply["instances"])
        if (instance["fields"].contains(field)) return instance["fields"][field];
    return nullptr;
}

void WaitField(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    for (int tries = 0; tries < 600; ++tries) {
        if (Field(p, type, field) == value) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": " << type << "." << field << " never became " << value.dump() << "; "
           << p.Do("get " + type + " " + field).dump();
}

void WaitCount(Player& p, const std::string& type, std::size_t n) {
    for (int tries = 0; tries < 600 && Instances(p, type).size() != n; ++tries) p.Do("wait 0.1");
    ASSERT_EQ(Instances(p, type).size(), n) << p.Name() << ": " << type;
}

/// Opens a sandbox room on the given map under the name the page offers, and returns that name.
std::string OpenSandbox(Player& p, const std::string& mapLabel, const std::string& scene) {
    PressWhenShown(p, "Create room");
    p.Do("until text Room name");
    PressWhenShown(p, "Sandbox");
    PressWhenShown(p, mapLabel);
    for (int tries = 0; tries < 300 && Field(p, "ServerCreator", "MapID") == -1; ++tries) p.Do("wait 0.1");
    const std::string room = Field(p, "ServerCreator", "RoomName");
    // A press made before the lobby's connection is ready only finishes connecting; pressed again then.
    for (int tries = 0; tries < 12 && p.Scene() == "Menu"; ++tries) {
        PressWhenShown(p, "Create");
        for (int step = 0; step < 50 && p.Scene() == "Menu"; ++step) p.Do("wait 0.1");
    }
    p.Do("until scene " + scene);
    return room;
}

/// Joins a room by its row in the server list, as a friend told its name does.
void JoinFromList(Player& p, const std::string& room, const std::string& scene) {
    PressWhenShown(p, "Server list");
    p.Do("until text " + room);
    PressWhenShown(p, room);
    p.Do("until scene " + scene);
}

TEST_F(Play, SandboxABuilderSpawnsPropsFromTheMenuAndTheOthersSeeThem) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    EnterLobby(a, "Ann");
    const std::string room = OpenSandbox(a, "Flats", "Sandbox_Flats");
    // A body at once, with nobody else in the room.
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    WaitCount(a, "PlayerGameModeController", 1);

    // U opens the spawn menu; a click on a prop closes it and drops the prop.
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    WaitText(a, "Blocks");
    a.Do("click Furniture");
    WaitText(a, "Chair");
    a.Do("click Chair");
    WaitField(a, "CurrentMenu", "menu", "Game");
    WaitCount(a, "PropSynchronizer", 1);
    EXPECT_EQ(Field(a, "QMenu_Prop", "Name"), "Chair");
    // Its identity comes a second later, from its owner.
    for (int tries = 0; tries < 300 && Field(a, "PropSynchronizer", "UniqueGUID") == ""; ++tries)
        a.Do("wait 0.1");
    EXPECT_EQ(Field(a, "PropSynchronizer", "UniqueGUID").get<std::string>().size(), 36u);
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    // The menu kept the open category; the crate is among the barrels.
    EXPECT_TRUE(Shows(a, "Sofa"));
    a.Do("click Barrels");
    WaitText(a, "Crate");
    a.Do("click Crate");
    WaitCount(a, "PropSynchronizer", 2);
    a.Do("wait 1");

    // Ann colours and reshapes a big cube with the tools from the menu; Bob sees every change. The
    // chair and the crate lie where she looked, so she turns to free ground first: a cube dropped onto
    // them may slide off past the crosshair, the more so when physics lags behind slow frames.
    a.Do("look 1 0");  // a small motion first, by whose frame the game has the mouse again
    a.Do("look 400 0");
    a.Do("wait 0.3");
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    a.Do("click Blocks");
    WaitText(a, "Big cube");
    a.Do("click Big cube");
    WaitCount(a, "PropSynchronizer", 3);
    WaitField(a, "CurrentMenu", "menu", "Game");
    // Shot only once the look-at panel names the cube, which has then landed under the crosshair.
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    WaitText(a, "Big cube");
    EXPECT_EQ(Field(a, "WeaponController", "currentWeaponName"), "Gravity_Gun") << "the loadout's default";
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    a.Do("click Tools");
    WaitText(a, "Take colour tool");
    a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
    a.Do("click Red");
    a.Do("wait 0.3");
    a.Do("click Take colour tool");
    WaitField(a, "WeaponController", "currentWeaponName", "Color_Tool");
    a.Do("wait 0.5");
    a.Do("button left tap");
    auto colourOf = [](Player& p) {
        const nlohmann::json parts = p.Do("get PropPart NewColor")["instances"];
        for (const auto& part : parts)
            if (part["path"].get<std::string>().find("Cube2") != std::string::npos)
                return part["fields"]["NewColor"];
        return nlohmann::json();
    };
    // The palette's red, #E53935.
    auto isRed = [](const nlohmann::json& c) {
        return c.is_array() && c.size() == 4 && std::abs(c[0].get<double>() - 0.898) < 0.01 &&
               std::abs(c[1].get<double>() - 0.224) < 0.01 && std::abs(c[2].get<double>() - 0.208) < 0.01;
    };
    for (int tries = 0; tries < 300 && !isRed(colourOf(a)); ++tries) a.Do("wait 0.1");
    EXPECT_TRUE(isRed(colourOf(a))) << colourOf(a).dump();
    // Looking at it names it, its owner, scale and mass.
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    WaitText(a, "Big cube");
    WaitText(a, "Owner: ");
    WaitText(a, "160.0");
    // The weight tool goes into the other tool slot; the gravity gun stays in the inventory.
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    a.Do("click Weight");
    WaitText(a, "Take weight tool");
    a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
    a.Do("click Take weight tool");
    WaitField(a, "WeaponController", "currentWeaponName", "Weight_Tool");
    a.Do("wait 0.5");
    a.Do("button left tap");
    auto weightChanged = [](Player& p) {
        const nlohmann::json parts = p.Do("get PropPart WeightChanged")["instances"];
        for (const auto& part : parts)
            if (part["path"].get<std::string>().find("Cube2") != std::string::npos)
                return part["fields"]["WeightChanged"] == true;
        return false;
    };
    for (int tries = 0; tries < 300 && !weightChanged(a); ++tries) a.Do("wait 0.1");
    EXPECT_TRUE(weightChanged(a));
    const std::string items = a.Do("get InventorySandbox _Items").dump();
    for (const char* held : {"\"Gravity_Gun\"", "\"Color_Tool\"", "\"Weight_Tool\""})
        EXPECT_NE(items.find(held), std::string::npos) << held << " in " << items;
    // A second player joins late and finds both props, each with its owner's identity.
    EnterLobby(b, "Bob");
    JoinFromList(b, room, "Sandbox_Flats");
    WaitCount(b, "PropSynchronizer", 3);
    for (int tries = 0; tries < 300; ++tries) {
        const auto props = b.Do("get PropSynchronizer UniqueGUID")["instances"];
        if (props.size() == 3 && props[0]["fields"]["UniqueGUID"] != "" &&
            props[1]["fields"]["UniqueGUID"] != "")
            break;
        b.Do("wait 0.1");
    }
    const nlohmann::json guids = b.Do("get PropSynchronizer UniqueGUID");
    for (const auto& prop : guids["instances"])
        EXPECT_EQ(prop["fields"]["UniqueGUID"].get<std::string>().size(), 36u);
    WaitCount(b, "PlayerGameModeController", 2);

    // Bob, joining later, finds the cube coloured and its weight set.
    for (int tries = 0; tries < 300 && !isRed(colourOf(b)); ++tries) b.Do("wait 0.1");
    EXPECT_TRUE(isRed(colourOf(b))) << colourOf(b).dump();
    EXPECT_TRUE(weightChanged(b));

    // The remover takes the cube away for both.
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    a.Do("click Remover");
    WaitText(a, "Take remover tool");
    a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
    a.Do("click Take remover tool");
    WaitField(a, "WeaponController", "currentWeaponName", "Remover_Tool");
    a.Do("wait 0.5");
    a.Do("button left tap");
    WaitCount(a, "PropSynchronizer", 2);
    WaitCount(b, "PropSynchronizer", 2);

    // Bob's "clear all" only brings the notice; his "clear mine" leaves Ann's props alone.
    b.Do("call Sandbox_ServerCommands ClearAllProps");
    WaitText(b, "Only the room's host can do that");
    b.Do("call Sandbox_ServerCommands ClearMyProps");
    b.Do("wait 0.5");
    EXPECT_EQ(Instances(b, "PropSynchronizer").size(), 2u);
    // Ann's clears everything, on both screens, from the pause page's server commands.
    a.Do("key Escape tap");
    a.Do("until text Server commands");
    a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
    a.Do("click Server commands");
    a.Do("until text Clear all props");
    a.Do("wait 0.3");
    a.Do("click Clear all props");
    WaitCount(a, "PropSynchronizer", 0);
    WaitCount(b, "PropSynchronizer", 0);

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

TEST_F(Play, SandboxEveryBuilderIsThankedWithARewardLineTwoMinutesIn) {
    // Four times the game's speed: the two minutes pass in half a minute.
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 4});
    Player& b = AddPlayer("B", {.server = &server, .speed = 4});
    // The chat breaks the long line into rows; its first row begins so.
    const std::string thanks = "Thanks for building with us";
    EnterLobby(a, "Ann");
    EnterLobby(b, "Bob");
    const std::string room = OpenSandbox(a, "Flats", "Sandbox_Flats");
    JoinFromList(b, room, "Sandbox_Flats");
    const double due = Field(a, "Sandbox_PrograssSystem", "NextTime").get<double>();
    EXPECT_FALSE(Shows(a, thanks)) << "thanked before the time";
    // Each is thanked two minutes after coming in; the line stays a few seconds.
    bool thankedA = false, thankedB = false;
    for (int tries = 0; tries < 3000 && !(thankedA && thankedB); ++tries) {
        thankedA = thankedA || Shows(a, thanks);
        thankedB = thankedB || Shows(b, thanks);
        a.Do("wait 0.1");
    }
    EXPECT_TRUE(thankedA) << a.Report();
    EXPECT_TRUE(thankedB) << b.Report();
    // The next one is ten minutes off.
    EXPECT_GE(Field(a, "Sandbox_PrograssSystem", "NextTime").get<double>(), due + 600);
    for (Player* p : {&a, &b}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

TEST_F(Play, SandboxTheGravityGunCarriesAPropFreezesItInTheAirAndDeletesIt) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    EnterLobby(a, "Ann");
    const std::string room = OpenSandbox(a, "Flats", "Sandbox_Flats");
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    // Looking down a little, so that a prop drops under the crosshair.
    a.Do("wait 1");
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("look 0 120");
    a.Do("wait 0.5");
    auto spawnBigCube = [&] {
        a.Do("key U tap");
        WaitField(a, "CurrentMenu", "menu", "QMenu");
        WaitText(a, "Blocks");
        a.Do("click Blocks");
        WaitText(a, "Big cube");
        a.Do("click Big cube");
        WaitField(a, "CurrentMenu", "menu", "Game");
    };

    // The gravity gun is the body's first tool: a shot catches the own prop, Delete removes it.
    spawnBigCube();
    WaitCount(a, "PropSynchronizer", 1);
    WaitField(a, "WeaponController", "currentWeaponName", "Gravity_Gun");
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("button left tap");
    WaitField(a, "WeaponGravity_Gun", "GravityGunState", "Locked");
    a.Do("key Delete tap");
    WaitCount(a, "PropSynchronizer", 0);
    WaitField(a, "WeaponGravity_Gun", "GravityGunState", "Free");

    // The next one is held when B comes in, and B sees who holds it.
    spawnBigCube();
    WaitCount(a, "PropSynchronizer", 1);
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("button left tap");
    WaitField(a, "WeaponGravity_Gun", "GravityGunState", "Locked");
    EnterLobby(b, "Bob");
    JoinFromList(b, room, "Sandbox_Flats");
    WaitCount(b, "PropSynchronizer", 1);
    WaitField(b, "PropSynchronizer", "PropTakeState", "TakedByOther");

    // Plus pushes the hold point away along the view.
    auto heldAt = [&] {
        const nlohmann::json p = Field(a, "WeaponGravity_Gun", "CatchedPropP");
        return Vector{p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
    };
    const Vector before = heldAt();
    a.Do("key Plus down");
    a.Do("wait 0.3");
    a.Do("key Plus up");
    a.Do("wait 0.1");
    EXPECT_GT(Distance(heldAt(), before), 3) << "the prop stayed where it was caught";

    // The right button lets it go frozen: it hangs in the air for everyone.
    a.Do("button right tap");
    WaitField(a, "WeaponGravity_Gun", "GravityGunState", "Free");
    WaitField(a, "PropSynchronizer", "Frozen", true);
    WaitField(b, "PropSynchronizer", "Frozen", true);
    WaitField(b, "PropSynchronizer", "PropTakeState", "Free");

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The world position of the first object whose path is `path` (a root object's own position).
Vector PositionOf(Player& p, const std::string& path) {
    const nlohmann::json reply = p.Do("get Transform position");
    for (const auto& instance : reply["instances"])
        if (instance["path"] == path) {
            const auto& v = instance["fields"]["position"];
            return Vector{v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
        }
    return Vector{0, 0, 0};
}

/// Setups that put Ann at the south of the flats' pad, facing north over open ground, and Bob well to
/// her left, out of her way. On the pad's ring of spawn points the two can be given the same point, and
/// the second body then stands a step from the first, or one can stand ahead of the other.
std::pair<Player::Setup, Player::Setup> ApartOnThePad(const Server& server, const std::string& hint) {
    const auto at = [&](const std::string& who, const std::string& where) {
        return Player::Setup{.server = &server,
                             .speed = 2,
                             .environment = {{"VANTREL_CONTENT",
                                              ContentSpawningAt(hint + "-" + who, where, "Sandbox_Flats")}}};
    };
    return {at("a", "[0, 0.3, -26]"), at("b", "[-10, 0.3, -28]")};
}

TEST_F(Play, SandboxAButtonWiredToAThrusterMovesAPropForBothUntilThePressAfter) {
    Server server;
    // The brick flies north, ahead of Ann. (Both at one spawn point, the second body would edge the
    // first aside, and Ann's view off the button.)
    const auto [setupA, setupB] = ApartOnThePad(server, "wired");
    Player& a = AddPlayer("A", setupA);
    Player& b = AddPlayer("B", setupB);
    EnterLobby(a, "Ann");
    CreateRoom(a, {.mode = "Sandbox", .map = "Flats", .name = "Wired up", .scene = "Sandbox_Flats"});
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    // Each turn follows a closed menu: a small motion first, by whose frame the game has the mouse again.
    auto turn = [&](int dx, int dy) {
        a.Do("look 1 0");
        a.Do("look " + std::to_string(dx) + " " + std::to_string(dy));
        a.Do("wait 0.3");
    };
    auto takeTool = [&](const std::string& row, const std::string& take, const std::string& weapon) {
        a.Do("key U tap");
        WaitField(a, "CurrentMenu", "menu", "QMenu");
        a.Do("click Tools");
        WaitText(a, row);
        a.Do("click " + row);
        WaitText(a, take);
        a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
        if (weapon == "Button_Tool") {
            a.Do("click StickyButton");
            WaitField(a, "QMenu_Tool_Button", "StickyButtonValue", true);
        }
        a.Do("click " + take);
        WaitField(a, "WeaponController", "currentWeaponName", weapon);
        // The tool is named as its taking begins; a shot before it is in hand goes nowhere.
        WaitField(a, "WeaponController", "WeaponChangeInProgress", false);
        a.Do("wait 0.5");
    };
    a.Do("wait 1");
    turn(0, 400);  // down at the ground a few steps ahead, within reach of the use key

    // A brick, and a thruster on it.
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    WaitText(a, "Blocks");
    a.Do("click Blocks");
    WaitText(a, "Brick");
    a.Do("click Brick");
    WaitField(a, "CurrentMenu", "menu", "Game");
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("wait 1");
    takeTool("Thruster", "Take thruster tool", "Truster_Tool");
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("button left tap");
    WaitCount(a, "TrusterController", 1);
    WaitField(a, "TrusterController", "ForwardEventName", "A");

    // A sticking button on the ground beside it, frozen where it stands.
    turn(300, 0);
    takeTool("Button", "Take button tool", "Button_Tool");
    a.Do("button left tap");
    WaitCount(a, "ButtonController", 1);
    WaitField(a, "ButtonController", "ButtonType", "Sticking");

    // Two visits to the wire menu: the button's output, then the thruster's forward input, which
    // pushes the brick away from A.
    takeTool("Wire", "Take wire tool", "Wire_Tool");
    WaitField(a, "Sandbox_WireController", "showWires", true);
    a.Do("button left tap");
    WaitField(a, "CurrentMenu", "menu", "WireMenu");
    WaitText(a, "Out");
    a.Do("wait 0.3");
    a.Do("click Out");
    WaitField(a, "CurrentMenu", "menu", "Game");
    turn(-300, 0);
    WaitText(a, "Thruster");  // the look-at panel names the device under the crosshair
    a.Do("button left tap");
    WaitField(a, "CurrentMenu", "menu", "WireMenu");
    WaitText(a, "Forward");
    a.Do("wait 0.3");
    a.Do("click Forward");
    WaitField(a, "CurrentMenu", "menu", "Game");
    const nlohmann::json sockets = Field(a, "TrusterController", "InputWires");
    ASSERT_TRUE(sockets.is_array() && sockets.size() == 2) << sockets.dump();
    EXPECT_EQ(sockets[0]["TargetName"], "Out");
    EXPECT_EQ(sockets[0]["TargetGUID"].get<std::string>().size(), 36u);

    // B comes in and finds the brick, the thruster and the button with their wires.
    EnterLobby(b, "Bob");
    JoinFromList(b, "Wired up", "Sandbox_Flats");
    WaitCount(b, "TrusterController", 1);
    WaitCount(b, "ButtonController", 1);
    WaitField(b, "TrusterController", "BackwardEventName", "B");
    const Vector startA = PositionOf(a, "/Brick(Clone)"), startB = PositionOf(b, "/Brick(Clone)");

    // A looks at the button and presses it: the stream of signals keeps the thruster pushing, and the
    // brick moves on both screens until the next press.
    turn(300, 0);
    WaitText(a, "Use");
    a.Do("key E tap");
    WaitField(a, "ButtonController", "ButtonState", "Pressed");
    WaitField(a, "TrusterController", "ForwardMovement", true);
    for (int tries = 0; tries < 300 && Distance(PositionOf(a, "/Brick(Clone)"), startA) < 1; ++tries)
        a.Do("wait 0.1");
    EXPECT_GE(Distance(PositionOf(a, "/Brick(Clone)"), startA), 1) << "the brick stayed where it was";
    for (int tries = 0; tries < 300 && Distance(PositionOf(b, "/Brick(Clone)"), startB) < 1; ++tries)
        b.Do("wait 0.1");
    EXPECT_GE(Distance(PositionOf(b, "/Brick(Clone)"), startB), 1) << "B never saw the brick move";
    WaitText(a, "Use");
    a.Do("key E tap");
    WaitField(a, "ButtonController", "ButtonState", "None");
    WaitField(a, "TrusterController", "ForwardMovement", false);

    // The wire broken from the button's page, a press drives nothing.
    a.Do("button left tap");
    WaitField(a, "CurrentMenu", "menu", "WireMenu");
    WaitText(a, "Break");
    a.Do("wait 0.3");
    a.Do("click Break");
    WaitField(a, "CurrentMenu", "menu", "Game");
    EXPECT_EQ(Field(a, "ButtonController", "OutputWires")[0]["TargetGUID"], "");
    WaitText(a, "Use");
    a.Do("key E tap");
    WaitField(a, "ButtonController", "ButtonState", "Pressed");
    a.Do("wait 0.5");
    EXPECT_EQ(Field(a, "TrusterController", "ForwardMovement"), false);

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

TEST_F(Play, SandboxBalloonsLiftAPropTheyAreTiedToAndHoldToTheGround) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    EnterLobby(a, "Ann");
    CreateRoom(a, {.mode = "Sandbox", .map = "Flats", .name = "Balloons", .scene = "Sandbox_Flats"});
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    a.Do("wait 1");
    a.Do("look 1 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("look 0 300");
    a.Do("wait 0.3");
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    WaitText(a, "Blocks");
    a.Do("click Blocks");
    WaitText(a, "Brick");
    a.Do("click Brick");
    WaitField(a, "CurrentMenu", "menu", "Game");
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("wait 1");
    const Vector brick = PositionOf(a, "/Brick(Clone)");

    // A balloon shot at the brick is tied to it and lifts it.
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    a.Do("click Tools");
    WaitText(a, "Balloon");
    a.Do("click Balloon");
    WaitText(a, "Take balloon tool");
    a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
    a.Do("click Take balloon tool");
    WaitField(a, "WeaponController", "currentWeaponName", "Balloons_Tool");
    a.Do("wait 0.5");
    a.Do("button left tap");
    WaitCount(a, "BalloonController", 1);
    WaitField(a, "BalloonController", "connectedToProp", true);
    for (int tries = 0; tries < 300 && PositionOf(a, "/Brick(Clone)").y < brick.y + 1; ++tries)
        a.Do("wait 0.1");
    EXPECT_GT(PositionOf(a, "/Brick(Clone)").y, brick.y + 1) << "the balloon did not lift the brick";

    // A second one, shot at the bare ground, stays tied there.
    a.Do("look 1 0");
    a.Do("look 300 0");
    a.Do("wait 0.3");
    a.Do("button left tap");
    WaitCount(a, "BalloonController", 2);

    // B comes later and sees both balloons, each with its rope, one on the brick up in the air.
    EnterLobby(b, "Bob");
    JoinFromList(b, "Balloons", "Sandbox_Flats");
    WaitCount(b, "BalloonController", 2);
    WaitCount(b, "DrawBalloonRope", 2);
    for (int tries = 0; tries < 300; ++tries) {
        const nlohmann::json tied = b.Do("get BalloonController connectedToProp");
        int onProp = 0;
        for (const auto& balloon : tied["instances"]) onProp += balloon["fields"]["connectedToProp"] == true;
        if (onProp == 1) break;
        b.Do("wait 0.1");
    }
    const nlohmann::json tied = b.Do("get BalloonController connectedToProp");
    ASSERT_EQ(tied["instances"].size(), 2u);
    EXPECT_NE(tied["instances"][0]["fields"]["connectedToProp"],
              tied["instances"][1]["fields"]["connectedToProp"]);
    // B sees the brick off the ground; how high it hangs at that moment depends on the rope's play.
    for (int tries = 0; tries < 300 && PositionOf(b, "/Brick(Clone)").y < brick.y + 0.5; ++tries)
        b.Do("wait 0.1");
    EXPECT_GT(PositionOf(b, "/Brick(Clone)").y, brick.y + 0.5);
    const nlohmann::json ropes = b.Do("get LineRenderer");
    int shown = 0;
    for (const auto& line : ropes["instances"])
        if (line["path"].get<std::string>().find("/Balloon(Clone)/Rope") != std::string::npos) ++shown;
    EXPECT_EQ(shown, 2);

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

TEST_F(Play, SandboxAMonitorWiredToACameraShowsItsPictureAndASignItsTextToALateJoiner) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    EnterLobby(a, "Ann");
    // The room page leaves the cameras off unless its host ticks them on.
    CreateRoom(a, {.mode = "Sandbox",
                   .map = "Flats",
                   .name = "Screens",
                   .rules = {"Free camera"},
                   .scene = "Sandbox_Flats"});
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    // Each turn follows a closed menu: a small motion first, by whose frame the game has the mouse again.
    auto turn = [&](int dx) {
        a.Do("look 1 0");
        a.Do("look " + std::to_string(dx) + " 0");
        a.Do("wait 0.3");
    };
    auto takeTool = [&](const std::string& row, const std::string& take, const std::string& weapon) {
        a.Do("key U tap");
        WaitField(a, "CurrentMenu", "menu", "QMenu");
        a.Do("click Tools");
        a.Do("wait 0.3");
        a.Do("click " + row);
        WaitText(a, take);
        a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
        if (weapon == "TextMonitor_Tool") TypeIntoField(a, "SignText", "Welcome to the build");
        a.Do("click " + take);
        WaitField(a, "WeaponController", "currentWeaponName", weapon);
        // The tool is named as its taking begins; a shot before it is in hand goes nowhere.
        WaitField(a, "WeaponController", "WeaponChangeInProgress", false);
        a.Do("wait 0.5");
    };
    a.Do("wait 1");

    // A camera just ahead, a monitor to the right of it and a sign further right.
    takeTool("Camera_ToolButton", "Take camera tool", "Camera_Tool");
    a.Do("button left tap");
    WaitCount(a, "CameraController", 1);
    turn(400);
    takeTool("CameraMonitor_ToolButton", "Take monitor tool", "CameraMonitor_Tool");
    a.Do("button left tap");
    WaitCount(a, "CameraMonitorController", 1);
    turn(400);
    takeTool("TextMonitor_ToolButton", "Take sign tool", "TextMonitor_Tool");
    a.Do("button left tap");
    WaitCount(a, "TextMonitorController", 1);
    WaitField(a, "TextMonitorController", "TextData", "Welcome to the build");

    // The camera's picture output wired to the monitor's input, in two visits to the wire menu. Ann
    // turns back to the camera before she takes the wire tool, and the first visit's click closes the
    // wire menu before she turns to the monitor, as when she wires a button.
    turn(-400);  // in the two steps she took, which a single long motion does not repeat exactly
    turn(-400);
    takeTool("Wire_ToolButton", "Take wire tool", "Wire_Tool");
    WaitText(a, "Camera");  // the look-at panel names the device under the crosshair
    a.Do("button left tap");
    WaitField(a, "CurrentMenu", "menu", "WireMenu");
    WaitText(a, "Picture");
    a.Do("wait 0.3");
    a.Do("click Picture");
    WaitField(a, "CurrentMenu", "menu", "Game");
    turn(400);
    WaitText(a, "Monitor");
    a.Do("button left tap");
    WaitField(a, "CurrentMenu", "menu", "WireMenu");
    WaitText(a, "Picture");
    a.Do("wait 0.3");
    a.Do("click Picture");
    WaitField(a, "CurrentMenu", "menu", "Game");
    WaitField(a, "CameraMonitorController", "ShowsPicture", true);

    // B comes in later and finds the live picture on the monitor and the text on the sign.
    EnterLobby(b, "Bob");
    JoinFromList(b, "Screens", "Sandbox_Flats");
    WaitCount(b, "CameraController", 1);
    WaitField(b, "CameraMonitorController", "ShowsPicture", true);
    WaitField(b, "TextMonitorController", "TextData", "Welcome to the build");
    const nlohmann::json signs = b.Do("get WorldText Text");
    bool shown = false;
    for (const auto& sign : signs["instances"]) shown |= sign["fields"]["Text"] == "Welcome to the build";
    EXPECT_TRUE(shown) << signs.dump();

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

TEST_F(Play, SandboxWalkingIntoATriggerSetsOffDynamiteOnceForEveryoneAndHurtsWhoIsNear) {
    Server server;
    // (Given the same spawn point, the second body stood a step ahead of the first, inside the trigger
    // that Ann sets two steps ahead, and set the dynamite off at once.)
    const auto [setupA, setupB] = ApartOnThePad(server, "blast");
    Player& a = AddPlayer("A", setupA);
    Player& b = AddPlayer("B", setupB);
    EnterLobby(a, "Ann");
    CreateRoom(a, {.mode = "Sandbox", .map = "Flats", .name = "Blasting", .scene = "Sandbox_Flats"});
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    EnterLobby(b, "Bob");
    JoinFromList(b, "Blasting", "Sandbox_Flats");
    WaitCount(b, "PlayerGameModeController", 2);
    // Each turn follows a closed menu: a small motion first, by whose frame the game has the mouse again.
    auto turn = [&](int dx, int dy) {
        a.Do("look 1 0");
        a.Do("look " + std::to_string(dx) + " " + std::to_string(dy));
        a.Do("wait 0.3");
    };
    auto takeTool = [&](const std::string& row, const std::string& take, const std::string& weapon) {
        a.Do("key U tap");
        WaitField(a, "CurrentMenu", "menu", "QMenu");
        a.Do("click Tools");
        WaitText(a, row);
        a.Do("click " + row);
        WaitText(a, take);
        a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
        if (weapon == "Dynamite_Tool") {
            a.Do("click DynamiteVanish");
            WaitField(a, "QMenu_Tool_Dynamite", "DestroyAfterExplosionValue", true);
        }
        a.Do("click " + take);
        WaitField(a, "WeaponController", "currentWeaponName", weapon);
        // The tool is named as its taking begins; a shot before it is in hand goes nowhere.
        WaitField(a, "WeaponController", "WeaponChangeInProgress", false);
        a.Do("wait 0.5");
    };
    a.Do("wait 1");

    // Dynamite on the ground some steps ahead, set to vanish, with the default event; then a trigger
    // floating between, two steps ahead at eye height, with the same event.
    turn(0, 250);
    takeTool("Dynamite", "Take dynamite tool", "Dynamite_Tool");
    a.Do("button left tap");
    WaitCount(a, "DynamiteController", 1);
    WaitField(a, "DynamiteController", "DestroyAfterExplosion", true);
    WaitField(a, "DynamiteController", "ExplosionTriggerName", "A");
    WaitCount(b, "DynamiteController", 1);
    turn(0, -250);
    takeTool("Trigger", "Take trigger tool", "Trigger_Tool");
    a.Do("button left tap");
    WaitCount(a, "TriggerController", 1);
    WaitField(a, "TriggerController", "EventName", "A");
    a.Do("wait 1");
    ASSERT_EQ(Instances(a, "DynamiteController").size(), 1u) << "it went off before anyone came near";
    const double apart = Distance(PositionOf(a, "/Trigger(Clone)"), PositionOf(a, "/Dynamite(Clone)"));
    // The lowest health among the bodies on Ann's screen.
    auto lowestHealth = [&] {
        double lowest = 1e9;
        const nlohmann::json bodies = a.Do("get PlayerHealth Health");
        for (const auto& body : bodies["instances"])
            if (body["fields"]["Health"].is_number())
                lowest = std::min(lowest, body["fields"]["Health"].get<double>());
        return lowest;
    };
    const double healthBefore = lowestHealth();

    // Ann walks into it: the dynamite goes off once, vanishes for both and hurts her.
    a.Do("key W down");
    for (int tries = 0; tries < 300 && Instances(a, "DynamiteController").size() == 1; ++tries)
        a.Do("wait 0.1");
    a.Do("key W up");
    WaitCount(a, "DynamiteController", 0);
    WaitCount(b, "DynamiteController", 0);
    for (int tries = 0; tries < 300 && lowestHealth() >= healthBefore; ++tries) a.Do("wait 0.1");
    EXPECT_LT(lowestHealth(), healthBefore)
        << "the blast hurt nobody near it; the trigger and the dynamite lay " << apart << " apart";

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

TEST_F(Play, SandboxTheHostSavesABuildAndLoadsItBackForEveryoneWhileAGuestMayNot) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    EnterLobby(a, "Ann");
    CreateRoom(a, {.mode = "Sandbox", .map = "Flats", .name = "Harbour", .scene = "Sandbox_Flats"});
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    EnterLobby(b, "Bob");
    JoinFromList(b, "Harbour", "Sandbox_Flats");
    WaitCount(b, "PlayerGameModeController", 2);
    auto openMenu = [](Player& p, const std::string& tab) {
        p.Do("key U tap");
        WaitField(p, "CurrentMenu", "menu", "QMenu");
        p.Do("click " + tab);
        p.Do("wait 0.3");  // the page settles before a player reaches for its buttons
    };
    // The rows the player's own load page shows; the other bodies' copies of the page draw none.
    auto rows = [](Player& p) {
        int most = 0;
        for (const auto& page : Instances(p, "QMenu_SaveLoad_Load"))
            most = std::max(most, page["fields"]["ShownRows"].get<int>());
        return most;
    };
    auto waitRows = [&](Player& p, int n) {
        for (int tries = 0; tries < 600 && rows(p) != n; ++tries) p.Do("wait 0.1");
        EXPECT_EQ(rows(p), n) << p.Name() << ": rows on the load page";
    };
    auto save = [&](Player& p, const std::string& name) {
        openMenu(p, "Save and load");
        WaitText(p, "Save this build");
        TypeIntoField(p, "SaveNameField", name);
        p.Do("click SaveButton");
        WaitText(p, "Saved: find it in the list");
        WaitField(p, "Sandbox_SaveLoad", "ListedNames", nlohmann::json::array({name}));
        waitRows(p, 1);
    };
    // The notice's OK is pressed and let go before anything else: a press still held when the menu
    // closes would reach the tool in hand.
    auto dismiss = [](Player& p) {
        p.Do("click OK");
        for (int tries = 0; tries < 300 && Shows(p, "Saved: find it in the list"); ++tries) p.Do("wait 0.1");
        EXPECT_FALSE(Shows(p, "Saved: find it in the list"));
        p.Do("wait 0.3");
    };

    // Ann builds a crate and a sign with her text.
    openMenu(a, "Barrels");
    WaitText(a, "Crate");
    a.Do("click Crate");
    WaitCount(a, "PropSynchronizer", 1);
    WaitField(a, "CurrentMenu", "menu", "Game");
    openMenu(a, "Tools");
    a.Do("click TextMonitor_ToolButton");
    WaitText(a, "Take sign tool");
    a.Do("wait 0.3");
    TypeIntoField(a, "SignText", "Ann's harbour");
    a.Do("click Take sign tool");
    WaitField(a, "WeaponController", "currentWeaponName", "TextMonitor_Tool");
    a.Do("wait 0.5");
    a.Do("button left tap");
    WaitField(a, "TextMonitorController", "TextData", "Ann's harbour");
    WaitCount(b, "PropSynchronizer", 2);

    // She saves everything; the row names the save and its map.
    save(a, "Harbour build");
    WaitText(a, "Flats");
    dismiss(a);
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "Game");

    // Bob has a save of his own, but only the host may load one: nothing is cleared.
    save(b, "Bob's copy");
    dismiss(b);
    b.Do("click RowLoad");
    WaitText(b, "Only the room's host can load a save");
    b.Do("wait 1");
    EXPECT_EQ(Instances(a, "PropSynchronizer").size(), 2u);
    b.Do("key Escape tap");

    // Ann clears the room and loads her save: the crate and the sign come back for both.
    a.Do("call Sandbox_ServerCommands ClearAllProps");
    WaitCount(a, "PropSynchronizer", 0);
    WaitCount(b, "PropSynchronizer", 0);
    openMenu(a, "Save and load");
    waitRows(a, 1);
    a.Do("wait 0.3");
    a.Do("click RowLoad");
    WaitCount(a, "PropSynchronizer", 2);
    WaitCount(b, "PropSynchronizer", 2);
    WaitField(a, "TextMonitorController", "TextData", "Ann's harbour");
    WaitField(b, "TextMonitorController", "TextData", "Ann's harbour");
    for (int tries = 0; tries < 300; ++tries) {
        const std::string shown = b.Do("get WorldText Text").dump();
        if (shown.find("Ann's harbour") != std::string::npos) break;
        b.Do("wait 0.1");
    }
    EXPECT_NE(b.Do("get WorldText Text").dump().find("Ann's harbour"), std::string::npos);

    // She replaces the save with the present build, then deletes it: the list is empty.
    a.Do("click RowOverwrite");
    WaitText(a, "Replace that save with this build?");
    a.Do("click Replace");
    WaitText(a, "Saved: find it in the list");
    dismiss(a);
    WaitField(a, "Sandbox_SaveLoad", "ListedNames", nlohmann::json::array({"Harbour build"}));
    a.Do("click RowDelete");
    WaitText(a, "Delete this save for good?");
    a.Do("click DeleteAskYesDeleteThis");
    WaitField(a, "Sandbox_SaveLoad", "ListedNames", nlohmann::json::array());
    waitRows(a, 0);  // the name field still holds what she typed

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// Whether some live instance of the class has the field at that value.
bool AnyHas(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    for (const auto& instance : Instances(p, type))
        if (instance["fields"].contains(field) && instance["fields"][field] == value) return true;
    return false;
}

void WaitAny(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    for (int tries = 0; tries < 600 && !AnyHas(p, type, field, value); ++tries) p.Do("wait 0.1");
    EXPECT_TRUE(AnyHas(p, type, field, value))
        << p.Name() << ": no " << type << "." << field << " became " << value.dump() << "; "
        << p.Do("get " + type + " " + field).dump();
}

/// How many bodies this player sees in that state ("Show" or "Hide").
std::size_t Bodies(Player& p, const std::string& state) {
    std::size_t n = 0;
    const nlohmann::json bodies = p.Do("get PlayerGameModeController State");
    for (const auto& body : bodies["instances"]) n += body["fields"]["State"] == state;
    return n;
}

void WaitBodies(Player& p, const std::string& state, std::size_t n) {
    for (int tries = 0; tries < 600 && Bodies(p, state) != n; ++tries) p.Do("wait 0.1");
    EXPECT_EQ(Bodies(p, state), n) << p.Name() << ": bodies in state " << state;
}

TEST_F(Play, SandboxTheOwnerTakesTheSeatOfTheMenusVehiclesAndAClearedOneGivesItsDriverBack) {
    Server server;
    // A body comes in facing north, and a spawned vehicle faces north too: Ann drives her car north
    // over the pad. (On the ring of spawn points Bob's body could stand in the car's way: from one of
    // the two points due south of another, the car stopped at him 2.35 m on.)
    const auto [setupA, setupB] = ApartOnThePad(server, "garage");
    Player& a = AddPlayer("A", setupA);
    Player& b = AddPlayer("B", setupB);
    EnterLobby(a, "Ann");
    CreateRoom(a, {.mode = "Sandbox", .map = "Flats", .name = "Garage", .scene = "Sandbox_Flats"});
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    EnterLobby(b, "Bob");
    JoinFromList(b, "Garage", "Sandbox_Flats");
    WaitCount(b, "PlayerGameModeController", 2);
    // Each turn follows a closed menu: a small motion first, by whose frame the game has the mouse again.
    auto turn = [](Player& p, int dx, int dy) {
        p.Do("look 1 0");
        p.Do("look " + std::to_string(dx) + " " + std::to_string(dy));
        p.Do("wait 0.3");
    };
    auto spawn = [](Player& p, const std::string& vehicle) {
        p.Do("key U tap");
        WaitField(p, "CurrentMenu", "menu", "QMenu");
        p.Do("click Vehicles");
        WaitText(p, vehicle);
        p.Do("wait 0.3");  // the page settles before a player reaches for its buttons
        p.Do("click " + vehicle);
        WaitField(p, "CurrentMenu", "menu", "Game");
    };
    a.Do("wait 1");
    turn(a, 0, 300);  // down at the ground a few steps ahead

    // Ann's car: N at it takes the seat, her body goes for both, and the car drives.
    spawn(a, "Car");
    WaitCount(a, "CarControl", 1);
    WaitAny(a, "ShowHitedVehicle", "HasVehicle", true);
    a.Do("key N tap");
    WaitField(a, "CarControl", "State", "LockedByMine");
    a.Do("wait 0.5");
    EXPECT_EQ(Field(a, "CarControl", "State"), "LockedByMine") << "one press does one thing";
    WaitField(a, "CurrentMenu", "menu", "Game_Car");
    WaitField(b, "CarControl", "State", "LockedByOther");
    WaitBodies(b, "Hide", 1);
    const Vector startA = PositionOf(a, "/Car(Clone)"), startB = PositionOf(b, "/Car(Clone)");
    a.Do("key W down");
    for (int tries = 0; tries < 300 && Distance(PositionOf(a, "/Car(Clone)"), startA) < 3; ++tries)
        a.Do("wait 0.1");
    for (int tries = 0; tries < 300 && Distance(PositionOf(b, "/Car(Clone)"), startB) < 3; ++tries)
        b.Do("wait 0.1");
    a.Do("key W up");
    EXPECT_GE(Distance(PositionOf(a, "/Car(Clone)"), startA), 3) << "the car did not drive";
    EXPECT_GE(Distance(PositionOf(b, "/Car(Clone)"), startB), 3) << "B never saw the car drive";
    // N again: out by the door, the seat free and the body back for both.
    a.Do("key N tap");
    WaitField(a, "CarControl", "State", "Free");
    WaitField(a, "CurrentMenu", "menu", "Game");
    WaitField(b, "CarControl", "State", "Free");
    for (Player* p : {&a, &b}) WaitBodies(*p, "Show", 2);

    // Bob's aircraft the same way, from where he came in.
    turn(b, 0, 300);
    spawn(b, "Aircraft");
    WaitCount(b, "AircraftControl", 1);
    WaitAny(b, "ShowHitedVehicle", "HasVehicle", true);
    b.Do("key N tap");
    WaitField(b, "AircraftControl", "State", "LockedByMine");
    WaitField(b, "CurrentMenu", "menu", "Game_Aircraft");
    WaitField(a, "AircraftControl", "State", "LockedByOther");
    WaitBodies(a, "Hide", 1);
    b.Do("key N tap");
    WaitField(b, "AircraftControl", "State", "Free");
    WaitField(b, "CurrentMenu", "menu", "Game");
    for (Player* p : {&a, &b}) WaitBodies(*p, "Show", 2);

    // Out by its door on its left, Bob turns right to it and finds it again, and sits in it once more;
    // Ann, the host, clears every vehicle: Bob gets a body again.
    turn(b, 1200, -400);
    for (int tries = 0; tries < 60 && !AnyHas(b, "ShowHitedVehicle", "HasVehicle", true); ++tries) {
        b.Do("look 0 20");
        b.Do("wait 0.2");
    }
    WaitAny(b, "ShowHitedVehicle", "HasVehicle", true);
    b.Do("key N tap");
    WaitField(b, "AircraftControl", "State", "LockedByMine");
    WaitBodies(a, "Hide", 1);
    a.Do("call Sandbox_ServerCommands ClearAllVehicles");
    for (Player* p : {&a, &b}) {
        WaitCount(*p, "CarControl", 0);
        WaitCount(*p, "AircraftControl", 0);
    }
    WaitField(b, "CurrentMenu", "menu", "Game");
    for (Player* p : {&a, &b}) {
        WaitBodies(*p, "Show", 2);
        WaitCount(*p, "PlayerGameModeController", 2);
    }

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// Where each prop made from that template lies, in the order the scene lists them.
std::vector<Vector> PropPositions(Player& p, const std::string& path) {
    std::vector<Vector> out;
    const nlohmann::json reply = p.Do("get Transform position");
    for (const auto& instance : reply["instances"])
        if (instance["path"] == path) {
            const auto& v = instance["fields"]["position"];
            out.push_back(Vector{v[0].get<double>(), v[1].get<double>(), v[2].get<double>()});
        }
    return out;
}

/// A field of every part of that template's props, in scene order.
std::vector<nlohmann::json> PartFields(Player& p, const std::string& field, const std::string& path) {
    std::vector<nlohmann::json> out;
    const nlohmann::json reply = p.Do("get PropPart " + field);
    for (const auto& part : reply["instances"])
        if (part["path"].get<std::string>().starts_with(path)) out.push_back(part["fields"][field]);
    return out;
}

TEST_F(Play, SandboxToolsReshapeAPropAWeldedOneHangsFromTheGunALateJoinerSeesItAndTheMasterLeaves) {
    Server server;
    // Ann turns to her right for the second cube. (On the ring of spawn points Bob's body could stand
    // between her and it, and the weld's shot met him.)
    const auto [setupA, setupB] = ApartOnThePad(server, "reshape");
    Player& a = AddPlayer("A", setupA);
    Player& b = AddPlayer("B", setupB);
    EnterLobby(a, "Ann");
    const std::string room = OpenSandbox(a, "Flats", "Sandbox_Flats");
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    EnterLobby(b, "Bob");
    JoinFromList(b, room, "Sandbox_Flats");
    WaitCount(b, "PlayerGameModeController", 2);
    // Each turn follows a closed menu: a small motion first, by whose frame the game has the mouse again.
    auto turn = [&](int dx, int dy) {
        a.Do("look 1 0");
        a.Do("look " + std::to_string(dx) + " " + std::to_string(dy));
        a.Do("wait 0.3");
    };
    auto spawnBigCube = [&] {
        a.Do("key U tap");
        WaitField(a, "CurrentMenu", "menu", "QMenu");
        a.Do("click Props");
        WaitText(a, "Blocks");
        a.Do("click Blocks");
        WaitText(a, "Big cube");
        a.Do("click Big cube");
        WaitField(a, "CurrentMenu", "menu", "Game");
    };
    // The tool's page is set by `setUp` before its take button is pressed.
    auto takeTool = [&](const std::string& row, const std::string& take, const std::string& weapon,
                        const std::function<void()>& setUp) {
        a.Do("key U tap");
        WaitField(a, "CurrentMenu", "menu", "QMenu");
        a.Do("click Tools");
        WaitText(a, "Take ");
        a.Do("wait 0.3");
        a.Do("click " + row + "_ToolButton");  // the row, not the look-at panel's caption
        WaitText(a, take);
        a.Do("wait 0.3");  // the page settles before a player reaches for its buttons
        if (setUp) setUp();
        a.Do("click " + take);
        WaitField(a, "WeaponController", "currentWeaponName", weapon);
        // The tool is named as its taking begins; a shot before it is in hand goes nowhere.
        WaitField(a, "WeaponController", "WeaponChangeInProgress", false);
        a.Do("wait 0.5");
    };
    const std::string cube = "/Cube2(Clone)";
    a.Do("wait 1");
    turn(0, 120);
    spawnBigCube();
    WaitCount(a, "PropSynchronizer", 1);
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("wait 1");

    // Material: the metal from the grid; Bob sees it on the cube.
    takeTool("Material", "Take material tool", "Material_Tool", [&] {
        a.Do("click Metal");
        WaitField(a, "QMenu_Tool_Material", "CurrentSelectedMaterial", 1);
    });
    a.Do("button left tap");
    auto isMetal = [&](Player& p) {
        const auto materials = PartFields(p, "CurrentMaterial", cube);
        return !materials.empty() && materials[0].get<std::string>().find("Metal") != std::string::npos;
    };
    for (Player* p : {&a, &b}) {
        for (int tries = 0; tries < 300 && !isMetal(*p); ++tries) p->Do("wait 0.1");
        EXPECT_TRUE(isMetal(*p)) << p->Name() << ": " << p->Do("get PropPart CurrentMaterial").dump();
    }

    // Scale: one and a half times as wide; a zero typed for the height counts as no number.
    takeTool("Scale", "Take scale tool", "Scale_Tool", [&] {
        TypeIntoField(a, "ScaleX", "1.5");
        TypeIntoField(a, "ScaleY", "0");
        a.Do("click ScaleZCaption");  // a press beside the field ends its edit
        WaitField(a, "QMenu_Tool_Scale", "ScaleXValue", 1.5);
    });
    EXPECT_EQ(Field(a, "QMenu_Tool_Scale", "ScaleYValue"), 1.0) << "zero is not a scale";
    a.Do("button left tap");
    for (Player* p : {&a, &b}) WaitField(*p, "PropSynchronizer", "Scale", nlohmann::json::array({1.5, 1, 1}));

    // Physics: the page's values go onto the cube for both.
    takeTool("Physics", "Take physics tool", "Physics_Tool", nullptr);
    a.Do("button left tap");
    for (Player* p : {&a, &b}) {
        for (int tries = 0;
             tries < 300 && PartFields(*p, "PhysicsChanged", cube) != std::vector<nlohmann::json>{true};
             ++tries)
            p->Do("wait 0.1");
        EXPECT_EQ(PartFields(*p, "PhysicsChanged", cube), std::vector<nlohmann::json>{true}) << p->Name();
    }

    // A second cube beside the first, and the two welded by two shots.
    turn(260, 0);
    spawnBigCube();
    WaitCount(a, "PropSynchronizer", 2);
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("wait 1");
    takeTool("Weld", "Take weld tool", "Weld_Tool", nullptr);
    a.Do("button left tap");
    WaitField(a, "WeaponWeld_Tool", "State", "Catched");
    turn(-260, 0);
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("button left tap");
    WaitField(a, "WeaponWeld_Tool", "State", "Ready");
    for (Player* p : {&a, &b}) WaitCount(*p, "FixedJoint", 1);

    // The unweld tool, shot at the cube under the crosshair, frees the two for both; then welded again.
    takeTool("Unweld", "Take unweld tool", "Unweld_Tool", nullptr);
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("button left tap");
    for (Player* p : {&a, &b}) WaitCount(*p, "FixedJoint", 0);
    takeTool("Weld", "Take weld tool", "Weld_Tool", nullptr);
    turn(260, 0);
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("button left tap");
    WaitField(a, "WeaponWeld_Tool", "State", "Catched");
    turn(-260, 0);
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("button left tap");
    WaitField(a, "WeaponWeld_Tool", "State", "Ready");
    for (Player* p : {&a, &b}) WaitCount(*p, "FixedJoint", 1);

    // The weapon menu, with the pointer freed by Alt: one button per item carried, and the gravity
    // gun's button holds it.
    // Ann's own inventory is the one with her tools in it.
    nlohmann::json items;
    const nlohmann::json inventories = a.Do("get InventorySandbox _Items");
    for (const auto& inventory : inventories["instances"])
        if (inventory["fields"]["_Items"].dump().find("Weld_Tool") != std::string::npos)
            items = inventory["fields"]["_Items"];
    int carried = 0, gravityGun = -1;
    for (const auto& item : items) {
        if (item["Empty"] == true) continue;
        if (item["Name"] == "Gravity_Gun") gravityGun = carried;
        ++carried;
    }
    ASSERT_GE(gravityGun, 0) << items.dump();
    a.Do("key LeftAlt down");
    a.Do("wait 0.3");
    a.Do("click WeaponMenuOpen");
    WaitField(a, "WeaponIcon_Colorizer", "ShownButtons", carried);
    a.Do("wait 0.3");
    a.Do("click WeaponSlot" + std::to_string(gravityGun + 1));
    WaitField(a, "WeaponController", "currentWeaponName", "Gravity_Gun");
    a.Do("key LeftAlt up");
    a.Do("wait 0.5");

    // The gravity gun lifts the first cube; the welded one hangs from it and follows the push.
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("button left tap");
    WaitField(a, "WeaponGravity_Gun", "GravityGunState", "Locked");
    a.Do("wait 0.5");
    const std::vector<Vector> before = PropPositions(a, cube);
    ASSERT_EQ(before.size(), 2u);
    a.Do("key Plus down");
    a.Do("wait 0.4");
    a.Do("key Plus up");
    a.Do("wait 0.5");
    const std::vector<Vector> after = PropPositions(a, cube);
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_GT(Distance(after[i], before[i]), 2) << "cube " << i << " stayed where it was";
    EXPECT_NEAR(Distance(after[0], after[1]), Distance(before[0], before[1]), 1.0) << "the weld held";

    a.Do("button left tap");
    WaitField(a, "WeaponGravity_Gun", "GravityGunState", "Free");

    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);

    // Carl joins late, once Ann has put the gun down (his body could stand in her line to the cubes), and
    // finds both cubes as they are now: the metal, the scale and the weld.
    Player& c = AddPlayer("C", {.server = &server, .speed = 2});
    EnterLobby(c, "Carl");
    JoinFromList(c, room, "Sandbox_Flats");
    WaitCount(c, "PlayerGameModeController", 3);
    WaitCount(c, "PropSynchronizer", 2);
    for (int tries = 0; tries < 300 && !isMetal(c); ++tries) c.Do("wait 0.1");
    EXPECT_TRUE(isMetal(c)) << c.Do("get PropPart CurrentMaterial").dump();
    EXPECT_TRUE(AnyHas(c, "PropSynchronizer", "Scale", nlohmann::json::array({1.5, 1, 1})))
        << c.Do("get PropSynchronizer Scale").dump();
    EXPECT_TRUE(AnyHas(c, "PropPart", "PhysicsChanged", true)) << c.Do("get PropPart PhysicsChanged").dump();
    WaitCount(c, "FixedJoint", 1);

    // Carl drops a brick of his own; then Ann, the master, leaves. Her cubes go with her, no map vote
    // starts, and Bob, the new master, may clear the room.
    c.Do("wait 1");
    c.Do("look 2 0");
    c.Do("look 0 200");
    c.Do("wait 0.3");
    c.Do("key U tap");
    WaitField(c, "CurrentMenu", "menu", "QMenu");
    WaitText(c, "Blocks");
    c.Do("click Blocks");
    WaitText(c, "Brick");
    c.Do("click Brick");
    WaitField(c, "CurrentMenu", "menu", "Game");
    for (Player* p : {&b, &c}) WaitCount(*p, "PropSynchronizer", 3);
    EXPECT_EQ(a.Quit(), 0);
    for (Player* p : {&b, &c}) {
        WaitCount(*p, "PlayerGameModeController", 2);
        WaitCount(*p, "PropSynchronizer", 1);
    }
    b.Do("wait 3");
    for (Player* p : {&b, &c}) {
        EXPECT_EQ(p->Scene(), "Sandbox_Flats") << p->Name();
        EXPECT_EQ(Field(*p, "MapChanger", "MapChangeInProgress"), false) << p->Name();
        EXPECT_EQ(Field(*p, "Gamemode_Sandbox", "RoundInProgress"), true) << p->Name();
    }
    b.Do("call Sandbox_ServerCommands ClearAllProps");
    for (Player* p : {&b, &c}) WaitCount(*p, "PropSynchronizer", 0);
    EXPECT_FALSE(Shows(b, "Only the room's host can do that"));

    for (Player* p : {&b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(c.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The rotation of the first object whose path is `path`, as x, y, z, w.
std::vector<double> RotationOf(Player& p, const std::string& path) {
    const nlohmann::json reply = p.Do("get Transform rotation");
    for (const auto& instance : reply["instances"])
        if (instance["path"] == path) return instance["fields"]["rotation"].get<std::vector<double>>();
    return {};
}

/// The angle in degrees between two rotations.
double AngleBetween(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != 4 || b.size() != 4) return 0;
    const double dot = std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]);
    return 2 * std::acos(std::min(1.0, dot)) * 180 / 3.14159265358979;
}

/// Waits until that object lies within two degrees of `rotation` for the player.
void WaitRotation(Player& p, const std::string& path, const std::vector<double>& rotation) {
    for (int tries = 0; tries < 300 && AngleBetween(rotation, RotationOf(p, path)) >= 2; ++tries)
        p.Do("wait 0.1");
    EXPECT_LT(AngleBetween(rotation, RotationOf(p, path)), 2)
        << p.Name() << " sees " << nlohmann::json(RotationOf(p, path)).dump();
}

TEST_F(Play, SandboxADragOnTheRotationPadTurnsTheHeldCubeForBothPlayers) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    EnterLobby(a, "Ann");
    const std::string room = OpenSandbox(a, "Flats", "Sandbox_Flats");
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    EnterLobby(b, "Bob");
    JoinFromList(b, room, "Sandbox_Flats");
    WaitCount(b, "PlayerGameModeController", 2);

    a.Do("wait 1");
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("look 0 120");
    a.Do("wait 0.5");
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    WaitText(a, "Blocks");
    a.Do("click Blocks");
    WaitText(a, "Big cube");
    a.Do("click Big cube");
    WaitField(a, "CurrentMenu", "menu", "Game");
    const std::string cube = "/Cube2(Clone)";
    for (Player* p : {&a, &b}) WaitCount(*p, "PropSynchronizer", 1);
    WaitField(a, "WeaponController", "currentWeaponName", "Gravity_Gun");
    WaitField(a, "Sandbox_PropInfo", "foundProp", true);
    a.Do("wait 1");  // the cube comes to rest

    // Caught by the gun, the cube shows the pad; Bob sees it held, lying as it lies for Ann.
    a.Do("button left tap");
    WaitField(a, "WeaponGravity_Gun", "GravityGunState", "Locked");
    WaitText(a, "Drag to turn");
    WaitField(b, "PropSynchronizer", "PropTakeState", "TakedByOther");
    a.Do("wait 0.5");
    const std::vector<double> held = RotationOf(a, cube);
    ASSERT_EQ(held.size(), 4u);
    WaitRotation(b, cube, held);

    // Alt frees the pointer, as on the desktop, and a drag across the pad (at the right edge, a little
    // below the middle of the 1280 x 720 window; origin bottom left) turns the cube. With the mouse
    // captured the press never reaches the pad: the gun lets go and the cube does not turn.
    a.Do("key LeftAlt down");
    a.Do("wait 0.3");
    a.Do("drag 1060 320 1200 320");
    a.Do("wait 0.5");
    a.Do("key LeftAlt up");
    EXPECT_EQ(Field(a, "WeaponGravity_Gun", "GravityGunState"), "Locked") << "the press on the pad let go";
    EXPECT_EQ(Field(a, "WeaponGravity_Gun_RotationPad", "RotationChanged"), false);
    const std::vector<double> turned = RotationOf(a, cube);
    EXPECT_GT(AngleBetween(held, turned), 20) << "the drag did not turn the held cube";
    WaitRotation(b, cube, turned);

    // Let go, it is free for Bob again.
    a.Do("button left tap");
    WaitField(a, "WeaponGravity_Gun", "GravityGunState", "Free");
    WaitField(b, "PropSynchronizer", "PropTakeState", "Free");

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
