// The cost of one remote call through the network engine, without sockets, against one reliable
// 64-byte message through the transport library over loopback.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"
#include "game/network/RegisterTypes.h"
#include "game/network/RoomHandler.h"
#include "game/network/SendContainers.h"
#include "game/network/ServerLinks.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/NetworkUtils.h"

namespace vantrel::bench {
namespace {

/// The far end of a call: counts what arrives.
class RpcTarget_ : public Component {
public:
    // Puts Take in the type's description, from which Rpc builds the database's tables.
    static void Describe(Type<RpcTarget_>& type) { type.Rpc<&RpcTarget_::Take>("Take"); }
    // Rpc sends a count of 1 with each call, so the total is also the number of calls that
    // arrived.
    void Take(Vector3 where, int32_t count) {
        total += count;
        last = where;
    }
    int64_t total = 0;
    Vector3 last{};
};

/// A connected game-server link that enciphers what it is given, as the real one does before sending,
/// and keeps the datagrams for the bench to read.
class LoopLink : public GameServerLink {
public:
    std::array<uint8_t, 32> key{};
    std::vector<std::vector<uint8_t>> datagrams;

    bool IsConnected() const override { return true; }
    uint64_t PlayerID() const override { return 1; }
    std::string UniqueGUID() const override { return {}; }
    int Ping() const override { return 1; }
    double RemoteTime() const override { return 63'900'000'000.0; }
    void SetPlayerName(const std::string&) override {}
    void SetFriendID(const std::string&) override {}
    // Runs inside RunNetworkWork. The whole frame is enciphered, from offset 0 to its size, with
    // the key and the number 1 that Rpc passes again to decipher it.
    void SendData(DataWriter frame, bool) override {
        const auto size = static_cast<int32_t>(frame.Data().size());
        datagrams.push_back(NetworkUtils::EncryptData(frame.Data(), 0, size, key, 1).Data());
    }
    void Disconnect() override {}
    void SendStep() override {}
    void Poll() override {}
    void Stop() override {}
    bool CreateConnection(const RoomData&, const std::string&) override { return true; }
    void LeaveRoom() override {}
    void ClearIdentity() override {}
};

// Both ends of the call live in this one process: the view that sends it has the id that the
// packet names, so the received copy is invoked on the same object's RpcTarget_.
void Rpc(benchmark::State& state) {
    Runtime::Get().Reset();
    VantrelNetworkBackground::ResetForTests();
    network::RegisterTypes(TypeRegistry::Get());
    TypeRegistry::Get().Add<RpcTarget_>();
    VantrelNetworkBackground::Codec().RegisterBuiltInKinds();
    auto link = std::make_shared<LoopLink>();
    // A fixed pattern, the same in each run; the cast keeps the low byte, so i = 7 gives 270,
    // stored as 14.
    for (std::size_t i = 0; i < link->key.size(); ++i) link->key[i] = uint8_t(i * 37 + 11);
    VantrelNetworkBackground::SetLinks(nullptr, link);
    SyncViewDatabase database;
    // The tables are built from the registry, so RpcTarget_ has to be added before this. The
    // engine is handed the address of this local, which must outlive the calls below.
    database.BuildTables(TypeRegistry::Get());
    VantrelNetworkBackground::SetDatabase(&database);
    std::vector<PlayerData> players{{1, "A", "a"}, {2, "B", "b"}};
    // Player 1 is the local one, matching LoopLink::PlayerID; player 2 gives the room somebody
    // else for RpcTarget::Other.
    VantrelNetworkBackground::SetCurrentRoom(
        std::make_shared<const RoomHandler>(RoomData{}, players[0], players));
    VantrelNetworkBackground::UpdateViewPool({true, true, 0, 1, 1000}, {true, false, 1, 1000, 2000});
    SceneObject& object = SceneObject::Create("Caller");
    auto& target = object.AddComponent<RpcTarget_>();
    auto& view = object.AddComponent<VantrelSyncView>();
    // View id 1000 is the first of the range 1000 to 2000 given to player 1 above, and the view is
    // registered as that player's, not the scene's.
    view.RegisterNow(true, SyncViewContainer{"Caller", 1000, 1, false});
    const TypeInfo& type = TypeRegistry::Of<RpcTarget_>();

    for (auto _ : state) {
        // Queued and written on this side; the other player's side reads and invokes it.
        view.RPC<&RpcTarget_::Take>(type, RpcTarget::Other, Vector3{1, 2, 3}, 1);
        // Sends the queued call through LoopLink on this thread, so the datagrams are there when
        // the next loop reads them.
        VantrelSyncView::RunNetworkWork();
        for (std::vector<uint8_t>& datagram : link->datagrams) {
            // The result is read from the datagram itself, which is deciphered in place.
            NetworkUtils::DecryptData(datagram, 0, static_cast<int32_t>(datagram.size()), link->key, 1);
            NetworkUtils::Frame frame;
            NetworkUtils::ReadFrame(datagram, frame);
            // The body starts with the byte that tells the packet's type; the call's own fields
            // begin after it.
            DataReader reader(std::span<const uint8_t>(frame.body).subspan(1));
            GamePacketContainer packet;
            RPCPacket rpc;
            rpc.Deserialize(reader);
            packet.packetObject = std::move(rpc);
            VantrelNetworkBackground::ReceiveGamePacket(packet);
        }
        // Without this the next iteration would take up old datagrams, already deciphered in
        // place, and decipher them a second time.
        link->datagrams.clear();
    }
    // One call of count 1 per iteration: 5000 iterations must total 5000, so a call that is
    // dropped or delivered twice fails the run.
    if (target.total != static_cast<int64_t>(state.iterations())) state.SkipWithError("calls were lost");
    VantrelNetworkBackground::SetLinks(nullptr, nullptr);
    VantrelNetworkBackground::ResetForTests();
    Runtime::Get().Reset();
}
BENCHMARK(Rpc)->Unit(benchmark::kMicrosecond);

/// One reliable 64-byte message from a client host to a server host over loopback, sent in batches of
/// 256 and all received before the next batch; the figure is per message.
void BareTransport(benchmark::State& state) {
    enet_initialize();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    enet_address_set_host(&address, "127.0.0.1");
    // Port 0 lets the system pick a free port; the socket is then asked for its address, so that
    // the client knows where to connect.
    address.port = 0;
    ENetHost* server = enet_host_create(&address, 4, 1, 0, 0);
    enet_socket_get_address(server->socket, &address);
    ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetPeer* peer = enet_host_connect(client, &address, 1, 0);
    ENetEvent event;
    bool up = false;
    // The handshake needs both hosts serviced in turn. Each round waits at most 5 ms on either
    // side, so 200 rounds give up after about two seconds.
    for (int i = 0; i < 200 && !up; ++i) {
        enet_host_service(server, &event, 5);
        if (enet_host_service(client, &event, 5) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) up = true;
    }
    if (!up) {
        state.SkipWithError("no loopback connection");
        return;
    }
    constexpr int Batch = 256;
    std::array<uint8_t, 64> message{};
    int64_t received = 0;
    for (auto _ : state) {
        for (int i = 0; i < Batch; ++i)
            enet_peer_send(peer, 0,
                           enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
        // Sends what is queued at once, without waiting for events.
        enet_host_flush(client);
        int got = 0;
        while (got < Batch) {
            while (enet_host_service(server, &event, 1) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    ++got;
                    // A received packet belongs to the receiver, which must free it; one that was
                    // queued for sending is freed by the library.
                    enet_packet_destroy(event.packet);
                }
            // Until the client reads these, sent messages stay outstanding, and the limit on
            // reliable data in flight can hold back the rest of the batch. The zero timeout keeps
            // this from waiting.
            enet_host_service(client, &event, 0);  // acknowledgements
        }
        received += got;
    }
    state.SetItemsProcessed(received);
    // One iteration is 256 messages, so its own time is not the figure wanted: the rate divides
    // all messages by the measured time, and inverting it gives the time of one.
    state.counters["per_message_us"] = benchmark::Counter(
        static_cast<double>(received), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Drops the connection at once, without a farewell to the server, as both hosts are destroyed
    // next.
    enet_peer_reset(peer);
    enet_host_destroy(client);
    enet_host_destroy(server);
    enet_deinitialize();
}
BENCHMARK(BareTransport)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel::bench
