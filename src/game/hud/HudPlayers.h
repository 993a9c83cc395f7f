#pragma once
// What the interface reads of the session's player records: the local player, a player by id, the
// round-start event. One place, so that the chat, the voice rows and the scoreboard agree on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Math.h"
#include "game/core/SharedRecords.h"

namespace vantrel {

class Object;
class Texture;
class PlayerOnServer_Main;

/// Read-only views of the session's players for the interface.
class HudPlayers {
public:
    /// One player as the chat and the voice rows see it.
    struct Sender {
        bool exists = false;
        bool alive = false;
        uint64_t playerID = 0;
        std::string name;
        std::string modeName;
        ChatType chatType = ChatType::GlobalAndTeam;
        ChatType voiceType = ChatType::GlobalAndTeam;
        uint8_t voiceNumber = 0;
        Color roleColor = Color::White();
        std::string roleName;
        /// The mode's rules for players who are not alive.
        ChatType spectatorChat = ChatType::GlobalAndTeam;
        ChatType spectatorVoice = ChatType::GlobalAndTeam;
        Color spectatorColor = Color::White();
        PlayerOnServer_Main* record = nullptr;
    };
    static Sender Local();
    static Sender Find(uint64_t playerID);
    static std::shared_ptr<Texture> Avatar(uint64_t playerID);
    /// Calls `onRound` at every round start from now on (also when the mode appears later). False when
    /// there is no mode loader to wait on.
    static bool SubscribeRoundStart(Object* owner, std::function<void()> onRound);
    static bool RoundInProgress();
    /// The profile has switched voice chat off.
    static bool VoiceDisabled();
    /// The local player has muted that player's voice (by the voice name, the player id in decimal).
    static bool VoiceMuted(const std::string& voiceName);
};

}  // namespace vantrel
