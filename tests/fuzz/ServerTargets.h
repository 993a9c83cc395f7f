#pragma once
// The fuzz entry point of the local server's room: game packets from its players and from strangers.
// The libFuzzer target beside this file calls it, and the server's tests run it over mutated seeds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "server/GameRoom.h"

namespace vantrel::fuzz {

namespace detail {

/// Drops what the room sends.
class NullOutput : public RoomOutput {
public:
    void Send(uint64_t, const DataWriter&, DeliveryMethod) override {}
    void KickLater(uint64_t) override {}
};

}  // namespace detail

/// Any bytes as game packets sent to a room of three players by one of them or a stranger: each packet
/// is a sender byte, a length byte and the body. Whatever they send, the room only relays or drops.
inline void ServerRoom(const uint8_t* data, std::size_t size) {
    detail::NullOutput output;
    RoomData record;
    record.Name = "Fuzz";
    record.MaxPlayers = 4;
    GameRoom room(record, output);
    for (uint64_t id = 1; id <= 3; ++id) room.Join({id, "P" + std::to_string(id), "F" + std::to_string(id)});
    std::size_t at = 0;
    while (at + 2 <= size) {
        const uint64_t sender = data[at] % 5;  // 0 and 4 are no one in the room
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::span<const uint8_t> body(data + at + 2, length);
        at += 2 + length;
        if (sender == 3 && length == 0) {
            room.Leave(3);  // a departure in the middle of it all
            continue;
        }
        try {
            room.OnGamePacket(sender, body);
        } catch (const WireError&) {
        }
    }
}

}  // namespace vantrel::fuzz
