/*
 * Turns the session's live player records into plain copies the interface can read, and answers
 * small questions about round and voice state. Local and Find both hand their record, which may be
 * null, to Describe, so a missing player still yields a filled struct with exists left false.
 * Nothing is cached between calls: the mode, loader or save is looked up each time, and a missing
 * one gives a default, null or false.
 */
#include "game/hud/HudPlayers.h"

#include "base/Text.h"
#include "game/core/SaveController.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Translator.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

namespace {

HudPlayers::Sender Describe(PlayerOnServer_Main* p) {
    HudPlayers::Sender s;
    // The spectator rules belong to the mode, not to a player, so they are filled before the null
    // check and reach the caller even when no record was found.
    if (Gamemode_Main* mode = Gamemode_Main::Current()) {
        s.spectatorChat = mode->SpectratorOptions.Chat;
        s.spectatorVoice = mode->SpectratorOptions.VoiceChat;
        s.spectatorColor = mode->SpectratorOptions.TeamColor;
    }
    if (!p) return s;
    s.exists = true;
    s.record = p;
    s.alive = p->PlayerAlive();
    s.playerID = p->PlayerID;
    s.name = p->Name();
    s.modeName = p->GamemodeName();
    // The role is read only while a mode exists; otherwise the chat, voice and colour defaults of
    // Sender stay in place.
    if (Gamemode_Main::Current()) {
        const RoleInfo& role = p->Role();
        s.chatType = role.ChatType;
        s.voiceType = role.VoiceType;
        s.voiceNumber = role.VoiceNumber;
        s.roleColor = role.color;
        s.roleName = role.Name;
    }
    return s;
}

}  // namespace

HudPlayers::Sender HudPlayers::Local() {
    return Describe(PlayerOnServer_Main::MyPlayer());
}

HudPlayers::Sender HudPlayers::Find(uint64_t playerID) {
    MainModeLoad* load = MainModeLoad::Instance();
    return Describe(load ? load->GetPlayerByOwnerID(playerID) : nullptr);
}

std::shared_ptr<Texture> HudPlayers::Avatar(uint64_t playerID) {
    MainModeLoad* load = MainModeLoad::Instance();
    PlayerOnServer_Main* p = load ? load->GetPlayerByOwnerID(playerID) : nullptr;
    if (p)
        if (auto avatar = p->Avatar()) return avatar;
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    return sprites ? sprites->DefaultAvatar : nullptr;
}

bool HudPlayers::SubscribeRoundStart(Object* owner, std::function<void()> onRound) {
    MainModeLoad* load = MainModeLoad::Instance();
    if (!load) return false;
    // The handler is not removed from the event here. It tests this reference at each round start
    // and skips onRound once the reference is empty.
    Ref<Object> alive(owner);
    auto guarded = [alive, onRound] {
        if (alive) onRound();
    };
    auto subscribe = [guarded] {
        if (Gamemode_Main* mode = Gamemode_Main::Current()) mode->OnStartingNewRound.Add(guarded);
    };
    if (load->GamemodeReady && Gamemode_Main::Current())
        subscribe();
    else
        load->OnGamemodeSpawned.Add([subscribe, done = std::make_shared<bool>(false)] {
            // The flag sits behind a shared pointer, so copies of this callback see the same
            // value. Only the first spawn subscribes; a second one would otherwise make onRound
            // run twice per round.
            if (*done) return;
            *done = true;
            subscribe();
        });
    return true;
}

bool HudPlayers::RoundInProgress() {
    const Gamemode_Main* mode = Gamemode_Main::Current();
    return mode && mode->RoundInProgress;
}

bool HudPlayers::VoiceDisabled() {
    const SaveController* save = SaveController::instance.Get();
    return save && save->Data.VoiceDisabled;
}

// The name "42" is parsed to 42 and looked up as owner id 42. Text that is not a number, or an id
// without a record, counts as not muted.
bool HudPlayers::VoiceMuted(const std::string& voiceName) {
    const auto id = ParseInt64(voiceName);
    if (!id) return false;
    MainModeLoad* load = MainModeLoad::Instance();
    const PlayerOnServer_Main* p = load ? load->GetPlayerByOwnerID(uint64_t(*id)) : nullptr;
    return p && p->VoiceLocalDisabled;
}

}  // namespace vantrel
