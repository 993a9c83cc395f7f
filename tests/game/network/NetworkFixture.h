#pragma once
// Scene tests of the network engine: scripted server connections that record what is sent, a room of
// chosen players, and a settings asset whose name tables come from the described classes.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/network/ExtendSerializers.h"
#include "game/network/RegisterTypes.h"
#include "game/network/ServerLinks.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/DataReader.h"

namespace vantrel::test {

/// A game-server connection that is connected and accepted, and keeps every datagram it is given.
class FakeGameServer : public GameServerLink {
public:
    struct Sent {
        std::vector<uint8_t> frame;
        bool reliable;
    };
    std::atomic<bool> connected = true;
    std::atomic<uint64_t> playerID = 1;
    std::vector<Sent> sent;
    mutable std::mutex lock;

    bool IsConnected() const override { return connected; }
    uint64_t PlayerID() const override { return playerID; }
    std::string UniqueGUID() const override { return {}; }
    int Ping() const override { return 12; }
    double RemoteTime() const override { return 63'900'000'000.0; }
    void SetPlayerName(const std::string&) override {}
    void SetFriendID(const std::string&) override {}
    void SendData(DataWriter frame, bool reliable) override {
        std::lock_guard guard(lock);
        sent.push_back({frame.Data(), reliable});
    }
    void Disconnect() override { connected = false; }
    void SendStep() override {}
    void Poll() override {}
    void Stop() override { connected = false; }
    bool CreateConnection(const RoomData&, const std::string&) override { return true; }
    void LeaveRoom() override { connected = false; }
    void ClearIdentity() override { playerID = 0; }

    /// The game packet type of each datagram sent so far.
    std::vector<GamePacketType> GamePacketTypes() const {
        std::lock_guard guard(lock);
        std::vector<GamePacketType> types;
        for (const Sent& s : sent) types.push_back(static_cast<GamePacketType>(s.frame.at(10)));
        return types;
    }
    /// The body of the n-th datagram behind its game packet type.
    template <class Packet>
    Packet Read(std::size_t n) const {
        std::lock_guard guard(lock);
        std::vector<uint8_t> body(sent.at(n).frame.begin() + 11, sent.at(n).frame.end());
        DataReader reader(body);
        Packet packet;
        packet.Deserialize(reader);
        return packet;
    }
};

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        VantrelNetworkBackground::ResetForTests();
        VantrelNetwork::ClearEvents();
        network::RegisterTypes(TypeRegistry::Get());
        VantrelNetworkBackground::Codec().RegisterBuiltInKinds();
        ExtendSerializers::RegisterCodes(VantrelNetworkBackground::Codec());
        server = std::make_shared<FakeGameServer>();
        VantrelNetworkBackground::SetLinks(nullptr, server);
    }
    void TearDown() override {
        Runtime::Get().Reset();
        VantrelNetworkBackground::ResetForTests();
        VantrelNetwork::ClearEvents();
    }
    /// Builds the name tables after the test's own classes are registered.
    void UseTables() {
        database.BuildTables(TypeRegistry::Get());
        VantrelNetworkBackground::SetDatabase(&database);
    }
    /// A room of these players with the first as master; the local player is `server->playerID`.
    void EnterRoom(std::vector<uint64_t> players,
                   ViewIDPoolHandler playerPool = {true, false, 1, 1000, 2000}) {
        std::vector<PlayerData> list;
        for (uint64_t id : players) list.push_back({id, "P" + std::to_string(id), "F" + std::to_string(id)});
        VantrelNetworkBackground::SetCurrentRoom(
            std::make_shared<const RoomHandler>(RoomData{}, list.front(), list));
        VantrelNetworkBackground::UpdateViewPool({true, true, 0, 1, 1000}, playerPool);
    }
    /// Hands the queued calls and frames to the fake server, as a network-thread pass does.
    void Pass() { VantrelSyncView::RunNetworkWork(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Runtime::Get().Frame(1.0 / 60.0);
    }

    std::shared_ptr<FakeGameServer> server;
    SyncViewDatabase database;
};

}  // namespace vantrel::test
