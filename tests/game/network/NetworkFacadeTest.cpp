/*
 * Drives the static VantrelNetwork calls, and the VantrelNetworkBackground state behind them, over
 * two fake links. The Facade fixture starts with neither link connected; a test then sets
 * `connected` and `playerID` by hand to move on to the lobby or the game server. Log lines are
 * part of the expected results, so old ones are drained before a test acts. Probe classes have to
 * be registered before the name tables are built, because the tables come from the type registry.
 */
#include <algorithm>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VDebug.h"

namespace vantrel::test {

/// Two remote methods in description order, one of them overloaded.
class TableProbeB : public Component {
public:
    // Zeta is described before Alpha, against alphabetical order, so a table that sorted its
    // methods would not match the expected one.
    static void Describe(Type<TableProbeB>& type) {
        type.Rpc<&TableProbeB::Zeta>("Zeta");
        type.Rpc<&TableProbeB::Alpha>("Alpha");
        type.Rpc<&TableProbeB::AlphaText>("Alpha");
    }
    void Zeta(int32_t) {}
    void Alpha(int32_t) {}
    void AlphaText(std::string) {}
};

/// Sorts before the other probe.
class TableProbeA : public Component {
public:
    static void Describe(Type<TableProbeA>& type) { type.Rpc<&TableProbeA::Go>("Go"); }
    void Go(bool) {}
};

namespace {

// Matches a substring, so text the log puts around a message doesn't matter.
bool Logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

/// A load balancer that is connected and accepted, and counts the lobby requests.
class FakeLoadBalancer : public LoadBalancerLink {
public:
    // Connect below only counts and leaves these two unchanged, so a test must set them itself to
    // appear connected.
    std::atomic<bool> connected = false;
    std::atomic<uint64_t> playerID = 0;
    int connects = 0, creates = 0, lists = 0;
    bool IsConnected() const override { return connected; }
    uint64_t PlayerID() const override { return playerID; }
    std::string UniqueGUID() const override { return {}; }
    int Ping() const override { return 40; }
    double RemoteTime() const override { return 1.0; }
    void SetPlayerName(const std::string&) override {}
    void SetFriendID(const std::string&) override {}
    void SendData(DataWriter, bool) override {}
    void Disconnect() override { connected = false; }
    void SendStep() override {}
    void Poll() override {}
    void Stop() override { connected = false; }
    void Connect(const std::string&, int, const std::string&) override { ++connects; }
    void CreateRoom(const std::string&, const std::vector<KeyValueSetting>&, uint8_t) override { ++creates; }
    void JoinRoom(const RoomData&) override {}
    void JoinOrCreateRoom(const RoomData&) override {}
    void RequestRoomList() override { ++lists; }
    void RequestFriends(const std::vector<std::string>&) override {}
};

class Facade : public NetworkTest {
protected:
    // The base SetUp must run first: it creates `server`, which starts as connected player 1, and
    // installs it without a lobby link. The links are therefore set a second time here, with both
    // fakes.
    void SetUp() override {
        NetworkTest::SetUp();
        lobby = std::make_shared<FakeLoadBalancer>();
        server->connected = false;
        server->playerID = 0;
        VantrelNetworkBackground::SetLinks(lobby, server);
        Log::TakeNewLines();
    }
    std::shared_ptr<FakeLoadBalancer> lobby;
};

TEST_F(Facade, NameTablesFollowSortedClassesAndDescriptionOrder) {
    // Registered in reverse of the sorted order, so registration order alone would put B first.
    TypeRegistry::Get().Add<TableProbeB>();
    TypeRegistry::Get().Add<TableProbeA>();
    UseTables();
    const ScriptClassDatabase* a = database.TryGetClassDatabase("test::TableProbeA");
    const ScriptClassDatabase* b = database.TryGetClassDatabase("test::TableProbeB");
    ASSERT_TRUE(a && b);
    // Compares addresses, which stand for table positions when the entries lie in one array.
    EXPECT_LT(a, b);
    EXPECT_EQ(b->MethodNames, (std::vector<std::string>{"Zeta", "Alpha"}));  // an overload shares its name
    int32_t method = 0, cls = 0;
    EXPECT_TRUE(database.TryFindMethodInfo("Alpha", "test::TableProbeB", method, cls));
    EXPECT_EQ(method, 1);
    std::string methodName = "x", className = "y";
    EXPECT_TRUE(database.TryFindMethodInfo(methodName, className, 0, cls));
    EXPECT_EQ(methodName + " " + className, "Zeta test::TableProbeB");
    // With two method names, index 2 is one past the end. The first pass starts from the names
    // found above, so it shows that a miss clears both strings.
    for (auto [m, c] : {std::pair{2, cls}, std::pair{-1, cls}, std::pair{0, -1}, std::pair{0, 1000}}) {
        EXPECT_FALSE(database.TryFindMethodInfo(methodName, className, m, c));
        EXPECT_EQ(methodName + className, "");
    }
    EXPECT_FALSE(database.TryFindMethodInfo("Go", "test::Nope", method, cls));
    // A miss leaves -1 in both outputs. Values kept from the earlier hits, 1 and a valid class
    // index, could not add up to -2.
    EXPECT_EQ(method + cls, -2);
}

TEST_F(Facade, TheSettingsAssetCarriesTheLocalServersDefaults) {
    const char* content = std::getenv("VANTREL_CONTENT");
    // Without the VANTREL_CONTENT variable the test fails here instead of being skipped.
    ASSERT_TRUE(content && Content::Open(content));
    TypeRegistry::Get().Add<TableProbeA>();
    const SyncViewDatabase* settings = VantrelNetwork::SyncViewDatabase();
    ASSERT_TRUE(settings);
    // A second request must return the same object, not load another.
    EXPECT_EQ(settings, VantrelNetwork::SyncViewDatabase());
    EXPECT_EQ(settings->ServerAddress, "127.0.0.1");
    EXPECT_EQ(settings->ServerPort, 7777);
    EXPECT_EQ(settings->GameKey, "vantrel-local");
    EXPECT_TRUE(settings->TryGetClassDatabase("test::TableProbeA"));
}

TEST_F(Facade, OperationsThatTheStateDoesNotAllowLogAndDoNothing) {
    VantrelNetwork::CreateRoom("R", {}, 4);
    VantrelNetwork::RequestNewRoomList();
    VantrelNetwork::LeaveRoom();
    VantrelNetwork::Disconnect();  // nothing connected: silent
    auto lines = Log::TakeNewLines();
    EXPECT_TRUE(Logged(lines, "State IsConnectedToLB =False CreateRoom ignored."));
    EXPECT_TRUE(Logged(lines, "[VantrelNetworkBackground] Not connected to LB"));
    EXPECT_TRUE(Logged(lines, "State IsConnectedToGameServer =False LeaveRoom ignored."));
    // Three refused calls give one line each, and Disconnect adds none.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lobby->creates + lobby->lists, 0);

    lobby->connected = true;
    lobby->playerID = 5;
    VantrelNetwork::ConnectToLB("127.0.0.1", 7777, "key");  // already connected: nothing
    VantrelNetwork::CreateRoom("R", {}, 4);
    EXPECT_EQ(lobby->connects, 0);
    // One, not two: the CreateRoom refused earlier never reached the link.
    EXPECT_EQ(lobby->creates, 1);
    EXPECT_EQ(VantrelNetwork::Ping(), 40);
    EXPECT_EQ(VantrelNetwork::PlayerID(), 5u);

    server->connected = true;
    server->playerID = 9;
    VantrelNetwork::ConnectToLB("127.0.0.1", 7777, "key");
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "Connected to gameServer ignoring connect to LB."));
    // Both links are connected now, and the game server's ID wins over the lobby's 5.
    EXPECT_EQ(VantrelNetwork::PlayerID(), 9u);
    PlayerData found;
    EXPECT_FALSE(VantrelNetwork::TryFindPlayer(9, found));  // not in a room yet
    EXPECT_EQ(VantrelNetwork::MasterClient(), PlayerData{});
}

