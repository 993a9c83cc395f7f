/*
 * Drives the client side of the networking against a fake game server and small templates written
 * to a temporary folder. A test enters a room with a given player list, acts as the local player
 * or hands in packets as if received, and looks at the scene objects and at what the fake server
 * was sent. Outgoing packets wait in a queue until Pass runs, and destroyed objects are checked
 * after Step. The background state, the view registry and the event lists are shared by the whole
 * process, so tests must set or clear what they depend on. Two tests also start the real network
 * thread.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/scene/RegisterTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/network/NetworkFixture.h"
#include "game/network/ThreadHandler.h"
#include "game/network/VantrelNetworkMonoWorker.h"

namespace vantrel::test {
namespace {

// Looks for part of a line in a list already taken from the log, so one take can be searched for
// several texts.
bool Logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

/// A content folder of two small networked templates: one view, and a root and child view.
class NetworkEngine : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        scene::RegisterTypes(TypeRegistry::Get());
        // The process ID keeps test programs that run at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("vantrel-net-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "app");
        std::filesystem::create_directories(folder / "net");
        Write("app/App.yaml", "asset: AppSettings\nFirstScene: Boot\n");
        Write("net/Crate.yaml", "name: Crate\ncomponents:\n  VantrelSyncView: {}\n");
        Write("net/Pair.yaml",
              "name: Pair\ncomponents:\n  VantrelSyncView: {}\nchildren:\n"
              "  - name: Child\n    components:\n      VantrelSyncView: {}\n");
        Write("net/Plain.yaml", "name: Plain\n");
        // Opened only after the templates are written. The cache is then cleared, so that a
        // template of the same name loaded earlier is not used in place of these.
        ASSERT_TRUE(Content::Open(folder.string()));
        Resources::Clear();
        UseTables();
        // Throws away what was logged so far, so the tests find only their own lines.
        Log::TakeNewLines();
    }
    void TearDown() override {
        NetworkTest::TearDown();
        Resources::Clear();
        std::filesystem::remove_all(folder);
        // Puts back the content folder named by the environment for tests that run later in the
        // same process, as the temporary one is gone.
        if (const char* env = std::getenv("VANTREL_CONTENT")) Content::Open(env);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(folder / path) << text; }
    // The tests rely on the order of this list: the root's view first, then the child's.
    static std::vector<VantrelSyncView*> Views(SceneObject& o) {
        return o.GetComponentsInChildren<VantrelSyncView>();
    }

    std::filesystem::path folder;
};

TEST_F(NetworkEngine, InstantiatingGivesEveryViewAnIdAndTellsTheRoom) {
    EnterRoom({1, 2});
    VantrelNetworkBackground::sceneID = 3;
    SceneObject* pair = VantrelNetwork::Instantiate("net/Pair", {1, 2, 3}, {}, {Value(int32_t{9})});
    ASSERT_TRUE(pair);
    const auto views = Views(*pair);
    ASSERT_EQ(views.size(), 2u);
    // IDs are handed out in view order from the start of the player's range, so the root gets 1000
    // and the child 1001.
    EXPECT_EQ(views[0]->ViewID(), 1000u);
    EXPECT_EQ(views[1]->ViewID(), 1001u);
    EXPECT_TRUE(views[0]->IsRoot());
    EXPECT_FALSE(views[1]->IsRoot());
    EXPECT_EQ(views[1]->ViewName(), "Child");
    EXPECT_TRUE(views[1]->IsMine());
    EXPECT_EQ(std::any_cast<int32_t>(views[1]->InstantiatedData.at(0)), 9);
    // Every view takes its own entry from the waiting list when it registers; one left over would
    // be met by the next object.
    EXPECT_TRUE(VantrelNetworkBackground::WaitingInstantiateContainers().empty());

    // The packet is only queued until now; Pass brings it to the fake server, and only then can it
    // be read.
    Pass();
    ASSERT_EQ(server->GamePacketTypes(), (std::vector<GamePacketType>{GamePacketType::InstantiatePacket}));
    const auto packet = server->Read<InstantiatePacket>(0);
    EXPECT_EQ(packet.SceneID, 3u);
    EXPECT_EQ(packet.Containers,
              (std::vector<SyncViewContainer>{{"Pair", 1000, 1, false}, {"Child", 1001, 1, false}}));

    // Another client builds the same object with the same ids.
    Runtime::Get().Reset();  // the templates go too, and are loaded again
    // Frees 1000 and 1001, since the packet brings the same IDs and one process plays both clients
    // here.
    VantrelSyncView::ResetRegistry();
    // From here on the local player is 2, so the object in the packet belongs to somebody else.
    server->playerID = 2;
    VantrelNetworkBackground::Instantiate(packet);
    VantrelSyncView* root = VantrelSyncView::Find(1000);
    ASSERT_TRUE(root);
    // The scene object gets the suffix of a copy, while the name sent for its view stays plain
    // "Pair".
    EXPECT_EQ(root->go().Name(), "Pair(Clone)");
    EXPECT_EQ(root->PlayerID(), 1u);
    EXPECT_FALSE(root->IsMine());
    EXPECT_TRUE(VantrelSyncView::Find(1001));
}

TEST_F(NetworkEngine, InstantiationIsRefusedWithoutIdsARoomOrATemplate) {
    EnterRoom({1}, {true, false, 1, 1000, 1001});  // one free id for two views
    EXPECT_FALSE(VantrelNetwork::Instantiate("net/Pair", {}, {}));
    // The one free ID must not stay taken after the failure, or each failed attempt would use up
    // the range.
    EXPECT_FALSE(VantrelSyncView::IsIdUsed(1000));
    EXPECT_FALSE(VantrelNetwork::Instantiate("net/Plain", {}, {}));
    EXPECT_FALSE(VantrelNetwork::Instantiate("net/Missing", {}, {}));
    Pass();
    // A refused object must not be announced, or the other clients would build something that the
    // sender does not have.
    EXPECT_TRUE(server->sent.empty());
    const auto lines = Log::TakeNewLines();
    EXPECT_TRUE(Logged(lines, "Cannot Allocate ViewID Instantiate stoped."));
    EXPECT_TRUE(Logged(lines, "Instantiate object dont have root VantrelSyncView."));
    EXPECT_TRUE(Logged(lines, "Instantiate Resource object is not found."));
    // The template is good and needs only one ID, so the missing room is what refuses this one.
    VantrelNetworkBackground::SetCurrentRoom(nullptr);
    EXPECT_FALSE(VantrelNetwork::Instantiate("net/Crate", {}, {}));
}

TEST_F(NetworkEngine, AReceivedInstantiationIsCheckedBeforeAnythingIsMade) {
    EnterRoom({1, 2});
    // Builds the packet player 2 would send for one view, with the container written by the same
    // codec that the receiver reads with.
    auto packetFor = [](const std::string& resource, const std::string& mainName, uint32_t scene,
                        uint32_t id) {
        InstantiateContainer container;
        container.Resources = resource;
        container.MainObjectName = mainName;
        DataWriter bytes;
        container.Serialize(bytes, VantrelNetworkBackground::Codec());
        InstantiatePacket packet;
        packet.PlayerID = 2;
        packet.SceneID = scene;
        packet.Containers = {{mainName, id, 2, false}};
        packet.InstantiateContainerData = bytes.Data();
        return packet;
    };
    // The current scene is 4, so in the cases below only the first, made for scene 3, is out of
    // date.
    VantrelNetworkBackground::sceneID = 4;
    struct Case {
        std::string resource;
        uint32_t scene;
    };
    // An older map's object, a path out of the content, an unknown template, a wrong number of views.
    for (const Case& c : {Case{"net/Crate", 3}, Case{"../net/Crate", 4}, Case{"/net/Crate", 4},
                          Case{"net/Nothing", 4}, Case{"net/Pair", 4}}) {
        SCOPED_TRACE(c.resource);
        VantrelNetworkBackground::Instantiate(packetFor(c.resource, "Crate", c.scene, 2000));
        // Nothing may remain of a refused packet, neither a view in the scene nor an entry in the
        // waiting list.
        EXPECT_EQ(Runtime::Get().FindAll<VantrelSyncView>().size(), 0u);
        EXPECT_TRUE(VantrelNetworkBackground::WaitingInstantiateContainers().empty());
    }
    // A wrong main object name is taken by nobody: its entry goes, so the next object still registers.
    VantrelNetworkBackground::Instantiate(packetFor("net/Crate", "Box", 4, 2001));
    EXPECT_TRUE(VantrelNetworkBackground::WaitingInstantiateContainers().empty());
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "was not taken by its views; dropped."));
    // Scene 5 is ahead of the current 4 and is still accepted: a sender may change level first,
    // and only older scenes are turned away.
    VantrelNetworkBackground::Instantiate(packetFor("net/Crate", "Crate", 5, 2002));
    EXPECT_TRUE(VantrelSyncView::Find(2002));
}

TEST_F(NetworkEngine, DestroyingSendsOnlyForOwnRootViews) {
    EnterRoom({1, 2});
    SceneObject* mine = VantrelNetwork::Instantiate("net/Pair", {}, {});
    ASSERT_TRUE(mine);
    SceneObject& theirs = SceneObject::Create("Theirs");
    // Registers a root view by hand under ID 5000 with player 2 as its owner, so it is not the
    // local player's to destroy.
    theirs.AddComponent<VantrelSyncView>().RegisterNow(true, SyncViewContainer{"Theirs", 5000, 2, false});
    VantrelNetwork::Destroy(&theirs);
    VantrelNetwork::Destroy(mine);
    Pass();
    EXPECT_EQ(server->GamePacketTypes(), (std::vector<GamePacketType>{GamePacketType::InstantiatePacket,
                                                                      GamePacketType::DestroyPacket}));
    // One packet with the root's ID covers the whole object; the child's 1001 is not sent.
    EXPECT_EQ(server->Read<DestroyPacket>(1).ViewID, 1000u);
    // The destroyed object leaves the scene during Step, so the registry is asked only afterwards.
    Step();
    EXPECT_FALSE(VantrelSyncView::Find(1000));
    EXPECT_TRUE(VantrelSyncView::Find(5000));
}

TEST_F(NetworkEngine, CallsAndOtherPacketsLeaveInTheOrderTheyWereMade) {
    EnterRoom({1, 2});
    SceneObject* crate = VantrelNetwork::Instantiate("net/Crate", {}, {});
    ASSERT_TRUE(crate);
    VantrelSyncView* view = Views(*crate)[0];
    view->RPC("Nothing", &view->GetType(), RpcTarget::Other, {});  // unknown names are not sent
    VantrelNetworkBackground::UpdateSceneID(1, true);
    VantrelNetwork::SendCustomData("K", {1}, RpcTarget::Other);
    VantrelNetwork::Destroy(crate);
    Pass();
    // Four different kinds of packet must share one order: if the destruction overtook the
    // instantiation, the others would keep an object that is gone here.
    EXPECT_EQ(server->GamePacketTypes(),
              (std::vector<GamePacketType>{GamePacketType::InstantiatePacket, GamePacketType::SceneIDPacket,
                                           GamePacketType::CustomDataPacket, GamePacketType::DestroyPacket}));
}

TEST_F(NetworkEngine, CustomDataTargetsSetTheLocalCallAndTheFlags) {
    struct Case {
        RpcTarget target;
        int players;
        bool local, sent, buffered, reliable;
    };
    // Columns: players in the room, heard locally, sent, buffered, reliable. All is not sent when
    // the player is alone, but AllBuffered is, because players who join later get it from the
    // buffer.
    const Case cases[] = {
        {RpcTarget::All, 1, true, false, false, true},
        {RpcTarget::AllBuffered, 1, true, true, true, true},
        {RpcTarget::All, 2, true, true, false, true},
        {RpcTarget::AllUnreliable, 2, true, true, false, false},
        {RpcTarget::Other, 2, false, true, false, false},
        {RpcTarget::OtherBuffered, 1, false, true, true, true},
        {RpcTarget::MasterClient, 2, false, true, false, true},
        {RpcTarget::PlayerIDs, 2, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RpcTargetName(c.target));
        server->sent.clear();
        // The handler added below captures this round's heard by reference; left in place, it
        // would write to a dead variable in the next round.
        VantrelNetwork::ClearEvents();
        EnterRoom(c.players == 1 ? std::vector<uint64_t>{1} : std::vector<uint64_t>{1, 2});
        int heard = 0;
        VantrelNetwork::OnCustomDataReaded.Add(
            [&](const std::string& key, uint64_t from, const std::vector<uint8_t>&) {
                // Counts a call only with the right key and the local player, 1, as its sender.
                heard += key == "K" && from == 1;
            });
        VantrelNetwork::SendCustomData("K", {7}, c.target);
        Pass();
        EXPECT_EQ(heard, c.local ? 1 : 0);
        ASSERT_EQ(server->sent.size(), c.sent ? 1u : 0u);
        // There is no packet to read in the row that sends nothing.
        if (!c.sent) continue;
        const auto packet = server->Read<CustomDataPacket>(0);
        EXPECT_EQ(packet.AddToBuffer, c.buffered);
        EXPECT_EQ(packet.IsReliable, c.reliable);
        EXPECT_TRUE(server->sent[0].reliable);  // the datagram itself always goes reliable
    }
    // To listed ids that include the local player: heard once, and sent alone in the room too.
    server->sent.clear();
    VantrelNetwork::ClearEvents();
    EnterRoom({1});
    int heard = 0;
    VantrelNetwork::OnCustomDataReaded.Add(
        [&](const std::string&, uint64_t, const std::vector<uint8_t>&) { ++heard; });
    // The local ID stands twice in the list, yet the handler must run once. Player 3 is not in the
    // room, and the packet still goes out.
    VantrelNetwork::SendCustomData("K", {7}, {1, 1, 3}, true, false, false);
    Pass();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(server->sent.size(), 1u);
}

TEST_F(NetworkEngine, BufferRequestsNameThePreviousSceneAndNeedTheMaster) {
    EnterRoom({1, 2});
    // The request names the scene before the current one. For scene 0 the unsigned subtraction
    // wraps, and 0 - 1 becomes 4294967295.
    VantrelNetworkBackground::sceneID = 0;
    VantrelNetwork::ClearOldSceneBuffer();
    // The first player of the room is its master, so changing the local ID to 2 takes that right
    // away.
    server->playerID = 2;
    VantrelNetwork::ClearOldSceneBuffer();
    VantrelNetworkBackground::UpdateSceneID(8, true);  // not the master: local only
    Pass();
    // The single packet is the master's request; the two calls made as player 2 sent nothing,
    // though the second did set the local scene to 8.
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(server->Read<ClearOldSceneBufferPacket>(0).SceneID, 4294967295u);
    EXPECT_EQ(VantrelNetworkBackground::SceneID(), 8u);
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "ClearOldSceneBuffer Ignored InRoom=True IsMasterClient=False"));
}

TEST_F(NetworkEngine, TheMastersRoomChangesPublishACopyAndTellTheServer) {
    EnterRoom({1, 2});
    // Holds on to the record published before the change. A change replaces the current record
    // with an altered copy, so whoever still reads the old one sees it unchanged.
    const auto before = VantrelNetwork::CurrentRoom();
    VantrelNetworkBackground::SetRoomName("Renamed");
    EXPECT_EQ(before->Name(), "");  // a published record never changes
    EXPECT_EQ(VantrelNetwork::CurrentRoom()->Name(), "Renamed");
    server->playerID = 2;
    VantrelNetworkBackground::SetRoomMaxPlayers(3);
    // Player 2 is not the master, so the new limit is neither applied here nor sent.
    EXPECT_EQ(VantrelNetwork::CurrentRoom()->MaxPlayers(), 0);
    Pass();
    ASSERT_EQ(server->sent.size(), 1u);
    // The fifth byte of the frame holds the packet type, so the kind can be checked without
    // decoding the rest.
    EXPECT_EQ(server->sent[0].frame.at(4), uint8_t(ClientPacketType::RoomDataUpdatedPacket));
}

// The first listed player becomes the master, so the order matters and the list may not be empty.
// The changed player need not be in it, as when he has just left.
RoomMessage Message(std::vector<uint64_t> players, uint64_t changed) {
    RoomMessage m;
    m.HasPlayersInfo = true;
    for (uint64_t id : players) m.PlayersInRoom.push_back({id, "P" + std::to_string(id), ""});
    m.MasterClient = m.PlayersInRoom.front();
    m.ChangedPlayer = {changed, "P" + std::to_string(changed), ""};
    return m;
}

TEST_F(NetworkEngine, RoomNoticesTakeTheirTurnAmongTheGamePackets) {
    EnterRoom({1, 2});
    // Player 2 makes an object and leaves; the departure must not overtake the object.
    InstantiateContainer container;
    container.Resources = "net/Crate";
    container.MainObjectName = "Crate";
    DataWriter bytes;
    container.Serialize(bytes, VantrelNetworkBackground::Codec());
    InstantiatePacket packet{2, 0, {{"Crate", 3000, 2, false}}, bytes.Data()};
    std::vector<std::string> order;
    // Notes whether the object exists at the moment the departure is reported, which is what shows
    // the order of the two.
    VantrelNetwork::OnPlayerDisconnected.Add([&](const PlayerData& p) {
        order.push_back("left " + std::to_string(p.PlayerID) +
                        (VantrelSyncView::Find(3000) ? " with object" : ""));
    });
    VantrelNetwork::OnJoinedRoom.Add([&] { order.push_back("joined"); });
    VantrelNetworkBackground::AddGamePacketToQueue({GamePacketType::InstantiatePacket, packet});
    VantrelNetworkBackground::AddRoomNotice({RoomNoticeContainer::Kind::PlayerDisconnected, Message({1}, 2)});
    // Added last but expected first: events like this one run ahead of the packet queue, while the
    // departure keeps its place behind the object.
    VantrelNetworkBackground::OnJoinedRoom();
    VantrelNetworkBackground::RunMainThreadWork();
    EXPECT_EQ(order, (std::vector<std::string>{"joined", "left 2 with object"}));
    EXPECT_EQ(VantrelNetwork::PlayerList().size(), 1u);
    // The departure also destroys the objects of player 2. They could still be found inside the
    // handler and are gone after this step.
    Step();
    EXPECT_TRUE(Runtime::Get().FindAll<VantrelSyncView>().empty());
}

TEST_F(NetworkEngine, APausedFlowHoldsEverythingUntilTheConnectionEnds) {
    EnterRoom({1, 2});
    VantrelNetworkBackground::SetMessageFlow(false);
    std::vector<std::string> order;
    VantrelNetwork::OnGameServerDisconnected.Add([&] { order.push_back("disconnected"); });
    // Checks from inside the handler that the room is already cleared, so code reacting to the
    // event does not take the old room for a current one.
    VantrelNetwork::OnLeftRoom.Add([&] {
        order.push_back("left room" + std::string(VantrelNetwork::CurrentRoom() ? " still in a room" : ""));
    });
    VantrelNetworkBackground::OnGameServerPingUpdate(5);
    VantrelNetworkBackground::AddGamePacketToQueue({GamePacketType::SceneIDPacket, SceneIDPacket{6}});
    VantrelNetworkBackground::RunMainThreadWork();
    EXPECT_EQ(VantrelNetworkBackground::SceneID(), 0u);
    // Only the scene packet is counted; the ping update goes through the events, not the inbound
    // queue.
    EXPECT_EQ(VantrelNetworkBackground::InboundCount(), 1u);

    // Lost while loading: the disconnection itself turns the flow back on, so the menu hears of it.
    server->connected = false;
    VantrelNetworkBackground::GameServerDisconnectionWork();
    VantrelNetworkBackground::RunMainThreadWork();
    EXPECT_EQ(order, (std::vector<std::string>{"disconnected", "left room"}));
    EXPECT_EQ(VantrelNetworkBackground::InboundCount(), 0u);
    // The held packet carried scene 6, but it belongs to a lost connection, so it is dropped and
    // not applied.
    EXPECT_EQ(VantrelNetworkBackground::SceneID(), 0u);
    EXPECT_TRUE(VantrelNetworkBackground::readDataEnabled);
    // The ID range is emptied as well, so no object can be given an ID of the room that was left.
    EXPECT_EQ(VantrelNetworkBackground::PlayerViewIDPool().MaxViewID, 0u);
}

TEST_F(NetworkEngine, AMasterSwitchHandsTheSceneViewsOver) {
    EnterRoom({1, 2});
    SceneObject& placed = SceneObject::Create("Door");
    auto& door = placed.AddComponent<VantrelSyncView>();
    // A view placed in the scene has a fixed scene ID and no view ID yet, so it has to be
    // registered with the server.
    door.UniqueSceneViewID = 44;
    SceneObject& made = SceneObject::Create("Mode");
    auto& mode = made.AddComponent<VantrelSyncView>();
    mode.RegisterNow(true, SyncViewContainer{"Mode", 1001, 1, true});  // a scene object made by the master
    VantrelNetworkBackground::RegisterSceneSyncViews();
    Pass();
    EXPECT_TRUE(door.isReady());
    EXPECT_TRUE(door.IsRoot());
    EXPECT_EQ(door.ViewName(), "Door");
    ASSERT_EQ(server->sent.size(), 1u);  // registered views are skipped
    EXPECT_EQ(server->Read<RegisterSyncViewPacket>(0).UniqueID, 44u);

    uint64_t heard = 0;
    VantrelNetwork::OnMasterClientSwitched.Add([&](const PlayerData& master) { heard = master.PlayerID; });
    // Player 2 stands first and is therefore the new master; the 0 means that no player joined or
    // left.
    RoomMessage m = Message({2, 1}, 0);
    VantrelNetworkBackground::AddRoomNotice({RoomNoticeContainer::Kind::MasterClientSwitched, m});
    VantrelNetworkBackground::RunMainThreadWork();
    EXPECT_EQ(heard, 2u);
    // Both kinds of scene view change hands, the placed one and the one made by the old master, or
    // they would be left without an active owner.
    EXPECT_EQ(door.PlayerID(), 2u);
    EXPECT_EQ(mode.PlayerID(), 2u);
    EXPECT_FALSE(VantrelNetwork::IsMasterClient());
}

TEST(ThreadPacing, AWindowHoldsOneLessPassThanTheRate) {
    ThreadPacing pacing(30);
    // The first window starts at index 2; every later one holds indices 1 to 29.
    int passes = 0;
    // Passes 2 to 29 finish the first window and one more opens the next at index 1: 28 + 1 = 29.
    do {
        pacing.BeginPass();
        pacing.EndPass(0);
        ++passes;
    } while (pacing.PassIndex() != 1);
    EXPECT_EQ(passes, 29);
    EXPECT_EQ(pacing.TPS(), 30);
    int64_t slept = 0;
    passes = 0;
    // Starts from index 1, so passes 2 to 29 are run, 28 in all, and their sleeps must add up to a
    // second within 5 percent.
    do {
        ++passes;
        pacing.BeginPass();
        slept += pacing.EndPass(0);
    } while (pacing.PassIndex() != 29);
    EXPECT_EQ(passes, 28);
    EXPECT_NEAR(double(slept), double(ThreadPacing::SecondTime), ThreadPacing::SecondTime * 0.05);

    ThreadPacing slow(30);
    slow.BeginPass();
    EXPECT_EQ(slow.EndPass(2 * ThreadPacing::SecondTime), 0);  // overran the window: no sleep
    // The overrun ends the window early, so the next pass opens a new one at index 1 and does not
    // try to catch up.
    slow.BeginPass();
    EXPECT_EQ(slow.PassIndex(), 1);

    // The lowest rate: one less than 1 leaves no pass to spread the sleep over, and each pass must
    // still return 0.
    ThreadPacing one(1);
    for (int pass = 0; pass < 3; ++pass) {
        one.BeginPass();
        EXPECT_EQ(one.EndPass(0), 0);
    }
}

TEST_F(NetworkEngine, BothThreadsMeetOnlyThroughTheQueuesAndStoppingJoinsTheThread) {
    // Each poll on the network thread hands the main thread an event and a packet, as a client does.
    struct PollingServer : FakeGameServer {
        // Atomic because the network thread raises it while the main thread reads it.
        std::atomic<int> polls{0};
        void Poll() override {
            ++polls;
            VantrelNetworkBackground::OnGameServerPingUpdate(polls);
            VantrelNetworkBackground::AddGamePacketToQueue(
                {GamePacketType::SceneIDPacket, SceneIDPacket{static_cast<uint32_t>(polls.load())}});
        }
    };
    // The test keeps its own reference, so the counters and the sent list can still be read after
    // the engine has stopped.
    auto polling = std::make_shared<PollingServer>();
    VantrelNetworkBackground::SetLinks(nullptr, polling);
    EnterRoom({1, 2});
    int pings = 0;
    VantrelNetwork::OnGameServerPingUpdate.Add([&](int) { ++pings; });
    // A high rate makes the thread poll often enough for a short test. It is shared state, so the
    // last line sets it back to 30.
    VantrelNetworkBackground::tickRate = 200;
    VantrelNetworkBackground::Codec().Clear();
    VantrelNetworkBackground::Init();
    // A second call must change nothing: two workers would run the main thread's work twice.
    VantrelNetworkBackground::Init();
    EXPECT_EQ(Runtime::Get().FindAll<VantrelNetworkMonoWorker>().size(), 1u);
    // The main thread sends while the network thread drains the queue and polls.
    for (int i = 0; i < 20 || polling->polls < 5; ++i) {
        VantrelNetwork::SendCustomData("K", {uint8_t(i)}, RpcTarget::Other);
        VantrelNetworkBackground::RunMainThreadWork();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    VantrelNetworkBackground::isPlaying = false;
    VantrelNetworkBackground::RunMainThreadWork();  // the main thread stops the engine
    EXPECT_FALSE(VantrelNetworkBackground::Inited);
    EXPECT_FALSE(polling->connected);
    EXPECT_GT(pings, 0);
    EXPECT_GT(VantrelNetworkBackground::SceneID(), 0u);
    const int after = polling->polls;
    // At 200 passes a second, a thread still running would poll about six times in 30 ms, and the
    // count below would differ.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(polling->polls, after);
    EXPECT_EQ(VantrelNetworkBackground::Codec().Size(), 0u);
    // Takes the fake server's own lock before reading the list that the network thread was
    // filling.
    std::lock_guard guard(polling->lock);
    EXPECT_GT(polling->sent.size(), 0u);
    VantrelNetworkBackground::tickRate = 30;
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST_F(NetworkEngine, AHandlerThatPausesTheFlowStillLetsTheOtherEventsRun) {
    EnterRoom({1, 2});
    int connected = 0;
    VantrelNetwork::OnLoadBalancerConnected.Add([&] {
        ++connected;
        VantrelNetworkBackground::SetMessageFlow(false);  // as the master's level change does
    });
    VantrelNetworkBackground::OnLoadBalancerConnected();
    // Two events wait in the queue. The first handler pauses the flow, and the second must still
    // run in the same call, while the packet added next stays held.
    VantrelNetworkBackground::OnLoadBalancerConnected();
    VantrelNetworkBackground::AddGamePacketToQueue({GamePacketType::SceneIDPacket, SceneIDPacket{2}});
    VantrelNetworkBackground::RunMainThreadWork();
    EXPECT_EQ(connected, 2);
    EXPECT_EQ(VantrelNetworkBackground::InboundCount(), 1u);
    // Opening the flow again lets the held packet through, and the scene becomes 2.
    VantrelNetworkBackground::SetMessageFlow(true);
    VantrelNetworkBackground::RunMainThreadWork();
    EXPECT_EQ(VantrelNetworkBackground::SceneID(), 2u);
}

TEST_F(NetworkEngine, ALevelChangeOnTheMasterDropsTheOldBufferAndRegistersTheNewViews) {
    EnterRoom({1, 2});
    // Init comes before the scene change so that the engine is there to hear it and react.
    VantrelNetworkBackground::Init();
    VantrelNetworkBackground::UpdateSceneID(5, true);
    SceneObject& placed = SceneObject::Create("Lever");
    // The scene ID is set before the change is raised, because the views are looked up and
    // registered in response to it.
    placed.AddComponent<VantrelSyncView>().UniqueSceneViewID = 7;
    Runtime::Get().SceneChanged.Raise("Map");
    // The network thread is ended first, so Pass sends whatever is still queued and the list no
    // longer changes while it is compared.
    VantrelNetworkBackground::Stop();
    Pass();
    EXPECT_EQ(
        server->GamePacketTypes(),
        (std::vector<GamePacketType>{GamePacketType::SceneIDPacket, GamePacketType::ClearOldSceneBufferPacket,
                                     GamePacketType::RegisterSyncViewPacket}));
    // The current scene is 5, so the buffer to drop is that of scene 4.
    EXPECT_EQ(server->Read<ClearOldSceneBufferPacket>(1).SceneID, 4u);
}

TEST_F(NetworkEngine, DestroyingAllSparesPlacedViewsButForgetsThem) {
    EnterRoom({1, 2});
    SceneObject& placed = SceneObject::Create("Door");
    auto& door = placed.AddComponent<VantrelSyncView>();
    door.UniqueSceneViewID = 3;
    VantrelNetworkBackground::RegisterSceneSyncViews();
    ASSERT_TRUE(VantrelNetwork::Instantiate("net/Crate", {}, {}));
    // The placed door was not made by a packet and has to survive, while the crate goes.
    VantrelSyncView::DestroyAll(false);
    Step();
    EXPECT_TRUE(door.Alive());
    EXPECT_EQ(Runtime::Get().FindAll<VantrelSyncView>().size(), 1u);
    // The door is still in the scene but no longer holds an ID, so it can be registered anew.
    EXPECT_EQ(VantrelSyncView::RegisteredCount(), 0u);
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST_F(NetworkEngine, HostilePayloadsEndTheirOwnHandlingOnly) {
    EnterRoom({1, 2});
    SceneObject& o = SceneObject::Create("Target");
    auto& view = o.AddComponent<VantrelSyncView>();
    view.RegisterNow(true, SyncViewContainer{"Target", 1000, 2, false});
    // A constant seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    int32_t methodID = 0, classID = 0;
    const bool known = database.TryFindMethodInfo("Nothing", "VantrelSyncView", methodID, classID);
    EXPECT_FALSE(known);
    for (int i = 0; i < 2000; ++i) {
        // Lengths run from 0 to 63, so empty input is covered too.
        std::vector<uint8_t> bytes(random() % 64);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        EXPECT_NO_THROW(view.ReadRPCPacket(bytes));
        InstantiatePacket packet{2, 0, {{"Crate", 2000, 2, false}}, bytes};
        // Random bytes alone rarely get past the names, so every second round starts with a valid
        // name and template and lets the random part reach the values behind them.
        if (i % 2) {
            // A valid head with hostile values behind it.
            DataWriter head;
            head.PutClamped("Crate");
            head.PutClamped("net/Crate");
            head.PutRaw(std::vector<uint8_t>(28, 0));
            head.PutRaw(bytes);
            packet.InstantiateContainerData = head.Data();
        }
        EXPECT_NO_THROW(VantrelNetworkBackground::Instantiate(packet));
        // A round that got as far as registering the view holds ID 2000; it is released so that
        // the next round does not meet an ID in use.
        VantrelSyncView::ReleaseViewID(2000);
        // However the packet ended, its entry must be gone, or a later object could take it.
        EXPECT_TRUE(VantrelNetworkBackground::WaitingInstantiateContainers().empty());
    }
}

}  // namespace
}  // namespace vantrel::test
