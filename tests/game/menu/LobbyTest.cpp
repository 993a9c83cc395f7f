/*
 * Checks the lobby from the room list to the loading of a level: how room settings are written and
 * read back, which rooms the list and quick join accept, and what happens on a password, a friend
 * token or a level change. The fixture builds rooms with the same Virtual::BuildRoomData that the
 * first test pins down, and the other tests spoil single settings by their index in that data.
 * Room, links, message flow and preferences are reached through static calls, so the tests set
 * them before the component under test reads them. Components that need links are made between
 * BeginCreation and EndCreation, which lets the links be set before the component starts.
 */
#include <cstdlib>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/core/GamemodeDB.h"
#include "game/core/MonoExtensions.h"
#include "game/core/ObjectInPool.h"
#include "game/core/Virtual.h"
#include "game/menu/loading/LoadProgress.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/menu/lobby/ConnectQueueController.h"
#include "game/menu/lobby/FriendsSystem.h"
#include "game/menu/lobby/ServerCreator.h"
#include "game/menu/lobby/ServerView.h"
#include "game/network/NetworkFixture.h"
#include "game/network/RoomHandler.h"
#include "game/network/ServerLinks.h"
#include "game/network/VantrelNetworkBackground.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

/// The real content and settings asset, a scripted game server, and the menu's services object.
class Lobby : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // Stored preferences outlive a test, so they are cleared before the services object is
        // made and again in TearDown.
        Preferences::DeleteAll();
        Runtime::Get().Instantiate(*Resources::LoadTemplate("core/MenuServices"));
        // Listed rooms carry this version; the list and quick join turn down a room whose version
        // differs or is absent.
        version = MultiplayerSwitcher::Version();
    }
    void TearDown() override {
        Preferences::DeleteAll();
        NetworkTest::TearDown();
    }
    /// A listed room of the running version; `extra` entries replace or add settings.
    RoomData Listed(const std::string& name, int gamemode, int map, bool password, uint8_t players,
                    uint8_t max) const {
        RoomData room;
        room.Name = name;
        room.Players = players;
        room.MaxPlayers = max;
        // The settings come out in a fixed order that the tests index into: 0 is the map, 3 the
        // mode, 4 the password flag and 6 the version.
        room.Data =
            Virtual::BuildRoomData(map, "", "", gamemode, password ? "pw" : "", password, {}, version);
        return room;
    }
    std::string version;
};

TEST_F(Lobby, TheRoomDataKeepsItsOrderAndAnEmptyPasswordIsNoPassword) {
    const auto data = Virtual::BuildRoomData(0, "Sandbox_Flats", "", 5, "", false,
                                             {{"PVP", "False"}, {"PVP", "True"}}, "v1");
    // The seven fixed settings come first and the extra ones follow in the order given. A repeated
    // key is kept twice, not merged, and an empty password is written as an empty value with the
    // flag False.
    const std::vector<KeyValueSetting> expected = {{"map", "0"},
                                                   {"mapName", "Sandbox_Flats"},
                                                   {"AddativeData", ""},
                                                   {"gamemode", "5"},
                                                   {"usePassword", "False"},
                                                   {"Password", ""},
                                                   {"version", "v1"},
                                                   {"PVP", "False"},
                                                   {"PVP", "True"}};
    EXPECT_EQ(data, expected);

    // In the room the readers see the first of a repeated key, and a missing one gives the default.
    RoomData room;
    room.Name = "Den";
    room.MaxPlayers = 16;
    room.Data = data;
    // Blanks around the word and a small first letter must still read as a set flag, although the
    // builder itself writes True or False.
    room.Data[4].Value = " true ";
    VantrelNetworkBackground::SetCurrentRoom(
        std::make_shared<const RoomHandler>(room, PlayerData{1}, std::vector<PlayerData>{{1}}));
    // PVP is stored as False and then True; the first one wins. PropLimit is not stored at all, so
    // the caller's default of 100 comes back.
    EXPECT_EQ(Virtual::v->GetGameSetting("PVP", "x"), "False");
    EXPECT_EQ(Virtual::v->GetGameSetting("PropLimit", "100"), "100");
    EXPECT_TRUE(Virtual::serverWithPassword());
    EXPECT_EQ(Virtual::getGamemodeID(), 5);
    ASSERT_NE(Virtual::getMap(), nullptr);
    EXPECT_EQ(Virtual::ServerMapName(), "Sandbox_Flats");
    EXPECT_EQ(Virtual::MaxPlayers(), 16);
    // Map 1000 counts as a workshop map. Such a map has no record in the mode, so getMap gives
    // null and callers must be ready for that.
    room.Data[0].Value = "1000";
    VantrelNetworkBackground::SetCurrentRoom(
        std::make_shared<const RoomHandler>(room, PlayerData{1}, std::vector<PlayerData>{{1}}));
    EXPECT_TRUE(Virtual::isWorkshopMap());
    EXPECT_EQ(Virtual::getMap(), nullptr);
}

