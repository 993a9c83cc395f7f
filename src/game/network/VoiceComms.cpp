/*
 * Drives voice chat once per update: it chooses which rooms to hear, which room to speak in, and
 * plays what other speakers sent. Receipt triggers supply the rooms to hear, and the first
 * eligible broadcast trigger supplies the room to speak in; tokens can bar either kind. Captured
 * samples go to the voice client, and decoded ones come back from it into one audio source per
 * speaker. Nothing happens until SetClient has provided a client. Tracked players only give voices
 * a position.
 */
#include "game/network/VoiceComms.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/network/VoiceTransport.h"
#include "platform/voice/VoiceSession.h"

namespace vantrel {

void VoiceTriggerBase::Describe(Type<VoiceTriggerBase>& type) {
    type.Field("RoomName", &VoiceTriggerBase::RoomName);
    type.Field("Tokens", &VoiceTriggerBase::Tokens);
}

void VoiceTriggerBase::AddToken(const std::string& token) {
    if (std::find(Tokens.begin(), Tokens.end(), token) == Tokens.end()) Tokens.push_back(token);
}

void VoiceTriggerBase::RemoveToken(const std::string& token) {
    std::erase(Tokens, token);
}

// No tokens means open to everyone. Otherwise one shared token is enough: a trigger with {red,
// blue} admits a player who holds only blue.
bool VoiceTriggerBase::TokensAllow(const VoiceComms& comms) const {
    if (Tokens.empty()) return true;
    return std::any_of(Tokens.begin(), Tokens.end(), [&](const std::string& t) { return comms.HasToken(t); });
}

void VoiceBroadcastTrigger::Describe(Type<VoiceBroadcastTrigger>& type) {
    type.Base<VoiceTriggerBase>();
    type.State("Transmitting", &VoiceBroadcastTrigger::Transmitting);
}

// Clears out dead references, then appends this trigger, so the list stays in the order triggers
// were enabled.
void VoiceBroadcastTrigger::OnEnable() {
    std::erase_if(enabled_, [](const Ref<VoiceBroadcastTrigger>& t) { return !t; });
    enabled_.emplace_back(this);
}

void VoiceBroadcastTrigger::OnDisable() {
    std::erase_if(enabled_, [this](const Ref<VoiceBroadcastTrigger>& t) { return !t || t.Get() == this; });
}

void VoiceReceiptTrigger::Describe(Type<VoiceReceiptTrigger>& type) {
    type.Base<VoiceTriggerBase>();
}

void VoiceComms::Describe(Type<VoiceComms>& type) {
    type.Field("GlobalReceipt", &VoiceComms::GlobalReceipt);
    type.Field("TeamReceipt", &VoiceComms::TeamReceipt);
    type.Field("TestToneHz", &VoiceComms::TestToneHz);
    type.State("LocalPlayerName", &VoiceComms::localPlayerName);
    type.State("Heard", &VoiceComms::Heard);
}

VoiceComms::VoiceComms() = default;
VoiceComms::~VoiceComms() = default;

void VoiceComms::OnAwake() {
    instance = this;
}

void VoiceComms::OnDestroy() {
    if (microphone) microphone->Stop();
    // Cleared only if it still points here, so destroying an older object does not unset a newer
    // one that has taken its place.
    if (instance.Get() == this) instance = nullptr;
}

// An unchanged name returns early, so a listener that sets the same name again causes no loop. The
// field is updated before the event, so listeners already read the new name.
void VoiceComms::SetLocalPlayerName(const std::string& name) {
    if (name == localPlayerName) return;
    localPlayerName = name;
    if (client_) client_->SetPlayerName(name);
    OnLocalPlayerNameChanged.Raise(name);
}

void VoiceComms::SetClient(voice::VoiceClient* client) {
    client_ = client;
    if (!client_) return;
    // The handler is looked up at each query, so one assigned to IsMuted after this call still
    // takes effect. With no handler, nobody is muted.
    client_->IsMuted = [this](const std::string& speaker) { return IsMuted && IsMuted(speaker); };
}

void VoiceComms::TrackPlayer(VNetworkPlayer& player) {
    std::erase_if(tracked, [](const Ref<VNetworkPlayer>& p) { return !p; });
    tracked.emplace_back(&player);
}

void VoiceComms::UntrackPlayer(VNetworkPlayer& player) {
    // Removes every entry for this player, along with references whose player is gone.
    std::erase_if(tracked, [&](const Ref<VNetworkPlayer>& p) { return !p || p.Get() == &player; });
}

std::size_t VoiceComms::TrackedCount() const {
    return std::size_t(std::count_if(tracked.begin(), tracked.end(), [](const auto& p) { return bool(p); }));
}

// Rooms whose trigger is unset, inactive, unnamed or barred by tokens are left out. If both
// triggers name the same room, it is listed once.
std::vector<std::string> VoiceComms::HeardRooms() const {
    std::vector<std::string> rooms;
    for (const Ref<VoiceReceiptTrigger>& r : {GlobalReceipt, TeamReceipt}) {
        const VoiceReceiptTrigger* t = r.Get();
        if (!t || !t->IsActiveAndEnabled() || t->RoomName.empty() || !t->TokensAllow(*this)) continue;
        if (std::find(rooms.begin(), rooms.end(), t->RoomName) == rooms.end()) rooms.push_back(t->RoomName);
    }
    return rooms;
}

void VoiceComms::OnUpdate() {
    if (!client_) return;
    client_->SetRooms(HeardRooms());
    // The microphone is open only while a transmit trigger is on and allowed.
    std::string room;
    // The first eligible trigger wins, so only one room is spoken to at a time. Unnamed triggers
    // are skipped because an empty room tells Capture to stop.
    for (const Ref<VoiceBroadcastTrigger>& ref : VoiceBroadcastTrigger::Enabled())
        if (VoiceBroadcastTrigger* t = ref.Get(); t && t->Transmitting && t->IsActiveAndEnabled() &&
                                                  t->TokensAllow(*this) && !t->RoomName.empty()) {
            room = t->RoomName;
            break;
        }
    Capture(room);
    Playback();
}

void VoiceComms::Capture(const std::string& room) {
    if (room.empty()) {
        // The flag limits the stop to the update in which speaking ends. The microphone can be
        // null here, since the test tone sets the flag without creating one.
        if (microphoneOpen) {
            if (microphone) microphone->Stop();
            microphoneOpen = false;
            client_->StopTransmit();
        }
        return;
    }
    std::vector<int16_t> samples;
    if (TestToneHz > 0) {
        const int n = int(Time::UnscaledDeltaTime() * voice::SampleRate);
        // toneClock counts samples across updates, so the sine continues where the last batch
        // ended instead of jumping in phase.
        for (int i = 0; i < n; ++i, toneClock += 1.0)
            samples.push_back(
                int16_t(8000 * std::sin(2 * M_PI * TestToneHz * toneClock / voice::SampleRate)));
        microphoneOpen = true;
    } else {
        if (!microphone) microphone = std::make_unique<Microphone>();
        // A start that fails leaves the flag false and is tried again on the next update.
        if (!microphoneOpen) microphoneOpen = microphone->Start(voice::SampleRate);
        if (microphoneOpen) microphone->Read(samples);
    }
    client_->Transmit(room, samples);
}

/// Share of a frequency's power in the samples (Goertzel), 0 to about 1.
static double ToneShare(const std::vector<int16_t>& s, double hz) {
    if (s.empty()) return 0;
    const double w = 2 * M_PI * hz / voice::SampleRate;
    double q1 = 0, q2 = 0, power = 0;
    for (int16_t v : s) {
        const double q0 = 2 * std::cos(w) * q1 - q2 + v;
        q2 = q1;
        q1 = q0;
        power += double(v) * v;
    }
    // For the samples 0, 100, 0, -100 at a quarter of the sample rate, mag is 40000 and power is
    // 20000. The result is 40000 / (20000 * 4 / 2) = 1, a pure tone. Silence has no power and
    // gives 0.
    const double mag = q1 * q1 + q2 * q2 - 2 * std::cos(w) * q1 * q2;
    return power > 0 ? mag / (power * double(s.size()) / 2) : 0;
}

// Reuses the speaker's source while it exists. If it was destroyed, its entry is dropped and a new
// child object is made, taking its volume from this object's own source, if there is one.
AudioSource* VoiceComms::VoiceOf(const std::string& speaker) {
    std::erase_if(voices, [](const Voice& v) { return !v.source; });
    for (const Voice& v : voices)
        if (v.speaker == speaker) return v.source.Get();
    SceneObject& object = SceneObject::Create("Voice " + speaker, &Owner().GetTransform());
    AudioSource& source = object.AddComponent<AudioSource>();
    if (const AudioSource* model = Owner().GetComponent<AudioSource>()) source.SetVolume(model->Volume());
    voices.push_back({speaker, Ref<AudioSource>(&source)});
    return &source;
}

void VoiceComms::Playback() {
    playClock += Time::UnscaledDeltaTime();
    // Audio is played in whole 20 ms frames and the rest is carried over. After 0.05 s, two frames
    // play and 0.01 s stays on the clock.
    const int frames = int(playClock / 0.02f);
    if (frames <= 0) return;
    playClock -= float(frames) * 0.02f;
    client_->Play(frames);
    Heard.clear();
    for (const std::string& speaker : client_->Speakers()) {
        std::vector<int16_t> pcm = client_->TakeDecoded(speaker);
        auto ear = std::find_if(ears.begin(), ears.end(), [&](const Ear& e) { return e.speaker == speaker; });
        if (ear == ears.end()) ear = ears.insert(ears.end(), Ear{speaker, 0, {}});
        ear->samples += pcm.size();
        ear->recent.insert(ear->recent.end(), pcm.begin(), pcm.end());
        // Keeps only the latest second of audio for the tone measurement, while the samples total
        // keeps growing.
        if (ear->recent.size() > std::size_t(voice::SampleRate))
            ear->recent.erase(ear->recent.begin(), ear->recent.end() - voice::SampleRate);
        if (pcm.empty()) continue;
        AudioSource* source = VoiceOf(speaker);
        // A tracked speaker is heard from where that player stands; one not (yet) tracked, flat.
        const VNetworkPlayer* player = nullptr;
        for (const Ref<VNetworkPlayer>& p : tracked)
            if (p && p->PlayerId() == speaker) player = p.Get();
        source->SetSpatialBlend(player ? 1.0f : 0.0f);
        if (player) source->GetTransform().SetPosition(player->Position());
        source->QueueSamples(pcm, 1, voice::SampleRate);
    }
    // Each entry reads speaker:samples:share, for example "ann:960:0.000000" when no test tone is
    // set.
    for (const Ear& e : ears)
        Heard.push_back(e.speaker + ":" + std::to_string(e.samples) + ":" +
                        std::to_string(TestToneHz > 0 ? ToneShare(e.recent, TestToneHz) : 0.0));
}

}  // namespace vantrel
