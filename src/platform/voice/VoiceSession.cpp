/*
 * Runs both ends of a voice session. A client's handshake earns it a session number, which it
 * answers with its name and rooms; from then on the host can check its voice packets and pass them
 * to listeners. A receiving client queues frames per speaker, Play turns them into samples, and
 * TakeDecoded hands those over. A session number of 0 means not connected on both sides, so the
 * host numbers from 1.
 */
#include "platform/voice/VoiceSession.h"

#include <utility>

#include "platform/voice/VoicePacket.h"

namespace vantrel::voice {

// Host -----------------------------------------------------------------------------------------------

void VoiceServer::ProcessPacket(uint64_t connection, std::span<const uint8_t> packet) {
    const auto type = PeekType(packet);
    if (!type) return;
    switch (*type) {
        case PacketType::Handshake: {
            const auto p = ReadHandshake(packet);
            if (!p) return;
            Client& c = clients_[connection];
            c.name = p->playerName;
            // A repeated handshake on the same connection updates the name but keeps the session
            // number and the rooms.
            if (c.session == 0) c.session = nextSession_++;
            if (SendToClient) SendToClient(connection, Write(HandshakeReplyPacket{c.session}), true);
            break;
        }
        case PacketType::ClientState: {
            const auto p = ReadClientState(packet);
            auto it = clients_.find(connection);
            // The state counts only from a connection that shook hands and quotes its own session
            // number. The new room set replaces the old one; it is not merged.
            if (!p || it == clients_.end() || it->second.session != p->session) return;
            it->second.name = p->playerName;
            it->second.rooms = std::set<std::string>(p->rooms.begin(), p->rooms.end());
            break;
        }
        case PacketType::Voice: {
            const auto p = ReadVoice(packet);
            auto from = clients_.find(connection);
            // Only a client that shook hands speaks, and only under its own name.
            if (!p || from == clients_.end() || from->second.session != p->session ||
                p->sender != from->second.name)
                return;
            // Listeners get the received bytes unchanged, so the host never decodes speech. Voice
            // goes out as unreliable, because a frame that comes late is of no use, while
            // handshakes and states are sent as reliable.
            const std::vector<uint8_t> relay(packet.begin(), packet.end());
            for (const auto& [id, c] : clients_)
                if (id != connection && c.rooms.count(p->room) && SendToClient)
                    SendToClient(id, relay, false);
            break;
        }
        case PacketType::HandshakeReply:
            break;
    }
}

void VoiceServer::ClientDisconnected(uint64_t connection) {
    clients_.erase(connection);
}

std::set<std::string> VoiceServer::RoomsOf(uint64_t connection) const {
    auto it = clients_.find(connection);
    return it == clients_.end() ? std::set<std::string>{} : it->second.rooms;
}

// Client ---------------------------------------------------------------------------------------------

VoiceClient::VoiceClient() = default;
VoiceClient::~VoiceClient() = default;

void VoiceClient::SetPlayerName(std::string name) {
    if (name == playerName_) return;
    playerName_ = std::move(name);
    SendState();
}

void VoiceClient::Connect() {
    if (SendToServer) SendToServer(Write(HandshakePacket{playerName_}), true);
}

void VoiceClient::Disconnect() {
    // The name and rooms stay, so the state sent after the next handshake reply restores them on
    // the host.
    session_ = 0;
    host_ = 0;
    pending_.clear();
    speakers_.clear();
}

uint32_t VoiceClient::ProcessPacket(std::span<const uint8_t> packet) {
    const auto type = PeekType(packet);
    if (!type) return 0;
    if (*type == PacketType::HandshakeReply) {
        const auto p = ReadHandshakeReply(packet);
        if (!p || p->session == 0) return 0;
        session_ = p->session;
        // Name and room changes made before the reply were not sent, so the whole state goes out
        // now.
        SendState();
        return session_;
    }
    if (*type != PacketType::Voice || !Connected()) return 0;
    auto p = ReadVoice(packet);
    if (!p || p->sender == playerName_) return 0;
    // Dropping the speaker also discards its decoder and any output not yet taken, so after an
    // unmute it starts afresh with the next frame.
    if (IsMuted && IsMuted(p->sender)) {
        ForgetSpeaker(p->sender);
        return 0;
    }
    std::unique_ptr<Speaker>& s = speakers_[p->sender];
    if (!s) s = std::make_unique<Speaker>();
    s->buffer.Push(p->sequence, std::move(p->frame));
    return 0;
}

void VoiceClient::PeerHandshake(uint32_t session, uint64_t host) {
    if (session == session_) host_ = host;
}

void VoiceClient::SetRooms(std::vector<std::string> rooms) {
    if (rooms == rooms_) return;
    rooms_ = std::move(rooms);
    SendState();
}

void VoiceClient::SendState() {
    // Doing nothing while unconnected is fine for the callers, as the handshake reply triggers a
    // send with the values current by then.
    if (!Connected() || !SendToServer) return;
    SendToServer(Write(ClientStatePacket{session_, playerName_, rooms_}), true);
}

void VoiceClient::Transmit(const std::string& room, std::span<const int16_t> samples) {
    pending_.insert(pending_.end(), samples.begin(), samples.end());
    std::size_t at = 0;
    // Takes whole frames and leaves the rest for the next call: 200 samples pending plus 500 new
    // make 700, which gives two frames of 320 and leaves 60.
    while (pending_.size() - at >= std::size_t(FrameSamples)) {
        std::span<const int16_t> frame(pending_.data() + at, std::size_t(FrameSamples));
        at += std::size_t(FrameSamples);
        // Without a connection the samples are still used up, so old speech is not sent once the
        // session starts.
        if (!Connected() || !SendToServer) continue;
        // The sequence number advances even if encoding fails, so listeners see a gap and can
        // conceal it.
        VoicePacket p{session_, playerName_, room, sequence_++, encoder_.Encode(frame)};
        if (p.frame.empty()) continue;
        const std::vector<uint8_t> bytes = Write(p);
        if (bytes.empty()) continue;
        SendToServer(bytes, false);
        ++framesSent_;
    }
    // Erased only after the loop, because each frame is a view into pending_.
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(at));
}

void VoiceClient::StopTransmit() {
    pending_.clear();
}

void VoiceClient::Play(int frames) {
    for (auto& [name, s] : speakers_)
        for (int i = 0; i < frames; ++i) {
            auto frame = s->buffer.Pop();
            // No value means the buffer is still waiting, so further pops in this call are
            // pointless. An empty frame is different: it marks a loss and still yields 20 ms of
            // sound.
            if (!frame) break;
            const std::vector<int16_t> pcm =
                frame->empty() ? s->decoder.Conceal() : s->decoder.Decode(*frame);
            s->output.insert(s->output.end(), pcm.begin(), pcm.end());
        }
}

std::vector<int16_t> VoiceClient::TakeDecoded(const std::string& speaker) {
    auto it = speakers_.find(speaker);
    if (it == speakers_.end()) return {};
    // Leaves an empty output behind but keeps the speaker, whose decoder and queue carry on.
    return std::exchange(it->second->output, {});
}

std::vector<std::string> VoiceClient::Speakers() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : speakers_) out.push_back(name);
    return out;
}

}  // namespace vantrel::voice
