#pragma once
// The current room's settings as the session reads them.
#include <cstdint>
#include <string>

namespace vantrel {

class GamemodeDB;

/// Reads the room's mode and map settings and finds the mode's record.
struct SessionRoom {
    /// The setting parsed as a decimal integer; -1 when absent or not a number.
    static int32_t Int(const std::string& key);
    static std::string Setting(const std::string& key, const std::string& defaultValue);
    /// The mode record whose type equals the room's "gamemode"; none when no record matches.
    static GamemodeDB* Gamemode();
    static GamemodeDB* Gamemode(int32_t type);
    /// The name of the room's mode type, "None" for none.
    static std::string GamemodeName();
    static bool InRoom();
    static bool IsMasterClient();
    /// Switches handling of received data and sending on or off together.
    static void SetMessageSending(bool enabled);
    /// Leaves the room and the map for the main menu.
    static void LeaveForMenu();
    /// A local line in the chat, when the scene has one; the log otherwise.
    static void SystemLine(const std::string& text);
};

}  // namespace vantrel