TEST_F(Lobby, TheListKeepsRoomsOfTheVersionModeMapAndSearch) {
    SceneObject& page = SceneObject::Create("List");
    SceneObject& row = SceneObject::Create("Row", &page.GetTransform());
    row.AddComponent<ServerListPrefab>();
    Runtime::Get().BeginCreation();
    ServerView& view = page.AddComponent<ServerView>();
    // The row has to be linked before EndCreation, since the view may start there.
    view.ReadyList.Object = &row;
    Runtime::Get().EndCreation();

    RoomData old = Listed("Old", 5, 0, false, 1, 16);
    // Index 6 is the version. A room of another version is dropped even when no filter is set.
    old.Data[6].Value = "0";
    RoomData garbled = Listed("Garbled", 5, 0, false, 1, 16);
    // Index 3 is the mode. A mode that is not a number passes while no mode is asked for, but it
    // can't match a mode filter, as the last two cases show.
    garbled.Data[3].Value = "five";
    const struct {
        RoomData room;
        // A mode or map of -1 and an empty search mean no filter. The search minds the case of
        // letters: "De" finds "Den" and "de" does not. The password flag doesn't hide a room here,
        // unlike in quick join.
        int mode, map;
        std::string search;
        bool kept;
    } cases[] = {
        {Listed("Den", 5, 0, true, 1, 16), -1, -1, "", true},
        {Listed("Den", 5, 0, true, 1, 16), -1, -1, "De", true},
        {Listed("Den", 5, 0, true, 1, 16), -1, -1, "de", false},
        {Listed("Den", 5, 0, true, 1, 16), 5, -1, "", true},
        {Listed("Den", 5, 0, true, 1, 16), 4, -1, "", false},
        {Listed("Den", 5, 0, true, 1, 16), 5, 0, "", true},
        {Listed("Den", 5, 0, true, 1, 16), 5, 1000, "", false},
        {old, -1, -1, "", false},
        {garbled, -1, -1, "", true},
        {garbled, 5, -1, "", false},
    };
    for (const auto& c : cases) {
        view.CurrentGameMode = c.mode;
        view.CurrentMap = c.map;
        view.CurrentSearch = c.search;
        EXPECT_EQ(view.Passes(c.room), c.kept)
            << c.room.Name << " " << c.mode << " " << c.map << " '" << c.search << "'";
    }
}