TEST_F(Facade, AFailingListenerEndsOnlyItsOwnRaise) {
    std::vector<std::string> heard;
    // The exception stops this raise, so the second listener is not heard, while the room list
    // event still arrives.
    VantrelNetwork::OnLoadBalancerConnected.Add([] { throw std::runtime_error("listener"); });
    // Holds `heard` by reference in a static event, so it must not outlive the test's
    // registration; the base TearDown removes it through ClearEvents.
    VantrelNetwork::OnLoadBalancerConnected.Add([&] { heard.push_back("second listener"); });
    VantrelNetwork::OnRoomListUpdated.Add([&](const std::vector<RoomData>& rooms) {
        heard.push_back(std::to_string(rooms.size()) + " rooms");
    });
    VantrelNetworkBackground::OnLoadBalancerConnected();
    VantrelNetworkBackground::SetRoomList({RoomData{}, RoomData{}});
    // Has to run before the checks, so that raises waiting for the main thread reach their
    // listeners.
    VantrelNetworkBackground::RunMainThreadWork();
    EXPECT_EQ(heard, (std::vector<std::string>{"2 rooms"}));
    EXPECT_EQ(VantrelNetwork::GetRoomList().size(), 2u);
}

TEST(VDebugLog, AnEmptyTextWritesNothingButAnEmptyLineIsWrittenOnRequest) {
    // This test has no fixture to drain the log, so it does so itself.
    Log::TakeNewLines();
    VDebug::Log(std::string());
    EXPECT_TRUE(Log::TakeNewLines().empty());
    VDebug::Log();
    EXPECT_EQ(Log::TakeNewLines().size(), 1u);
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST_F(Facade, ViewsAreFoundUnderTheScenesRootsAndKickingNeedsAListedPlayer) {
    SceneObject& root = SceneObject::Create("Root");
    root.AddComponent<VantrelSyncView>();
    SceneObject& hidden = SceneObject::Create("Hidden", &root.GetTransform());
    hidden.AddComponent<VantrelSyncView>();
    hidden.SetActive(false);
    SceneObject& kept = SceneObject::Create("Kept");
    kept.AddComponent<VantrelSyncView>();
    Runtime::Get().KeepAcrossScenes(kept);
    std::vector<std::string> names;
    for (VantrelSyncView* v : VantrelNetwork::FindViews()) names.push_back(v->go().Name());
    // The inactive child is found, after its parent, but the object kept across scenes is not.
    EXPECT_EQ(names, (std::vector<std::string>{"Root", "Hidden"}));

    server->connected = true;
    server->playerID = 1;
    // Player 1 is both the local player and, as first in the list, the master.
    EnterRoom({1, 2});
    VantrelNetwork::CloseConnection(uint64_t{3});
    VantrelNetwork::CloseConnection(uint64_t{2});
    // Hands the queued calls to the fake server. Only the kick of player 2 yields a packet, since
    // 3 is not in the room.
    VantrelSyncView::RunNetworkWork();
    ASSERT_EQ(server->GamePacketTypes(),
              (std::vector<GamePacketType>{GamePacketType::CloseConnectionPacket}));
    EXPECT_EQ(server->Read<CloseConnectionPacket>(0).Player.PlayerID, 2u);
}

}  // namespace
}  // namespace vantrel::test
