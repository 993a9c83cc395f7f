#include "game/hud/HudPlayers.h"

namespace vantrel {

HudPlayers::Sender HudPlayers::Local() {
    return {};
}
HudPlayers::Sender HudPlayers::Find(uint64_t) {
    return {};
}
std::shared_ptr<Texture> HudPlayers::Avatar(uint64_t) {
    return nullptr;
}
bool HudPlayers::SubscribeRoundStart(Object*, std::function<void()>) {
    return false;
}
bool HudPlayers::RoundInProgress() {
    return false;
}

}  // namespace vantrel

namespace vantrel {
bool HudPlayers::VoiceDisabled() {
    return false;
}
bool HudPlayers::VoiceMuted(const std::string&) {
    return false;
}
}  // namespace vantrel