TEST_F(Lobby, QuickJoinSkipsLockedFullAndGarbledRoomsAndWantsTheLimit) {
    RoomData garbled = Listed("Garbled", 5, 0, false, 1, 24);
    // A password flag that reads as neither true nor false shuts the room out, so a player is not
    // sent to a room that may be locked.
    garbled.Data[4].Value = "maybe";
    RoomData noVersion = Listed("Bare", 5, 0, false, 1, 24);
    // With the version erased the room has only six settings, and it must be skipped without
    // reading past them.
    noVersion.Data.erase(noVersion.Data.begin() + 6);
    const std::vector<RoomData> rooms = {Listed("Locked", 5, 0, true, 1, 24),
                                         Listed("Full", 5, 0, false, 24, 24),
                                         garbled,
                                         noVersion,
                                         Listed("Sixteen", 5, 0, false, 1, 16),
                                         Listed("Golf", 4, 0, false, 1, 24),
                                         Listed("Open", 5, 0, false, 3, 24)};
    // Candidates only filters the list it is given, so a RandomRoom outside the scene will do.
    RandomRoom quick;
    auto names = [&] {
        std::vector<std::string> found;
        for (const RoomData& r : quick.Candidates(rooms)) found.push_back(r.Name);
        return found;
    };
    // The untouched limit is 24, so "Sixteen" is left out although it is open and has space. The
    // rooms found keep the order of the list.
    EXPECT_EQ(names(), (std::vector<std::string>{"Golf", "Open"}));
    // A limit of 0 accepts rooms of whatever size, which brings "Sixteen" back; the full, locked
    // and garbled ones stay out.
    quick.Players = 0;
    EXPECT_EQ(names(), (std::vector<std::string>{"Sixteen", "Golf", "Open"}));
    quick.GameMode = 5;  // the index of the sandbox in the mode list
    quick.Map = 0;
    EXPECT_EQ(names(), (std::vector<std::string>{"Sixteen", "Open"}));
}

/// A load balancer that has accepted the player and counts the joins asked of it.
class CountingLoadBalancer : public LoadBalancerLink {
public:
    int joins = 0;
    bool IsConnected() const override { return true; }
    uint64_t PlayerID() const override { return 7; }
    std::string UniqueGUID() const override { return {}; }
    int Ping() const override { return 40; }
    double RemoteTime() const override { return 1.0; }
    void SetPlayerName(const std::string&) override {}
    void SetFriendID(const std::string&) override {}
    void SendData(DataWriter, bool) override {}
    void Disconnect() override {}
    void SendStep() override {}
    void Poll() override {}
    void Stop() override {}
    void Connect(const std::string&, int, const std::string&) override {}
    void CreateRoom(const std::string&, const std::vector<KeyValueSetting>&, uint8_t) override {}
    // The join is counted but never answered, so it stays under way until the test raises an event
    // or lets the wait run out.
    void JoinRoom(const RoomData&) override { ++joins; }
    void JoinOrCreateRoom(const RoomData&) override {}
    void RequestRoomList() override {}
    void RequestFriends(const std::vector<std::string>&) override {}
};

TEST_F(Lobby, QuickJoinAsksForOneJoinAtATime) {
    auto lobby = std::make_shared<CountingLoadBalancer>();
    // The load balancer is connected and the game server is not, as for a player who is still in
    // the menu.
    server->connected = false;
    VantrelNetworkBackground::SetLinks(lobby, server);
    SceneObject& page = SceneObject::Create("Random");
    RandomRoom& quick = page.AddComponent<RandomRoom>();
    const std::vector<RoomData> rooms = {Listed("Open", 5, 0, false, 3, 24)};
    // An empty list must not mark a join as under way, or the next press would be swallowed.
    quick.FindRoomIn({});
    EXPECT_FALSE(quick.Joining()) << "nothing found, nothing under way";
    quick.FindRoomIn(rooms);
    quick.FindRoomIn(rooms);
    EXPECT_EQ(lobby->joins, 1) << "a second press while the join is under way asks for nothing";
    // Each end of a join, arrived, left or cut off, frees the next press.
    int joins = 1;
    // A join is pending at the start of each round. The event ends it, the first press then asks
    // for a new one and the second is ignored, so the count rises by exactly one: from 1 to 5 over
    // the four events.
    for (Event<>* end :
         {&VantrelNetwork::OnJoinedRoom, &VantrelNetwork::OnLeftRoom,
          &VantrelNetwork::OnGameServerDisconnected, &VantrelNetwork::OnLoadBalancerDisconnected}) {
        end->Raise();
        quick.FindRoomIn(rooms);
        quick.FindRoomIn(rooms);
        EXPECT_EQ(lobby->joins, ++joins);
    }
    // A join the network never answers does not hold the button for good.
    for (int second = 0; second < 4 * static_cast<int>(RandomRoom::JoinWait); ++second)
        Runtime::Get().Frame(1);
    // No event was raised this time; the frames alone released the button, and this press makes
    // the sixth join.
    quick.FindRoomIn(rooms);
    EXPECT_EQ(lobby->joins, joins + 1);
}

