// The service object's byte and text conversions that no part of the game calls.
#include <istream>
#include <ostream>

#include "base/Text.h"
#include "game/core/Virtual.h"
#include "platform/compression/GZip.h"

namespace vantrel {
namespace {

// 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB.
constexpr std::size_t kDecompressLimit = std::size_t(64) << 20;
constexpr char16_t kTextShift = 7;

}  // namespace

std::vector<uint8_t> Virtual::Compress(std::span<const uint8_t> data) {
    return GZip::Compress(data);
}

// Bad input gives an empty vector and the error text is dropped, so a caller cannot tell a failure
// from empty content.
std::vector<uint8_t> Virtual::Decompress(std::span<const uint8_t> data) {
    std::vector<uint8_t> out;
    std::string error;
    if (!GZip::Decompress(data, out, kDecompressLimit, error)) return {};
    return out;
}

void Virtual::CopyStream(std::istream& input, std::ostream& output) {
    std::vector<char> chunk(32768);
    // The last short read fails the stream but still leaves a count, so gcount keeps the loop
    // going: 40,000 bytes go out as 32,768 and then 7,232.
    while (input.read(chunk.data(), std::streamsize(chunk.size())) || input.gcount() > 0)
        output.write(chunk.data(), input.gcount());
}

std::vector<uint8_t> Virtual::ReadFully(std::istream& stream) {
    const std::istream::pos_type kept = stream.tellg();
    const bool seekable = kept != std::istream::pos_type(-1);
    // A seekable stream is read from its start, any other from where it stands.
    if (seekable) stream.seekg(0);
    std::vector<uint8_t> buffer(4096);
    std::size_t read = 0;
    while (stream) {
        if (read == buffer.size()) buffer.resize(buffer.size() * 2);
        stream.read(reinterpret_cast<char*>(buffer.data() + read), std::streamsize(buffer.size() - read));
        read += std::size_t(stream.gcount());
    }
    buffer.resize(read);
    if (seekable) {
        // Reading to the end leaves the fail bit set, and seekg does nothing until it is cleared.
        stream.clear();
        stream.seekg(kept);
    }
    return buffer;
}

std::string Virtual::EncryptText(std::string_view text) {
    std::u16string units = Utf8ToUtf16(text);
    // Each UTF-16 unit moves up by 7, so "A" (65) becomes "H" (72); DecryptText subtracts the same
    // 7.
    for (char16_t& u : units) u = char16_t(u + kTextShift);
    return Utf16ToUtf8(units);
}

std::string Virtual::DecryptText(std::string_view text) {
    std::u16string units = Utf8ToUtf16(text);
    for (char16_t& u : units) u = char16_t(u - kTextShift);
    return Utf16ToUtf8(units);
}

}  // namespace vantrel
