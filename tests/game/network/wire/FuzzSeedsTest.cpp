// The datagram fuzz entry point over valid frames of each kind and their mutations: whatever arrives,
// reading refuses or succeeds, and a value or room record that reads writes back the same.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Math.h"
#include "fuzz/Mutations.h"
#include "fuzz/WireTargets.h"
#include "platform/compression/GZip.h"

namespace vantrel::test {
namespace {

// Puts a zero byte in front of the frame. That first byte is the one the rest is XORed with, so
// zero leaves the frame readable as it stands.
std::vector<uint8_t> Plain(const DataWriter& frame) {
    std::vector<uint8_t> datagram(frame.Data().size() + 1, 0);
    std::copy(frame.Data().begin(), frame.Data().end(), datagram.begin() + 1);
    return datagram;
}

std::vector<uint8_t> Values() {
    DataWriter values;
    const ValueCodec& codec = fuzz::detail::Codec();
    // Text, vector, integer, array and rotation are written one after another, so a mutation in
    // one can shift how the following ones are read.
    for (const Value& v : {Value(std::string("Привет")), Value(Vector3{1, 2, 3}), Value(int32_t(-7)),
                           Value(std::vector<float>{0.5f, 2.0f}), Value(Quaternion::Identity())})
        codec.WriteValue(v, values);
    return values.Data();
}

std::vector<std::vector<uint8_t>> Seeds() {
    RoomData room;
    room.Name = "Room";
    room.Address = "127.0.0.1";
    room.Port = 7777;
    room.MaxPlayers = 8;
    room.Players = 2;
    room.Data = {{"map", "1"}, {"Password", "secret"}};
    UpdateRoomsPacket rooms;
    rooms.Rooms = {room, room};

    RPCPacket call;
    call.PlayerID = 3;
    call.ViewID = 10001;
    call.Target = RpcTarget::PlayerIDs;
    call.TargetPlayerIDs = {1, 2};
    call.Data = Values();

    InstantiateContainer container;
    container.Resources = "players/Player";
    container.MainObjectName = "Body";
    container.Data = std::vector<Value>{Value(std::string("x")), Value(uint8_t(4))};
    // The container is serialized on its own first, because the packet carries it as an already
    // encoded byte array.
    DataWriter containerBytes;
    container.Serialize(containerBytes, fuzz::detail::Codec());
    InstantiatePacket make;
    make.PlayerID = 3;
    make.SceneID = 2;
    make.Containers = {{"Body", 10001, 3, false}};
    make.InstantiateContainerData = containerBytes.Data();

    OnPlayerConnectedPacket joined;
    joined.Room = room;
    joined.HasPlayersInfo = true;
    joined.MasterClient = {1, "A", "fa"};
    joined.PlayersInRoom = {{1, "A", "fa"}, {3, "B", "fb"}};
    joined.ChangedPlayer = {3, "B", "fb"};

    JoinGameServerPacket join;
    join.PlayerName = "Player 12345";
    join.ClientSidePublicKey = std::vector<uint8_t>(32, 7);

    // The room list again, compressed, as a server may send it, and enciphered with a key.
    DataWriter body;
    rooms.Serialize(body);
    const std::vector<uint8_t> packed = GZip::Compress(body.Data());
    DataWriter compressed;
    // The frame is built by hand to set the compressed flag: head number, packet type, true, then
    // the packed body with its length.
    compressed.PutUInt(NetworkUtils::ClientHeadNumber);
    compressed.PutByte(uint8_t(ClientPacketType::UpdateRoomsPacket));
    compressed.PutBool(true);
    compressed.PutBytesWithLength(packed);
    std::vector<uint8_t> secret = Plain(NetworkUtils::WriteData(ClientPacketType::UpdateRoomsPacket, rooms));
    secret[0] = 0x5A;
    // Starts at 1 so the key byte itself stays readable; a zero byte in the frame becomes 0x5A,
    // and the same XOR restores it.
    for (std::size_t i = 1; i < secret.size(); ++i) secret[i] ^= 0x5A;

    return {Plain(NetworkUtils::WriteData(ClientPacketType::UpdateRoomsPacket, rooms)),
            Plain(NetworkUtils::WriteData(GamePacketType::RPCPacket, call)),
            Plain(NetworkUtils::WriteData(GamePacketType::InstantiatePacket, make)),
            Plain(NetworkUtils::WriteData(ClientPacketType::OnPlayerConnectedPacket, joined)),
            Plain(NetworkUtils::WriteData(ClientPacketType::JoinGameServerPacket, join)),
            Plain(compressed),
            secret};
}

TEST(FuzzSeeds, MutatedDatagramsAreReadOrRefusedAndWhatReadsWritesBackTheSame) {
    const auto seeds = Seeds();
    // The seed is copied because the next loop deciphers it in place, while the mutations below
    // need the original datagrams.
    for (std::vector<uint8_t> seed : seeds) {  // each seed reaches its reader whole
        // For the plain seeds the key is 0 and nothing changes; for the enciphered one this
        // restores the frame. The key byte is then skipped by subspan.
        for (std::size_t i = 1; i < seed.size(); ++i) seed[i] ^= seed[0];
        NetworkUtils::Frame frame;
        EXPECT_TRUE(NetworkUtils::ReadFrame(std::span<const uint8_t>(seed).subspan(1), frame));
    }
    // The seeds are checked first so that the mutations start from frames that are known to be
    // readable, not from ones refused at the header.
    fuzz::RunMutations(seeds, fuzz::Datagram);
}

}  // namespace
}  // namespace vantrel::test