TEST_F(Lobby, ALevelChangeIsCheckedBeforeTheFlowPausesAndARefusalLeavesTheRoom) {
    const LevelChange change{7, 5, 0};
    const std::vector<uint8_t> bytes = change.Encode();
    ASSERT_EQ(bytes.size(), 12u);
    // Three 32-bit numbers, lowest byte first: the scene ID 7, the mode 5 and the map 0. That
    // makes 12 bytes, and Decode gives nothing for a message of three.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));
    const auto back = LevelChange::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SceneID, 7u);
    EXPECT_FALSE(LevelChange::Decode({1, 2, 3}));

    // A map listed in the mode record whose scene the game does not have.
    GamemodeDB* sandbox = ObjectInPool::GetGamemodesDB()->FindGamemode(5);
    ASSERT_NE(sandbox, nullptr);
    GamemodeMapDB unbuilt;
    unbuilt.GlobalName = "Sandbox_NotBuilt";
    // This is the database's own record, not a copy, so the added map has to be popped again once
    // the cases are done.
    sandbox->Maps.push_back(unbuilt);
    const auto unbuiltIndex = static_cast<int32_t>(sandbox->Maps.size() - 1);

    Runtime::Get().BeginCreation();
    OnJoined& joined = SceneObject::Create("Joined").AddComponent<OnJoined>();
    Runtime::Get().EndCreation();
    const struct {
        std::vector<uint8_t> data;
        uint64_t from;
        // Whether the change makes the player leave the room. In order, the refused ones are too
        // short, name an unknown mode, a map past the end of the mode's list, a workshop map, and
        // a map with no scene.
        bool leaves;
    } cases[] = {
        {{1, 2, 3}, 1, true},
        {LevelChange{7, 42, 0}.Encode(), 1, true},
        {LevelChange{7, 5, 9}.Encode(), 1, true},
        {LevelChange{7, 5, 1000}.Encode(), 1, true},
        {LevelChange{7, 5, unbuiltIndex}.Encode(), 1, true},
        {LevelChange{7, 7, 0}.Encode(), 2, false},  // not from the master: ignored
    };
    for (const auto& c : cases) {
        // A refusal in the case before dropped the connection, so it is put back for each case.
        server->connected = true;
        EnterRoom({1, 2});
        joined.OnCustomDataReaded("LevelChange", c.from, c.data);
        // The flow may pause only after the change has been accepted. If a refused change paused
        // it, nothing would load and start it again.
        EXPECT_TRUE(VantrelNetworkBackground::readDataEnabled) << "the flow keeps running";
        EXPECT_EQ(!server->connected, c.leaves);
        EXPECT_EQ(VantrelNetworkBackground::SceneID(), 0u) << "nothing adopted";
    }
    // The fallback is true, so a false result proves that the value was stored: leaving over a
    // refused change is not reported as a lost connection.
    EXPECT_FALSE(MonoExtensions::GetBool("ConnectionLost", true));
    sandbox->Maps.pop_back();

    // A good one from the master pauses the flow and asks for the map through the loading scene.
    EnterRoom({1, 2});
    // These are the very bytes that were ignored above when player 2 sent them; only the sender
    // differs. Map 0 of mode 7 is FFA_TownSquare.
    joined.OnCustomDataReaded("LevelChange", 1, LevelChange{7, 7, 0}.Encode());
    EXPECT_FALSE(VantrelNetworkBackground::readDataEnabled);
    EXPECT_EQ(VantrelNetworkBackground::SceneID(), 7u);
    EXPECT_EQ(SceneLoadingManager::NextLoadSceneName, "FFA_TownSquare");
    EXPECT_EQ(SceneLoadingManager::CurrentTarget, SceneTarget::GameScene);
    // The flag is static and outlives this test's objects, so the flow is switched on again.
    VantrelNetworkBackground::SetMessageFlow(true);
}

