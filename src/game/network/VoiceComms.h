#pragma once
// The scene's voice chat: the local voice player's name, access tokens, the rooms its receive triggers
// hear, the microphone while a transmit trigger is on, playback of what is heard, and the players
// whose positions voices come from.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vantrel {

class AudioSource;
class AudioClip;
class Microphone;
class VNetworkPlayer;
class VoiceComms;
namespace voice {
class VoiceClient;
}

/// Token rules shared by both kinds of trigger: none means always active, else one must be held.
class VoiceTriggerBase : public Component {
public:
    static void Describe(Type<VoiceTriggerBase>& type);
    std::string RoomName;
    std::vector<std::string> Tokens;
    void AddToken(const std::string& token);
    void RemoveToken(const std::string& token);
    void ClearTokens() { Tokens.clear(); }
    /// Active when it holds no token or the central object holds one of them.
    bool TokensAllow(const VoiceComms& comms) const;
};

/// Sends the microphone to its room while it transmits.
class VoiceBroadcastTrigger : public VoiceTriggerBase {
public:
    static void Describe(Type<VoiceBroadcastTrigger>& type);
    bool Transmitting = false;
    /// The enabled ones, in the order they were enabled; the voice object reads them every frame.
    static const std::vector<Ref<VoiceBroadcastTrigger>>& Enabled() { return enabled_; }

private:
    void OnEnable() override;
    void OnDisable() override;
    static inline std::vector<Ref<VoiceBroadcastTrigger>> enabled_;
};

/// Hears its room while enabled and allowed by its tokens.
class VoiceReceiptTrigger : public VoiceTriggerBase {
public:
    static void Describe(Type<VoiceReceiptTrigger>& type);
};

/// The central voice object of a scene.
class VoiceComms : public Component {
public:
    static void Describe(Type<VoiceComms>& type);
    VoiceComms();
    ~VoiceComms() override;

    static inline Ref<VoiceComms> instance;

    Ref<VoiceReceiptTrigger> GlobalReceipt, TeamReceipt;
    /// A test tone in hertz in place of the microphone; 0 uses the microphone.
    float TestToneHz = 0;

    const std::string& LocalPlayerName() const { return localPlayerName; }
    void SetLocalPlayerName(const std::string& name);
    Event<const std::string&> OnLocalPlayerNameChanged;

    void AddToken(const std::string& token) { tokens.insert(token); }
    void RemoveToken(const std::string& token) { tokens.erase(token); }
    void ClearTokens() { tokens.clear(); }
    bool HasToken(const std::string& token) const { return tokens.count(token) > 0; }
    const std::set<std::string>& Tokens() const { return tokens; }

    /// Asked for each heard voice; a muted speaker is skipped.
    std::function<bool(const std::string& speaker)> IsMuted;

    /// The session's client of this peer, set while a session runs.
    void SetClient(voice::VoiceClient* client);
    voice::VoiceClient* Client() const { return client_; }

    void TrackPlayer(VNetworkPlayer& player);
    void UntrackPlayer(VNetworkPlayer& player);
    std::size_t TrackedCount() const;

    /// Rooms the enabled, allowed receive triggers hear.
    std::vector<std::string> HeardRooms() const;
    /// Samples heard so far from each speaker, and the share of the test tone's frequency in the last
    /// second of them: "speaker:samples:share".
    std::vector<std::string> Heard;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Capture(const std::string& room);
    void Playback();

    std::string localPlayerName;
    std::set<std::string> tokens;
    voice::VoiceClient* client_ = nullptr;
    std::vector<Ref<VNetworkPlayer>> tracked;
    std::unique_ptr<Microphone> microphone;
    bool microphoneOpen = false;
    double toneClock = 0;
    float playClock = 0;
    /// Each speaker streams from a source of its own, kept where that speaker's player stands.
    struct Voice {
        std::string speaker;
        Ref<AudioSource> source;
    };
    std::vector<Voice> voices;
    AudioSource* VoiceOf(const std::string& speaker);
    struct Ear {
        std::string speaker;
        std::size_t samples = 0;
        std::vector<int16_t> recent;
    };
    std::vector<Ear> ears;
};

}  // namespace vantrel
