// One frame of a free-for-all match on a real arena, without drawing, as one player's machine runs it:
// that player's body is moved and fired by input, and every other player's body is moved and fired by
// the calls that its owner's client sends, delivered through the network engine as from the server.
//
// The other players are copies of the local one: every packet that the local client sends for the
// objects it owns (its player record, its body and the body's weapons) is handed back as that peer's
// own, with the peer's view ids and player id, and with the positions it reports moved to the peer's
// spot in the arena. So each body of the room walks, turns, fires and reloads as the local one does,
// and each remote copy plays its shots, pose updates and animations as it would in a real match.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/Game.h"
#include "base/Log.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/ContentModule.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/network/ExtendSerializers.h"
#include "game/network/ServerLinks.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/VantrelNetworkMonoWorker.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/GamePackets.h"
#include "game/network/wire/InstantiateContainer.h"
#include "game/network/wire/ValueCodec.h"
#include "game/player/PlayerHealth.h"
#include "game/session/Gamemode_Main.h"
#include "game/weapons/InventoryMilitary.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace vantrel::bench {
namespace {

constexpr double FrameTime = 1.0 / 60;
/// Each player's view ids start at the player id times this, as the server hands out the pools.
constexpr uint32_t PoolSize = 1000;
constexpr uint64_t Me = 1;

/// A game server that is connected and keeps what the client sends, for the bench to hand back.
class KeptServer : public GameServerLink {
public:
    bool IsConnected() const override { return true; }
    uint64_t PlayerID() const override { return Me; }
    std::string UniqueGUID() const override { return {}; }
    int Ping() const override { return 30; }
    double RemoteTime() const override { return 63'900'000'000.0; }
    void SetPlayerName(const std::string&) override {}
    void SetFriendID(const std::string&) override {}
    void SendData(DataWriter frame, bool) override {
        std::lock_guard guard(lock_);
        sent_.push_back(frame.Data());
    }
    void Disconnect() override {}
    void SendStep() override {}
    void Poll() override {}
    void Stop() override {}
    bool CreateConnection(const RoomData&, const std::string&) override { return true; }
    void LeaveRoom() override {}
    void ClearIdentity() override {}

    std::vector<std::vector<uint8_t>> Take() {
        std::lock_guard guard(lock_);
        return std::exchange(sent_, {});
    }

private:
    std::mutex lock_;
    std::vector<std::vector<uint8_t>> sent_;
};

bool OpenContent() {
    static const bool opened = [] {
        const std::string folder = FindContent();
        if (folder.empty() || !Content::Open(folder)) return false;
        RegisterAllTypes();
        Runtime::Get().SetSceneBuilder(&Builder::BuildScene);
        // The frame's modules that run without a window: resource loads and the network's delivery.
        Runtime::Get().AddModule(std::make_unique<ContentModule>());
        Runtime::Get().AddModule(std::make_unique<NetworkModule>());
        return true;
    }();
    return opened;
}

/// Where peer `k` stands against the local player: rings of 2.5 m round it.
Vector3 PeerOffset(uint64_t k) {
    const float index = static_cast<float>(k - 2);
    const float ring = 1 + std::floor(index / 8);
    const float angle = (std::fmod(index, 8.0f) + 0.5f * (ring - 1)) * 0.785398f;
    return {std::cos(angle) * 2.5f * ring, 0, std::sin(angle) * 2.5f * ring};
}

/// What the local client sends, handed back as the other players' own packets.
class Peers {
public:
    Peers(int players, KeptServer& server) : players_(players), server_(server) {}

    /// Reads the datagrams sent since the last call and queues each peer's copy for the next frame.
    void Relay() {
        for (const std::vector<uint8_t>& frame : server_.Take()) {
            if (frame.size() < 11) continue;
            const auto type = static_cast<GamePacketType>(frame[10]);
            DataReader reader(std::span<const uint8_t>(frame).subspan(11));
            if (type == GamePacketType::RPCPacket) {
                RPCPacket packet;
                packet.Deserialize(reader);
                if (packet.PlayerID != Me || packet.IsScene || !Mine(packet.ViewID)) continue;
                for (uint64_t k = 2; k <= uint64_t(players_); ++k) RelayCall(packet, k);
            } else if (type == GamePacketType::InstantiatePacket) {
                InstantiatePacket packet;
                packet.Deserialize(reader);
                // The mode's object is the room's, made once by the master.
                if (packet.PlayerID != Me || packet.Containers.empty() || packet.Containers[0].isScene)
                    continue;
                for (uint64_t k = 2; k <= uint64_t(players_); ++k) RelayInstantiate(packet, k);
            }
        }
    }

