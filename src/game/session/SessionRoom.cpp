/*
 * Answers the session's questions about the current room by reading its text settings through
 * VantrelNetwork. Setting is the base: Int parses its result, and Gamemode looks the parsed
 * "gamemode" number up among the registered mode records. The other calls pass on to Virtual, the
 * chat and the menu. Nothing is cached here, so a changed setting shows at the next call.
 */
#include "game/session/SessionRoom.h"

#include <charconv>

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ItemKinds.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"

namespace vantrel {

std::string SessionRoom::Setting(const std::string& key, const std::string& defaultValue) {
    const auto room = VantrelNetwork::CurrentRoom();
    KeyValueSetting found;
    if (room && room->HasData(key, found)) return found.Value;
    return defaultValue;
}

int32_t SessionRoom::Int(const std::string& key) {
    const std::string text = Setting(key, "");
    int32_t value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what turns "12a"
    // into -1 instead of 12. Empty and overflowing text report an error.
    if (error != std::errc() || end != text.data() + text.size()) return -1;
    return value;
}

GamemodeDB* SessionRoom::Gamemode(int32_t type) {
    for (GamemodeDB* mode : Virtual::Gamemodes())
        if (mode && mode->GamemodeID() == type) return mode;
    return nullptr;
}

GamemodeDB* SessionRoom::Gamemode() {
    return Gamemode(Int("gamemode"));
}

std::string SessionRoom::GamemodeName() {
    GamemodeDB* mode = Gamemode();
    return NameOf(mode ? mode->GamemodeType : GamemodeType::None);
}

bool SessionRoom::InRoom() {
    return VantrelNetwork::InRoom();
}
bool SessionRoom::IsMasterClient() {
    return VantrelNetwork::InRoom() && VantrelNetwork::IsMasterClient();
}

void SessionRoom::SetMessageSending(bool enabled) {
    Virtual::SetMessageSending(enabled);
}

void SessionRoom::SystemLine(const std::string& text) {
    Log::Info("chat: {}", text);
    if (Virtual* v = Virtual::instance())
        if (ChatControl* chat = v->Chat()) chat->ShowSystemMessage(text, false);
}

void SessionRoom::LeaveForMenu() {
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) {
        menu->OpenMainMenu();
        return;
    }
    // With no menu object to hand over to, the room is left first and the scene changed after
    // that.
    if (VantrelNetwork::InRoom()) Virtual::Disconnect(false);
    Runtime::Get().LoadScene("Menu");
}

}  // namespace vantrel
