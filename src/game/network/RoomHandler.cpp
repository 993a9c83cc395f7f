/*
 * Builds a room value from a server message and renders one as multi-line text.
 */
#include "game/network/RoomHandler.h"

#include "game/network/wire/RoomMessages.h"

namespace vantrel {

RoomHandler RoomHandler::FromMessage(const RoomMessage& message) {
    // The master and player list are read only when the flag says they came.
    if (!message.HasPlayersInfo) return RoomHandler(message.Room, PlayerData{}, {});
    return RoomHandler(message.Room, message.MasterClient, message.PlayersInRoom);
}

std::string RoomHandler::ToString() const {
    std::string text = _RoomData.ToString() + "\nMasterClient=" + MasterClient.ToString() + "\nPlayers:\n";
    for (const PlayerData& p : ConnectedPlayers) text += p.ToString() + "\n";
    return text;
}

}  // namespace vantrel