    std::size_t relayedCalls = 0, relayedShots = 0, failedRewrites = 0;

private:
    static bool Mine(uint32_t viewID) { return viewID >= Me * PoolSize && viewID < (Me + 1) * PoolSize; }
    static uint32_t PeerView(uint32_t viewID, uint64_t k) {
        return viewID - uint32_t(Me * PoolSize) + uint32_t(k * PoolSize);
    }
    static void Deliver(GamePacketType type, GamePacketContainer::Packet packet) {
        GamePacketContainer container;
        container.gamePacketType = type;
        container.packetObject = std::move(packet);
        VantrelNetworkBackground::AddGamePacketToQueue(std::move(container));
    }

    void RelayInstantiate(const InstantiatePacket& mine, uint64_t k) {
        InstantiatePacket packet = mine;
        packet.PlayerID = k;
        for (SyncViewContainer& view : packet.Containers) {
            view.PlayerID = k;
            view.ViewID = PeerView(view.ViewID, k);
        }
        const ValueCodec& codec = VantrelNetworkBackground::Codec();
        InstantiateContainer container;
        DataReader reader(packet.InstantiateContainerData);
        container.Deserialize(reader, codec);
        container.Position = container.Position + PeerOffset(k);
        DataWriter writer;
        container.Serialize(writer, codec);
        packet.InstantiateContainerData = writer.Data();
        Deliver(GamePacketType::InstantiatePacket, std::move(packet));
    }

    void RelayCall(const RPCPacket& mine, uint64_t k) {
        RPCPacket packet = mine;
        packet.PlayerID = k;
        packet.ViewID = PeerView(mine.ViewID, k);
        if (!MovePositions(packet.Data, PeerOffset(k))) ++failedRewrites;
        ++relayedCalls;
        Deliver(GamePacketType::RPCPacket, std::move(packet));
    }

    /// Moves the position that a pose call reports; every other call travels as it was sent.
    bool MovePositions(std::vector<uint8_t>& data, Vector3 offset) {
        const SyncViewDatabase* database = VantrelNetworkBackground::Database();
        const ValueCodec& codec = VantrelNetworkBackground::Codec();
        DataReader reader(data);
        const int32_t methodID = reader.GetInt(), classID = reader.GetInt();
        std::string method, className;
        if (!database->TryFindMethodInfo(method, className, methodID, classID)) return false;
        if (method == "SyncFire" && data.size() > 9 && data.back() == 1) ++relayedShots;
        if (method != "SyncPosition") return true;
        const uint8_t count = reader.GetByte();
        std::vector<Value> values(count);
        std::string error;
        for (Value& value : values)
            if (codec.ReadValue(reader, value, error) == ValueCodec::ReadResult::UnknownId) return false;
        DataWriter writer;
        writer.PutInt(methodID);
        writer.PutInt(classID);
        writer.PutByte(count);
        for (Value& value : values) {
            if (value.type() == typeid(Vector3)) value = std::any_cast<Vector3>(value) + offset;
            codec.WriteValue(value, writer);
        }
        data = writer.Data();
        return true;
    }

