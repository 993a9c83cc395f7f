/*
 * Runs the real server and drives it over loopback with scripted clients that write and read wire
 * packets themselves. A client joins as a lobby user, gets a room description back, and a second
 * client connection uses it to enter the room on the game server side. Server polling runs on its
 * own thread, while clients advance only when the test polls them, so each expectation waits on a
 * queue of received frames. Those queues are read strictly in arrival order, which makes the
 * sequence of expectations part of what is checked. The last test starts the built server program
 * as a child process instead.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <thread>

#include "game/network/wire/GamePackets.h"
#include "game/network/wire/LoadBalancerMessages.h"
#include "game/network/wire/NetworkUtils.h"
#include "game/network/wire/RoomMessages.h"
#include "platform/crypto/KeyAgreement.h"
#include "server/LocalServer.h"

namespace vantrel {
namespace {

/// The real server on a free loopback port, polled on its own thread.
struct RunningServer {
    LocalServer server;
    std::atomic<bool> stop{false};
    std::thread thread;

    // The thread starts only after Start has returned, so Poll never runs on a server still
    // starting, and the port can be read as soon as the constructor is done.
    explicit RunningServer(ServerSettings settings) : server(std::move(settings)) {
        EXPECT_TRUE(server.Start());
        thread = std::thread([this] {
            while (!stop) {
                server.Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    // The join happens in the destructor's body, before any member is destroyed, so the server
    // outlives its last Poll. Destroying a thread that is still joinable would end the process.
    ~RunningServer() {
        stop = true;
        thread.join();
    }
};

/// A scripted client speaking the wire protocol, enciphered once the server has accepted it.
struct Client : TransportListener {
    // The manager is handed this object as its listener while it is being built, so a Client
    // should stay where it was created; the tests keep them as locals and pass references.
    TransportManager manager{*this};
    std::shared_ptr<TransportPeer> peer;
    std::vector<uint8_t> privateKey = Crypto::CreateRandomPrivateKey();
    // Empty until the server's acceptance has been read. While it is empty, frames go out and are
    // read as plain bytes.
    std::vector<uint8_t> sharedKey;
    std::deque<NetworkUtils::Frame> frames;
    bool disconnected = false;
    DisconnectReason reason{};
    uint64_t playerID = 0;
    // When false, the server's public key is still required in the acceptance but no shared key is
    // derived, so the connection stays plain.
    bool keyed = true;

    void Connect(uint16_t port, const std::string& key) {
        ASSERT_TRUE(manager.Start());
        peer = manager.Connect("127.0.0.1", port, DataWriter::FromString(key).Data());
    }
    template <class Packet>
    void Send(ClientPacketType type, const Packet& packet, bool plain = false) {
        Seal(NetworkUtils::WriteData(type, packet), plain);
    }
    // Game packets carry their own type enum. On the receiving side they arrive as a
    // GameDataPacket frame whose body begins with that type, which NextGame unpacks.
    template <class Packet>
    void SendGame(GamePacketType type, const Packet& packet) {
        Seal(NetworkUtils::WriteData(type, packet), false);
    }
    // Enciphers the whole frame, type included, once a shared key exists. `plain` overrides this
    // for a frame that must go out unenciphered regardless of the key.
    void Seal(const DataWriter& frame, bool plain) {
        if (sharedKey.empty() || plain) return peer->Send(frame.Data(), DeliveryMethod::ReliableOrdered);
        peer->Send(
            NetworkUtils::EncryptData(frame.Data(), 0, static_cast<int32_t>(frame.Length()), sharedKey, 1)
                .Data(),
            DeliveryMethod::ReliableOrdered);
    }
    std::vector<uint8_t> PublicKey() const { return Crypto::PublicKey(privateKey); }

    void OnPeerConnected(const std::shared_ptr<TransportPeer>&) override {}
    void OnPeerDisconnected(const std::shared_ptr<TransportPeer>&, const DisconnectInfo& info) override {
        disconnected = true;
        reason = info.reason;
    }
    void OnNetworkError(std::string_view, NetworkError) override {}
    void OnReceive(const std::shared_ptr<TransportPeer>&, std::span<uint8_t> message,
                   DeliveryMethod) override {
        // Deciphers in place: ReadFrame below parses the same span, so this has to come first.
        if (!sharedKey.empty())
            NetworkUtils::DecryptData(message, 0, static_cast<int32_t>(message.size()), sharedKey, 1);
        NetworkUtils::Frame frame;
        ASSERT_TRUE(NetworkUtils::ReadFrame(message, frame));
        if (frame.type == ClientPacketType::PlayerJoinAcceptedPacket) {
            DataReader reader(frame.body);
            PlayerJoinAcceptedPacket accepted;
            accepted.Deserialize(reader);
            playerID = accepted.PlayerID;
            ASSERT_TRUE(accepted.ServersidePublicKey);
            // Set only after this frame has been parsed, so the acceptance itself is read plain
            // and the frames after it are deciphered. It is also set before the frame is queued,
            // so a test that sees the acceptance can already send enciphered.
            if (keyed) sharedKey = Crypto::SharedKey(privateKey, *accepted.ServersidePublicKey);
        }
        frames.push_back(std::move(frame));
    }
    void OnLatencyUpdate(const std::shared_ptr<TransportPeer>&, int) override {}
    void OnConnectionRequest(ConnectionRequest&) override {}
};

// Polls only the clients listed, then tests the condition, so `done` sees whatever that round
// delivered. Gives false once the time is up; the steady clock keeps changes of the system time
// from stretching or cutting the wait.
bool PollUntil(std::initializer_list<Client*> clients, const std::function<bool()>& done,
               double seconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        for (Client* c : clients) c->manager.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

/// Waits for the next frame of a client and reads it as `Packet`.
template <class Packet>
Packet Next(Client& client, ClientPacketType type) {
    // On a timeout this value-initialised packet is returned after a recorded failure. A function
    // that returns a value cannot use the ASSERT macros, so the test goes on with empty fields.
    Packet packet{};
    EXPECT_TRUE(PollUntil({&client}, [&] { return !client.frames.empty(); }))
        << "no frame " << static_cast<int>(type);
    if (client.frames.empty()) return packet;
    NetworkUtils::Frame frame = std::move(client.frames.front());
    client.frames.pop_front();
    // A frame of another type is not skipped: it is consumed, reported, and its body still read as
    // `Packet`. One unexpected frame can therefore cause several failures after it.
    EXPECT_EQ(frame.type, type) << ClientPacketTypeName(frame.type);
    DataReader reader(frame.body);
    packet.Deserialize(reader);
    return packet;
}

/// Waits for the next game packet of a client.
template <class Packet>
Packet NextGame(Client& client, GamePacketType type) {
    // Gives Next a type it can deserialise: one byte for the game packet type, then the packet's
    // own fields.
    struct Body {
        GamePacketType type{};
        Packet packet;
        void Deserialize(DataReader& r) {
            type = static_cast<GamePacketType>(r.GetByte());
            packet.Deserialize(r);
        }
    };
    Body body = Next<Body>(client, ClientPacketType::GameDataPacket);
    EXPECT_EQ(body.type, type) << GamePacketTypeName(body.type);
    return body.packet;
}

// On return the client holds its shared key and player ID, so whatever it sends next is
// enciphered.
void JoinLoadBalancer(Client& client, uint16_t port, const std::string& name) {
    client.Connect(port, ServerSettings::DefaultGameKey);
    JoinLoadBalancerPacket join;
    join.PlayerName = name;
    join.FriendID = name + "-friend";
    join.ClientSidePublicKey = client.PublicKey();
    client.Send(ClientPacketType::JoinLoadBalancerPacket, join);
    const auto accepted = Next<PlayerJoinAcceptedPacket>(client, ClientPacketType::PlayerJoinAcceptedPacket);
    EXPECT_NE(accepted.PlayerID, 0u);
}

void JoinGameServer(Client& client, const RoomData& room, const std::string& name) {
    client.Connect(static_cast<uint16_t>(room.Port), ServerSettings::DefaultGameKey);
    JoinGameServerPacket join;
    join.PlayerName = name;
    join.ClientSidePublicKey = client.PublicKey();
    client.Send(ClientPacketType::JoinGameServerPacket, join);
    // The acceptance has not been polled yet, so the client has no shared key to use. The server
    // must read this frame plain even though it follows the join.
    client.Send(ClientPacketType::JoinOrCreateRoomPacket, room, true);  // plain, right behind the join
    // Only the acceptance is taken here. The answer about the room stays queued for the caller,
    // since it differs: RoomCreatedPacket for the first to enter, RoomFound for later ones.
    Next<PlayerJoinAcceptedPacket>(client, ClientPacketType::PlayerJoinAcceptedPacket);
}

// The tag is the call's only data byte, so a test can tell which call arrived. `owner` need not be
// the sender: further down Ben sends a call under Ann's ID.
RPCPacket Call(uint64_t owner, uint32_t view, RpcTarget target, uint8_t tag) {
    RPCPacket call;
    call.PlayerID = owner;
    call.ViewID = view;
    call.Target = target;
    call.Data = {tag};
    return call;
}

TEST(LocalServer, TwoPlayersMeetInARoomAndALateJoinerReplaysTheBuffer) {
    // Port 0 lets the system pick a free port, so the real one has to be asked for afterwards.
    RunningServer running(ServerSettings{.port = 0});
    const uint16_t port = running.server.Port();

    Client lobbyA;
    JoinLoadBalancer(lobbyA, port, "Ann");
    lobbyA.Send(ClientPacketType::RequestRoomListPacket, RequestRoomListPacket());
    EXPECT_TRUE(Next<UpdateRoomsPacket>(lobbyA, ClientPacketType::UpdateRoomsPacket).Rooms.empty());
    RoomData wanted;
    wanted.Name = "Island";
    wanted.MaxPlayers = 4;
    wanted.Data = {{"map", "Island"}, {"Password", ""}};
    lobbyA.Send(ClientPacketType::JoinOrCreateRoomPacket, wanted);
    const RoomData room = Next<RoomCreatedPacket>(lobbyA, ClientPacketType::RoomCreatedPacket).Room;
    EXPECT_EQ(room.Port, port);
    EXPECT_EQ(room.Address, "127.0.0.1");
    EXPECT_EQ(room.Data, wanted.Data);

    Client a;
    JoinGameServer(a, room, "Ann");
    const auto created = Next<RoomCreatedPacket>(a, ClientPacketType::RoomCreatedPacket);
    EXPECT_EQ(created.MasterClient.PlayerID, a.playerID);
    ASSERT_TRUE(created.PlayerViewIDPool && created.SceneViewIDPool);
    EXPECT_EQ(created.SceneViewIDPool->MinViewID, 1u);
    // Each player gets a separate range of view IDs: 10000 onward for the first, 20000 onward for
    // the second, as checked when Ben enters. The scene pool starts at 1 for both.
    const uint32_t firstView = created.PlayerViewIDPool->MinViewID;
    EXPECT_EQ(firstView, 10000u);

    // An object, a buffered call on it, a call on an unknown view, and the level change.
    InstantiatePacket spawn;
    spawn.PlayerID = a.playerID;
    // Naming the view here is what makes it known to the room; 555 below appears in no container,
    // so the call on it must not be buffered.
    spawn.Containers = {{"Body", firstView, a.playerID, false}};
    spawn.InstantiateContainerData = {9, 9};
    a.SendGame(GamePacketType::InstantiatePacket, spawn);
    a.SendGame(GamePacketType::RPCPacket, Call(a.playerID, firstView, RpcTarget::AllBuffered, 1));
    a.SendGame(GamePacketType::RPCPacket, Call(a.playerID, 555, RpcTarget::AllBuffered, 2));
    CustomDataPacket level;
    level.Key = "LevelChange";
    level.IsMainInBuffer = level.IsReliable = level.AddToBuffer = true;
    level.Target = RpcTarget::OtherBuffered;
    level.Data = {3};
    // Sent after the spawn and the calls, yet a joiner must receive it before them, so plain
    // arrival order would fail the checks below.
    a.SendGame(GamePacketType::CustomDataPacket, level);

    Client lobbyB;
    JoinLoadBalancer(lobbyB, port, "Ben");
    lobbyB.Send(ClientPacketType::RequestRoomListPacket, RequestRoomListPacket());
    const auto list = Next<UpdateRoomsPacket>(lobbyB, ClientPacketType::UpdateRoomsPacket);
    ASSERT_EQ(list.Rooms.size(), 1u);
    // Only Ann's game connection counts as a player; her lobby connection is still open but takes
    // no place.
    EXPECT_EQ(list.Rooms[0].Players, 1);
    lobbyB.Send(ClientPacketType::JoinRoomPacket, list.Rooms[0]);
    const RoomData found = Next<GameServerFoundPacket>(lobbyB, ClientPacketType::GameServerFoundPacket).Room;
    EXPECT_EQ(found.GUID, room.GUID);

    Client b;
    JoinGameServer(b, found, "Ben");
    const auto entered = Next<RoomFoundPacket>(b, ClientPacketType::RoomFound);
    // The list includes the player who has just entered, so Ann and Ben make two.
    ASSERT_EQ(entered.PlayersInRoom.size(), 2u);
    EXPECT_EQ(entered.MasterClient.PlayerID, a.playerID);
    EXPECT_EQ(entered.PlayerViewIDPool->MinViewID, 20000u);
    EXPECT_EQ(entered.SceneViewIDPool->MinViewID, 1u);
    // The level change first, then the buffer in arrival order; the call on an unknown view is not kept.
    const auto replayedLevel = NextGame<CustomDataPacket>(b, GamePacketType::CustomDataPacket);
    EXPECT_EQ(replayedLevel.Key, "LevelChange");
    EXPECT_EQ(replayedLevel.PlayerID, a.playerID);
    EXPECT_EQ(NextGame<InstantiatePacket>(b, GamePacketType::InstantiatePacket).InstantiateContainerData,
              spawn.InstantiateContainerData);
    EXPECT_EQ(NextGame<RPCPacket>(b, GamePacketType::RPCPacket).Data, std::vector<uint8_t>{1});

    // This must be the oldest frame waiting for Ann, so it also shows that her own buffered calls
    // were not sent back to her.
    const auto joined = Next<OnPlayerConnectedPacket>(a, ClientPacketType::OnPlayerConnectedPacket);
    EXPECT_EQ(joined.ChangedPlayer.PlayerName, "Ben");
    EXPECT_EQ(joined.PlayersInRoom.size(), 2u);

    // Live calls: to the others, and through the server to everyone.
    a.SendGame(GamePacketType::RPCPacket, Call(a.playerID, firstView, RpcTarget::All, 4));
    // Had the call with tag 2 been buffered, it would come next in Ben's queue and fail against 4.
    EXPECT_EQ(NextGame<RPCPacket>(b, GamePacketType::RPCPacket).Data, std::vector<uint8_t>{4});
    b.SendGame(GamePacketType::RPCPacket, Call(a.playerID, firstView, RpcTarget::AllViaServer, 5));
    // Ann's next frame is tag 5, not 4: a call to All is not returned to its sender, whereas
    // AllViaServer comes back to Ben as well.
    EXPECT_EQ(NextGame<RPCPacket>(a, GamePacketType::RPCPacket).Data, std::vector<uint8_t>{5});
    EXPECT_EQ(NextGame<RPCPacket>(b, GamePacketType::RPCPacket).Data, std::vector<uint8_t>{5});

    // The master leaves: Ben takes over before he is told that Ann left.
    a.peer->Disconnect();
    const auto switched =
        Next<OnMasterClientSwitchedPacket>(b, ClientPacketType::OnMasterClientSwitchedPacket);
    EXPECT_EQ(switched.MasterClient.PlayerID, b.playerID);
    const auto left = Next<OnPlayerDisconnectedPacket>(b, ClientPacketType::OnPlayerDisconnectedPacket);
    EXPECT_EQ(left.ChangedPlayer.PlayerID, a.playerID);
    EXPECT_EQ(left.PlayersInRoom.size(), 1u);

    // A later joiner still gets the level change, now in the new master's name, which it accepts.
    Client lobbyC;
    JoinLoadBalancer(lobbyC, port, "Cid");
    // This description was received while Ann was still master; it must still lead to the room
    // after its creator has left.
    lobbyC.Send(ClientPacketType::JoinRoomPacket, found);
    Client c;
    JoinGameServer(c, Next<GameServerFoundPacket>(lobbyC, ClientPacketType::GameServerFoundPacket).Room,
                   "Cid");
    Next<RoomFoundPacket>(c, ClientPacketType::RoomFound);
    const auto lateLevel = NextGame<CustomDataPacket>(c, GamePacketType::CustomDataPacket);
    EXPECT_EQ(lateLevel.Key, "LevelChange");
    EXPECT_EQ(lateLevel.PlayerID, b.playerID);
}

TEST(LocalServer, JoiningAPasswordRoomByNameNeedsItsPassword) {
    RunningServer running(ServerSettings{.port = 0});
    const uint16_t port = running.server.Port();
    Client owner;
    JoinLoadBalancer(owner, port, "Ann");
    RoomData locked;
    locked.Name = "Vault";
    locked.MaxPlayers = 4;
    locked.Data = {{"usePassword", "True"}, {"Password", "s3cret"}};
    owner.Send(ClientPacketType::JoinOrCreateRoomPacket, locked);
    const RoomData room = Next<RoomCreatedPacket>(owner, ClientPacketType::RoomCreatedPacket).Room;
    Client inside;
    JoinGameServer(inside, room, "Ann");
    Next<RoomCreatedPacket>(inside, ClientPacketType::RoomCreatedPacket);

    Client guest;
    JoinLoadBalancer(guest, port, "Ben");
    // First nothing is typed, then the right letters in the wrong case, so the comparison has to
    // respect case. With nothing typed the request also says usePassword is False, which must not
    // open the room either.
    for (const char* typed : {"", "S3CRET"}) {
        RoomData request;
        request.Name = "Vault";
        request.MaxPlayers = 16;
        request.Data = {{"usePassword", typed[0] ? "True" : "False"}, {"Password", typed}};
        guest.Send(ClientPacketType::JoinOrCreateRoomPacket, request);
        // The refusal uses the RoomIsFullPacket type with the reason as text. The room is not full
        // here: one of its four places is taken.
        EXPECT_EQ(Next<InfoPacket>(guest, ClientPacketType::RoomIsFullPacket).Info, "Wrong password")
            << typed;
    }
    RoomData right = locked;
    guest.Send(ClientPacketType::JoinOrCreateRoomPacket, right);
    // The same GUID proves that the guest was led to the existing room and no second one of that
    // name was made. It also shows that two refusals leave the connection usable.
    EXPECT_EQ(Next<GameServerFoundPacket>(guest, ClientPacketType::GameServerFoundPacket).Room.GUID,
              room.GUID);
}

TEST(LocalServer, RoomsNameTheAdvertisedGameServerWhenOneIsSet) {
    RunningServer running(ServerSettings{.port = 0, .advertisedAddress = "10.1.2.3", .advertisedPort = 4242});
    Client lobby;
    // The client connects to the port really listened on; the advertised address and port appear
    // only in the room description and are never contacted here.
    JoinLoadBalancer(lobby, running.server.Port(), "Ann");
    RoomData wanted;
    wanted.Name = "Behind a relay";
    wanted.MaxPlayers = 4;
    lobby.Send(ClientPacketType::JoinOrCreateRoomPacket, wanted);
    const RoomData room = Next<RoomCreatedPacket>(lobby, ClientPacketType::RoomCreatedPacket).Room;
    EXPECT_EQ(room.Address, "10.1.2.3");
    EXPECT_EQ(room.IPv4, "10.1.2.3");
    EXPECT_EQ(room.Port, 4242);
}

TEST(LocalServer, RefusesAWrongKeyAndDropsAStrangeFirstPacket) {
    RunningServer running(ServerSettings{.port = 0});
    Client stranger;
    stranger.Connect(running.server.Port(), "not the key");
    ASSERT_TRUE(PollUntil({&stranger}, [&] { return stranger.disconnected; }));
    EXPECT_EQ(stranger.reason, DisconnectReason::ConnectionRejected);

    Client odd;
    odd.Connect(running.server.Port(), ServerSettings::DefaultGameKey);
    // The key is right, but the first packet is not a join, so the server must close the
    // connection without answering.
    odd.Send(ClientPacketType::RequestRoomListPacket, RequestRoomListPacket());
    ASSERT_TRUE(PollUntil({&odd}, [&] { return odd.disconnected; }));
    EXPECT_TRUE(odd.frames.empty());

    // Garbage ends at most that connection: the server still answers the next client.
    Client garbage;
    garbage.Connect(running.server.Port(), ServerSettings::DefaultGameKey);
    garbage.peer->Send(std::vector<uint8_t>{0xAB, 0xAA, 0xAA, 0xAA, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F},
                       DeliveryMethod::ReliableOrdered);
    Client fine;
    JoinLoadBalancer(fine, running.server.Port(), "Cid");
    EXPECT_NE(fine.playerID, 0u);
}

/// Runs the server program, which stands beside the test program.
TEST(ServerProgram, PrintsItsFreePortAndStopsCleanlyOnASignal) {
    // The link names the running test binary, so the server is found whatever the working
    // directory is.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vantrel-server";
    ASSERT_TRUE(std::filesystem::exists(program)) << "vantrel-server is not built";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes standard output, so the parent can read what the
    // server prints.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = program.string();
    std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>("--port"),
                               const_cast<char*>("0"),          const_cast<char*>("--key"),
                               const_cast<char*>("k2"),         nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a child that dies early gives fgets an end
    // of file instead of leaving it blocked.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[128] = {};
    // Blocks until a whole line arrives. Output to a pipe is not line-buffered by default, so the
    // program has to flush this line while it keeps running.
    ASSERT_NE(fgets(line, sizeof line, stream), nullptr);
    unsigned port = 0;
    ASSERT_EQ(std::sscanf(line, "listening on 127.0.0.1:%u", &port), 1) << line;

    Client client;
    client.keyed = false;
    client.Connect(static_cast<uint16_t>(port), "k2");
    JoinLoadBalancerPacket join;
    join.PlayerName = "Dee";
    // No client public key is set in this join, which is the case the plain connection below
    // depends on.
    client.Send(ClientPacketType::JoinLoadBalancerPacket, join);
    ASSERT_TRUE(PollUntil({&client}, [&] { return !client.frames.empty(); }));
    EXPECT_TRUE(client.sharedKey.empty()) << "without a client key the connection stays plain";
    client.Send(ClientPacketType::RequestRoomListPacket, RequestRoomListPacket());
    // Nothing is popped in this test, so the second frame is the room list, behind the acceptance.
    ASSERT_TRUE(PollUntil({&client}, [&] { return client.frames.size() == 2; }));
    EXPECT_EQ(client.frames.back().type, ClientPacketType::UpdateRoomsPacket);

    kill(pid, SIGTERM);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The read end stays open until the child is gone, so anything it prints while stopping does
    // not hit a closed pipe.
    fclose(stream);
    // A process ended by the signal's default action would not count as exited, so the program has
    // to handle SIGTERM and return 0 itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(PollUntil({&client}, [&] { return client.disconnected; }));
    // The reason tells a close announced by the server from a connection that merely timed out
    // after the process ended.
    EXPECT_EQ(client.reason, DisconnectReason::RemoteConnectionClose);
}

}  // namespace
}  // namespace vantrel
