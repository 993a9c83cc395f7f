/*
 * Turns one byte string into a client's view of a datagram: the first byte picks the cipher key,
 * the rest is decrypted if needed, split into a frame and passed to a reader chosen by packet
 * type. Game data goes through a second choice on its own first byte, and some of those packets
 * hold values or a container that are parsed in turn. Most packets are only read and dropped,
 * while values and room records are also written and read again, with an abort on a mismatch.
 * Refusals travel as WireError up to the one handler in Datagram. The value codec is the only
 * state kept between inputs.
 */
#pragma once
// The fuzz entry point of what arrives from the network: datagrams as a client reads them (frame,
// cipher, inflation and every packet body). The libFuzzer target beside this file calls it, and the
// wire library's tests run it over mutated seeds, so CI exercises it without a fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "game/network/wire/GamePackets.h"
#include "game/network/wire/InstantiateContainer.h"
#include "game/network/wire/LoadBalancerMessages.h"
#include "game/network/wire/NetworkUtils.h"
#include "game/network/wire/RoomMessages.h"
#include "game/network/wire/ValueCodec.h"

namespace vantrel::fuzz {

namespace detail {

// The packet is thrown away, so the outcome is either a normal return or an exception from
// Deserialize. Bytes left over after the packet are not checked.
template <class P>
void Read(std::span<const uint8_t> body) {
    DataReader reader(body);
    P packet;
    packet.Deserialize(reader);
}

inline const ValueCodec& Codec() {
    static ValueCodec codec;
    // The comma expression runs the registration and then yields true, so a static initializer
    // does it exactly once, on the first call and before the codec is handed out.
    static const bool registered = (codec.RegisterBuiltInKinds(), true);
    (void)registered;
    return codec;
}

/// A value that reads must write, and what it writes must read and write again to the same bytes.
inline void Values(std::span<const uint8_t> bytes) {
    DataReader reader(bytes);
    // Values may stand back to back, so reading goes on until the bytes run out, one is refused,
    // or 64 have been handled, which bounds the work on a long run of tiny values.
    for (int i = 0; i < 64 && reader.AvailableBytes() > 0; ++i) {
        Value value;
        std::string error;
        // Arbitrary input may well hold no value, so a refusal ends quietly here; the same result
        // further down aborts, because those bytes came from the codec's own writer.
        if (Codec().ReadValue(reader, value, error) != ValueCodec::ReadResult::Value) return;
        DataWriter first;
        if (!Codec().WriteValue(value, first)) std::abort();
        DataReader again(first.Data());
        Value copy;
        if (Codec().ReadValue(again, copy, error) != ValueCodec::ReadResult::Value) std::abort();
        DataWriter second;
        Codec().WriteValue(copy, second);
        // The two written forms are compared with each other and not with the input, which may
        // have encoded the value differently. Sizes go first because this form of std::equal takes
        // its length from the first range and would run past a shorter second one.
        if (second.Data().size() != first.Data().size() ||
            !std::equal(first.Data().begin(), first.Data().end(), second.Data().begin()))
            std::abort();
    }
}

inline void GameBody(std::span<const uint8_t> body) {
    // Both body[0] and subspan(1) need at least one byte. A body of exactly one byte passes and
    // gives the packet reader an empty rest.
    if (body.empty()) return;
    const auto rest = body.subspan(1);
    switch (static_cast<GamePacketType>(body[0])) {
        case GamePacketType::RPCPacket: {
            DataReader reader(rest);
            RPCPacket packet;
            packet.Deserialize(reader);
            // The packet's payload is itself a run of encoded values, so it gets a second parse
            // with the round trip check.
            Values(packet.Data);
            break;
        }
        case GamePacketType::InstantiatePacket: {
            DataReader reader(rest);
            InstantiatePacket packet;
            packet.Deserialize(reader);
            // The container gets a reader over its own field alone, and the shared codec because
            // it holds encoded values.
            DataReader inner(packet.InstantiateContainerData);
            InstantiateContainer container;
            container.Deserialize(inner, Codec());
            break;
        }
        case GamePacketType::RegisterSyncViewPacket:
            return Read<RegisterSyncViewPacket>(rest);
        case GamePacketType::DestroyPacket:
            return Read<DestroyPacket>(rest);
        case GamePacketType::DestroyAllPacket:
            return Read<DestroyAllPacket>(rest);
        case GamePacketType::RemoveRPCsPacket:
            return Read<RemoveRPCsPacket>(rest);
        case GamePacketType::ClearPlayerPacket:
            return Read<ClearPlayerPacket>(rest);
        case GamePacketType::CustomDataPacket: {
            DataReader reader(rest);
            CustomDataPacket packet;
            packet.Deserialize(reader);
            Values(packet.Data);
            break;
        }
        // A type byte without a case of its own lands here, and each of these reads starts again
        // at the first byte of rest with a fresh reader.
        default:
            Read<SceneIDPacket>(rest);
            Read<CloseConnectionPacket>(rest);
            Read<ClearCustomDataPacket>(rest);
    }
}

// Read and GameBody return void, so each return also ends its case.
inline void Body(ClientPacketType type, std::span<const uint8_t> body) {
    switch (type) {
        case ClientPacketType::JoinLoadBalancerPacket:
            return Read<JoinLoadBalancerPacket>(body);
        case ClientPacketType::JoinGameServerPacket:
            return Read<JoinGameServerPacket>(body);
        case ClientPacketType::CreateRoomRequestPacket:
            return Read<CreateRoomRequestPacket>(body);
        case ClientPacketType::PlayerJoinAcceptedPacket:
            return Read<PlayerJoinAcceptedPacket>(body);
        case ClientPacketType::DisconnectPacket:
            return Read<DisconnectPacket>(body);
        case ClientPacketType::RoomCreatedPacket:
            return Read<RoomCreatedPacket>(body);
        case ClientPacketType::RoomFound:
            return Read<RoomFoundPacket>(body);
        case ClientPacketType::FriendListInfoRequestPacket:
            return Read<FriendListInfoRequestPacket>(body);
        case ClientPacketType::FriendListInfoResponsePacket:
            return Read<FriendListInfoResponsePacket>(body);
        case ClientPacketType::GameServerFoundPacket:
            return Read<GameServerFoundPacket>(body);
        case ClientPacketType::UpdateRoomsPacket:
            return Read<UpdateRoomsPacket>(body);
        case ClientPacketType::MasterClientSwitchRequestPacket:
            return Read<MasterClientSwitchRequestPacket>(body);
        case ClientPacketType::OnMasterClientSwitchedPacket:
            return Read<OnMasterClientSwitchedPacket>(body);
        case ClientPacketType::OnPlayerConnectedPacket:
            return Read<OnPlayerConnectedPacket>(body);
        case ClientPacketType::OnPlayerDisconnectedPacket:
            return Read<OnPlayerDisconnectedPacket>(body);
        case ClientPacketType::FriendIDChangedPacket:
            return Read<FriendIDChangedPacket>(body);
        case ClientPacketType::PlayerNameChangedPacket:
            return Read<PlayerNameChangedPacket>(body);
        case ClientPacketType::UpdateRoomInfoPacket:
            return Read<UpdateRoomInfoPacket>(body);
        case ClientPacketType::GameDataPacket:
            return GameBody(body);
        // Frame types not listed above have their body read as a bare room record.
        default: {
            DataReader reader(body);
            RoomData room;
            room.Deserialize(reader);
            // A record that reads must write and read back equal.
            DataWriter writer;
            room.Serialize(writer);
            DataReader again(writer.Data());
            RoomData copy;
            copy.Deserialize(again);
            // Equality is judged on the records, not on their bytes as it is for values.
            if (!(copy == room)) std::abort();
        }
    }
}

}  // namespace detail

/// Any bytes as a datagram: the first byte is the folded key (0 for a plain connection). Readers may
/// refuse with WireError; nothing else may happen.
inline void Datagram(const uint8_t* data, std::size_t size) {
    // The key byte must exist before data[0] is read. An input of one byte goes on with an empty
    // datagram.
    if (size == 0) return;
    // A copy is needed because decryption changes the buffer in place and the caller's input is
    // const.
    std::vector<uint8_t> datagram(data + 1, data + size);
    const uint8_t key[1] = {data[0]};
    // The key is one byte long and covers the whole datagram. Input 05 11 22 decrypts the two
    // bytes 11 22 with key 05, while 00 11 22 passes 11 22 on unchanged.
    if (data[0] != 0) NetworkUtils::DecryptData(datagram, 0, static_cast<int32_t>(datagram.size()), key, 1);
    // Only WireError is caught, so another exception type leaves this function and reaches the
    // caller as a failure.
    try {
        NetworkUtils::Frame frame;
        // Bytes that do not form a frame end the run quietly, as a refusal does.
        if (!NetworkUtils::ReadFrame(datagram, frame)) return;
        detail::Body(frame.type, frame.body);
    } catch (const WireError&) {
    }
}

}  // namespace vantrel::fuzz