    int players_;
    KeptServer& server_;
};

/// The bodies of the room and what they did in the last frame.
struct Census {
    std::size_t bodies = 0, moved = 0, shots = 0;
};

class Arena {
public:
    explicit Arena(int players) : players_(players) {
        Runtime& runtime = Runtime::Get();
        runtime.Reset();
        VantrelNetworkBackground::ResetForTests();
        VantrelNetwork::ClearEvents();
        VantrelNetworkBackground::Codec().RegisterBuiltInKinds();
        ExtendSerializers::RegisterCodes(VantrelNetworkBackground::Codec());
        server_ = std::make_shared<KeptServer>();
        VantrelNetworkBackground::SetLinks(nullptr, server_);
        database_.BuildTables(TypeRegistry::Get());
        VantrelNetworkBackground::SetDatabase(&database_);
        std::vector<PlayerData> list;
        for (int i = 1; i <= players; ++i)
            list.push_back({uint64_t(i), "Player " + std::to_string(i), "F" + std::to_string(i)});
        RoomData room;
        room.Name = "Match";
        room.MaxPlayers = 24;
        room.Players = uint8_t(players);
        room.Data.push_back({"gamemode", std::to_string(int(GamemodeType::FFA))});
        room.Data.push_back({"map", "0"});  // the mode's first map, the town square
        VantrelNetworkBackground::SetCurrentRoom(
            std::make_shared<const RoomHandler>(room, list.front(), list));
        VantrelNetworkBackground::UpdateViewPool({true, true, 0, 1, PoolSize},
                                                 {true, false, Me, Me * PoolSize, (Me + 1) * PoolSize});
        peers_ = std::make_unique<Peers>(players, *server_);
        // A new player's profile: each body takes the mode's starting loadout from it.
        SceneObject& saver = runtime.CreatePrototype("Saver");
        SaveController::instance = &saver.AddComponent<SaveController>();
        // The menu's services that a map reads: the modes and their maps, and the shared look-ups of the
        // mode's objects, which the services keep once found.
        Virtual::v = &saver.AddComponent<Virtual>();
        ObjectInPool& pool = saver.AddComponent<ObjectInPool>();
        pool.gamemodesDB = Resources::Load<GamemodesDB>("modes/GamemodesDB");
        ObjectInPool::instance = &pool;
        // The loading page lets the map's behaviours wake as soon as the map is built.
        CustomBehaviour::SceneAwaked = true;
        runtime.LoadScene("FFA_TownSquare");
        Input& input = Input::Get();
        input.SetMouseCaptured(true);
        input.Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::W});
        input.Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Mouse0});
    }
    ~Arena() {
        Input::Get().Reset();
        SaveController::instance.Reset();
        ObjectInPool::instance.Reset();
        Virtual::v.Reset();
        CustomBehaviour::SceneAwaked = false;
        Runtime::Get().Reset();
        VantrelNetworkBackground::ResetForTests();
        VantrelNetwork::ClearEvents();
    }

    /// One frame of the game, less the drawing; then the network thread's pass, which sends what the
    /// frame queued, and the peers' copies of it, which arrive in the next frame.
    void Frame() {
        Input& input = Input::Get();
        input.Inject({.kind = InputEvent::Kind::MouseMove, .motion = {8, 0}});
        // An empty magazine is reloaded, as a player presses the key.
        if (reloadHeld_) {
            input.Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::R});
            reloadHeld_ = false;
        } else if (LocalRounds() == 0) {
            input.Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::R});
            reloadHeld_ = true;
        }
        input.Update();
        Runtime::Get().Frame(FrameTime);
        VantrelSyncView::RunNetworkWork();
        peers_->Relay();
    }

    /// Keeps every body's reserve full, as the arena's ammunition would, so that firing never stops.
    void Resupply() {
        for (InventoryMilitary* inventory : Runtime::Get().FindAll<InventoryMilitary>())
            for (MilitaryItem& item : inventory->_Items)
                if (!item.Empty) item.AmmoHas = std::max<int16_t>(item.AmmoHas, 60);
    }

    Census Count() {
        Census census;
        std::vector<Vector3> now;
        for (PlayerHealth* health : Runtime::Get().FindAll<PlayerHealth>()) {
            ++census.bodies;
            now.push_back(health->Owner().GetTransform().Position());
        }
        const int rounds = LocalRounds();
        // A reload raises the count; only what the frame spent counts as shots.
        if (rounds < lastRounds_) census.shots = std::size_t(lastRounds_ - rounds);
        lastRounds_ = rounds;
        // The other copies move toward poses that arrive ten times a second: a body counts as moving
        // when it stands elsewhere than half a second before.
        if (history_.size() == 30) {
            const std::vector<Vector3>& before = history_.front();
            for (std::size_t i = 0; i < now.size() && i < before.size(); ++i)
                if ((now[i] - before[i]).Length() > 0.05f) ++census.moved;
            history_.pop_front();
        }
        history_.push_back(now);
        return census;
    }

    /// The rounds in the local player's held magazine; -1 with no gun in hand. The body is looked up
    /// only when it is new, so that the measured frame holds no search of the bench's own.
    int LocalRounds() {
        if (!mine_)
            for (WeaponController* weapon : Runtime::Get().FindAll<WeaponController>())
                if (weapon->VView && weapon->VView->IsMine()) mine_ = weapon;
        WeaponGunBase* held = mine_ ? mine_->CurrentWeapon.WeaponBase.Get() : nullptr;
        return held ? held->AmmoIN() : -1;
    }

    Peers& peers() { return *peers_; }
    KeptServer& server() { return *server_; }

