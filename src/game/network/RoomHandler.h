#pragma once
// The room as the game server last described it. A published record is never changed; a change makes
// a new one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/network/wire/RoomData.h"

namespace vantrel {

struct RoomMessage;

/// The current room: its record, its master client and its players in the server's order.
struct RoomHandler {
    PlayerData MasterClient;
    std::vector<PlayerData> ConnectedPlayers;
    RoomData _RoomData;

    RoomHandler() = default;
    RoomHandler(RoomData room, PlayerData master, std::vector<PlayerData> players)
        : MasterClient(std::move(master)), ConnectedPlayers(std::move(players)), _RoomData(std::move(room)) {}
    /// A message without the players part gives the zero master and no players.
    static RoomHandler FromMessage(const RoomMessage& message);

    const std::string& Name() const { return _RoomData.Name; }
    const std::vector<KeyValueSetting>& Data() const { return _RoomData.Data; }
    uint8_t MaxPlayers() const { return _RoomData.MaxPlayers; }
    uint64_t MasterClientPlayerID() const { return MasterClient.PlayerID; }
    /// The number of listed players, not the record's own count.
    uint8_t Players() const { return static_cast<uint8_t>(ConnectedPlayers.size()); }
    bool HasData(std::string_view key, KeyValueSetting& found) const { return _RoomData.HasData(key, found); }
    bool HasData(std::string_view key) const { return _RoomData.HasData(key); }
    std::string ToString() const;
};

}  // namespace vantrel