TEST_F(Lobby, APasswordIsComparedExactlyAndAWrongOneShowsForTwoSeconds) {
    SceneObject& host = SceneObject::Create("Queue");
    SceneObject& field = SceneObject::Create("Field", &host.GetTransform());
    SceneObject& wrong = SceneObject::Create("Wrong", &host.GetTransform());
    Runtime::Get().BeginCreation();
    InputField& typed = field.AddComponent<InputField>();
    ConnectQueueController& queue = host.AddComponent<ConnectQueueController>();
    queue.PasswordField = &typed;
    queue.WrongPassword = &wrong;
    Runtime::Get().EndCreation();

    queue.Connect(Listed("Den", 5, 0, true, 1, 16));
    // A locked room opens the password prompt instead of being joined at once.
    EXPECT_TRUE(queue.PasswordEnabled);
    // The room's password is "pw", so only the case of the letters is wrong.
    typed.SetText("PW");
    queue.CheckPassword();
    EXPECT_TRUE(wrong.ActiveSelf());
    Step(130);  // 2 s and a little
    EXPECT_FALSE(wrong.ActiveSelf());
    // The prompt closes together with the message, so the player has to choose the room again.
    EXPECT_FALSE(queue.PasswordEnabled);
}

TEST_F(Lobby, FriendTokensCarryTheirChecksum) {
    const std::string zeros = "00000000-0000-0000-0000-000000000000";
    const struct {
        // The number before the first dash must fit the text after it: 1752 fits the zeros and
        // 1753 does not. Blanks and tabs are stripped before the check, so they do no harm.
        // Without its dash the number runs into the zeros, and a letter in front or an empty
        // number is refused too.
        std::string typed;
        bool valid;
    } cases[] = {
        {"1752-" + zeros, true},   {"1753-" + zeros, false}, {" 1752 -\t" + zeros, true},
        {"1752" + zeros, false},   {"17-52", false},         {"", false},
        {"x1752-" + zeros, false}, {"-" + zeros, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FriendsSystem::ValidToken(FriendsSystem::StripBlanks(c.typed)), c.valid) << c.typed;
    // A generated token has to pass the same check as a typed one.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(FriendsSystem::ValidToken(FriendsSystem::GenerateID()));
}

TEST_F(Lobby, TheOlderLoadingControllerReadsTheStoredTargetAndTheRoomsModeAndMap) {
    // Outside a room the menu is the target and the mode icon hides.
    SceneObject& icon = SceneObject::Create("Icon");
    Runtime::Get().BeginCreation();
    Panel& picture = icon.AddComponent<Panel>();
    LoadProgress& idle = SceneObject::Create("Idle").AddComponent<LoadProgress>();
    idle.GamemodeIcon = &picture;
    Runtime::Get().EndCreation();
    // The preferences were cleared in SetUp and the fallback is 7, so the 0 was written by the
    // controller when it started.
    EXPECT_EQ(Preferences::GetInt("LoadTarget", 7), 0);
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_EQ(idle.Map, nullptr);

    // In a room: its map, from the room's data; a mode the game does not know leaves no map to load.
    const struct {
        // Mode 5 has a map 0 but no map 40, and mode 99 does not exist; both failures must end in
        // a null map.
        int mode, map;
        const char* expected;
    } cases[] = {{5, 0, "Sandbox_Flats"}, {5, 40, nullptr}, {99, 0, nullptr}};
    for (const auto& c : cases) {
        const PlayerData me{1, "P1", "F1"};
        VantrelNetworkBackground::SetCurrentRoom(std::make_shared<const RoomHandler>(
            Listed("Room", c.mode, c.map, false, 1, 8), me, std::vector<PlayerData>{me}));
        // The room and the stored target are both set before the controller is made, because it
        // reads them as it starts and no Step follows.
        Preferences::SetInt("LoadTarget", 1);
        Runtime::Get().BeginCreation();
        LoadProgress& load = SceneObject::Create("Load").AddComponent<LoadProgress>();
        Runtime::Get().EndCreation();
        EXPECT_EQ(load.TheLoadTarget, 1);
        if (c.expected) {
            ASSERT_NE(load.Map, nullptr);
            EXPECT_EQ(load.Map->GlobalName, c.expected);
        } else {
            EXPECT_EQ(load.Map, nullptr) << c.mode << " " << c.map;
        }
    }
}

}  // namespace
}  // namespace vantrel::test
