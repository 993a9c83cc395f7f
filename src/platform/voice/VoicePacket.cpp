/*
 * Turns each packet struct into bytes and back. Writing appends a type byte and then the fields
 * through Writer; reading takes them in the same order through Reader, which remembers the first
 * failure, so a parser can read on and check once at the end. The field order in each Write and
 * its Read function must therefore change together.
 */
#include "platform/voice/VoicePacket.h"

namespace vantrel::voice {

namespace {

/// Cuts a text to `max` bytes without splitting a UTF-8 character.
std::string Cut(const std::string& s, std::size_t max) {
    if (s.size() <= max) return s;
    // The byte at n is the first one dropped. If it is a continuation byte, the cut would fall
    // inside a character, so n steps back to the lead byte: a two-byte character at offsets 63 and
    // 64 moves a cut at 64 to 63.
    std::size_t n = max;
    while (n > 0 && (uint8_t(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

struct Writer {
    std::vector<uint8_t> out;
    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v) {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    // The length takes one byte, which is enough because the text is cut to MaxName (64) bytes
    // first.
    void Text(const std::string& s) {
        const std::string cut = Cut(s, MaxName);
        U8(uint8_t(cut.size()));
        out.insert(out.end(), cut.begin(), cut.end());
    }
};

// Once `ok` is false it stays false and later numeric reads give 0. `at` moves only after Need has
// agreed, so it never passes the end and the subtraction in Need cannot wrap.
struct Reader {
    std::span<const uint8_t> in;
    std::size_t at = 0;
    bool ok = true;
    bool Need(std::size_t n) {
        if (!ok || in.size() - at < n) ok = false;
        return ok;
    }
    uint8_t U8() { return Need(1) ? in[at++] : 0; }
    uint16_t U16() {
        // The low byte is read in a statement of its own, because the operands of | have no fixed
        // order of evaluation.
        const uint16_t lo = U8();
        return uint16_t(lo | (uint16_t(U8()) << 8));
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        return lo | (uint32_t(U16()) << 16);
    }
    std::string Text() {
        const std::size_t n = U8();
        // A length above MaxName is refused rather than cut, since Writer never produces one.
        if (n > MaxName || !Need(n)) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(in.data() + at), n);
        at += n;
        return s;
    }
    bool Type(PacketType t) { return U8() == uint8_t(t); }
    // Bytes left over after the last field also make a packet invalid.
    bool Done() const { return ok && at == in.size(); }
};

}  // namespace

std::vector<uint8_t> Write(const HandshakePacket& p) {
    Writer w;
    w.U8(uint8_t(PacketType::Handshake));
    w.Text(p.playerName);
    return w.out;
}

std::vector<uint8_t> Write(const HandshakeReplyPacket& p) {
    Writer w;
    w.U8(uint8_t(PacketType::HandshakeReply));
    w.U32(p.session);
    return w.out;
}

std::vector<uint8_t> Write(const ClientStatePacket& p) {
    Writer w;
    w.U8(uint8_t(PacketType::ClientState));
    w.U32(p.session);
    w.Text(p.playerName);
    const std::size_t n = std::min(p.rooms.size(), MaxRooms);
    w.U8(uint8_t(n));
    for (std::size_t i = 0; i < n; ++i) w.Text(p.rooms[i]);
    return w.out;
}

std::vector<uint8_t> Write(const VoicePacket& p) {
    Writer w;
    w.U8(uint8_t(PacketType::Voice));
    w.U32(p.session);
    w.Text(p.sender);
    w.Text(p.room);
    w.U16(p.sequence);
    w.U16(uint16_t(p.frame.size()));
    w.out.insert(w.out.end(), p.frame.begin(), p.frame.end());
    // With both names at 64 bytes the fields before the frame take 1 + 4 + 65 + 65 + 2 + 2 = 139
    // bytes, which leaves 885 for the frame. A frame too long for its 16-bit length is refused
    // here as well.
    if (w.out.size() > MaxPacket || p.frame.size() > 0xFFFF) return {};
    return w.out;
}

std::optional<PacketType> PeekType(std::span<const uint8_t> bytes) {
    // These bounds are the first and last values of PacketType and must follow it when a type is
    // added.
    if (bytes.empty() || bytes[0] < 1 || bytes[0] > 4) return std::nullopt;
    return PacketType(bytes[0]);
}

std::optional<HandshakePacket> ReadHandshake(std::span<const uint8_t> bytes) {
    Reader r{bytes};
    HandshakePacket p;
    if (!r.Type(PacketType::Handshake)) return std::nullopt;
    p.playerName = r.Text();
    if (!r.Done()) return std::nullopt;
    return p;
}

std::optional<HandshakeReplyPacket> ReadHandshakeReply(std::span<const uint8_t> bytes) {
    Reader r{bytes};
    HandshakeReplyPacket p;
    if (!r.Type(PacketType::HandshakeReply)) return std::nullopt;
    p.session = r.U32();
    if (!r.Done()) return std::nullopt;
    return p;
}

std::optional<ClientStatePacket> ReadClientState(std::span<const uint8_t> bytes) {
    Reader r{bytes};
    ClientStatePacket p;
    if (!r.Type(PacketType::ClientState)) return std::nullopt;
    p.session = r.U32();
    p.playerName = r.Text();
    const std::size_t n = r.U8();
    if (n > MaxRooms) return std::nullopt;
    // A failed read ends the loop early, and Done then refuses the packet.
    for (std::size_t i = 0; i < n && r.ok; ++i) p.rooms.push_back(r.Text());
    if (!r.Done()) return std::nullopt;
    return p;
}

std::optional<VoicePacket> ReadVoice(std::span<const uint8_t> bytes) {
    Reader r{bytes};
    VoicePacket p;
    if (bytes.size() > MaxPacket || !r.Type(PacketType::Voice)) return std::nullopt;
    p.session = r.U32();
    p.sender = r.Text();
    p.room = r.Text();
    p.sequence = r.U16();
    const std::size_t n = r.U16();
    // The length must be checked before the iterators below are formed, or they could point past
    // the packet.
    if (!r.Need(n)) return std::nullopt;
    p.frame.assign(bytes.begin() + std::ptrdiff_t(r.at), bytes.begin() + std::ptrdiff_t(r.at + n));
    r.at += n;
    if (!r.Done()) return std::nullopt;
    return p;
}

}  // namespace vantrel::voice