private:
    int players_;
    std::shared_ptr<KeptServer> server_;
    SyncViewDatabase database_;
    std::unique_ptr<Peers> peers_;
    std::deque<std::vector<Vector3>> history_;
    int lastRounds_ = 0;
    bool reloadHeld_ = false;
    Ref<WeaponController> mine_;
};

/// The measured frame, apart so that a profile can count it alone (callgrind's --toggle-collect).
[[gnu::noinline]] void MeasuredFrame(Arena& arena) {
    arena.Frame();
}

void Match(benchmark::State& state) {
    if (!OpenContent()) {
        state.SkipWithError("no content");
        return;
    }
    const int players = static_cast<int>(state.range(0));
    if (std::getenv("VANTREL_BENCH_LOG")) {
        Log::SetLevel(Log::Level::Debug);
        Log::SetConsoleLevel(Log::Level::Debug);
    }
    Arena arena(players);
    // The map loads, the mode starts, every client's player record and body are made, and the first
    // weapon is in hand: up to thirty seconds of the match until the round is on and every body
    // stands, and three more.
    int settle = 180;
    for (int i = 0; i < 60 * 30 && settle > 0; ++i) {
        arena.Frame();
        if (i % 60 == 0) arena.Resupply();
        const Gamemode_Main* mode = Runtime::Get().FindFirst<Gamemode_Main>();
        if (mode && mode->RoundInProgress && arena.Count().bodies >= std::size_t(players)) --settle;
    }
    if (std::getenv("VANTREL_BENCH_LOG")) {
        const Census c = arena.Count();
        std::fprintf(stderr, "scene %s objects %zu bodies %zu relayed %zu shots %zu bad %zu\n",
                     Runtime::Get().ActiveScene().c_str(), Runtime::Get().ObjectCount(), c.bodies,
                     arena.peers().relayedCalls, arena.peers().relayedShots, arena.peers().failedRewrites);
    }
    Log::TakeNewLines();
    std::size_t frames = 0, moved = 0, firing = 0, bodies = 0;
    const std::size_t shotsBefore = arena.peers().relayedShots, callsBefore = arena.peers().relayedCalls;
    for (auto _ : state) {
        MeasuredFrame(arena);
        state.PauseTiming();
        if (++frames % 60 == 0) arena.Resupply();
        const Census census = arena.Count();
        bodies += census.bodies;
        moved += census.moved;
        firing += census.shots;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(frames ? frames : 1);
    const double peerShots = double(arena.peers().relayedShots - shotsBefore) / n;
    state.counters["bodies"] = double(bodies) / n;
    state.counters["moved"] = double(moved) / n;
    state.counters["myShots"] = double(firing) / n;
    state.counters["peerShots"] = peerShots;
    state.counters["peerCalls"] = double(arena.peers().relayedCalls - callsBefore) / n;
    state.counters["objects"] = double(Runtime::Get().ObjectCount());
    // A frame of bodies that are missing, stand still or hold fire is not the frame this measures.
    if (double(bodies) / n < players || double(moved) / n < players * 0.5 || firing == 0 || peerShots == 0)
        state.SkipWithError(
            ("the room's bodies did not all stand, move and fire: " + std::to_string(double(bodies) / n) +
             " bodies, " + std::to_string(double(moved) / n) + " moved, " + std::to_string(firing) +
             " own shots, " + std::to_string(peerShots) + " peer shots a frame")
                .c_str());
}
BENCHMARK(Match)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace vantrel::bench
