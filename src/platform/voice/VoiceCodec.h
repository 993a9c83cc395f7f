#pragma once
// Speech in and out of Opus: mono 16-bit frames of 20 ms at 16 kHz.
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel::voice {

constexpr int SampleRate = 16000;
constexpr int FrameSamples = SampleRate / 50;  ///< 20 ms
/// The largest encoded frame we let the encoder write; a voice packet must stay within 1,024 bytes.
constexpr int MaxEncodedFrame = 400;

/// Encodes 20 ms frames of speech.
class VoiceEncoder {
public:
    VoiceEncoder();
    ~VoiceEncoder();
    VoiceEncoder(const VoiceEncoder&) = delete;
    VoiceEncoder& operator=(const VoiceEncoder&) = delete;
    bool Valid() const { return state_ != nullptr; }
    /// One frame of exactly FrameSamples samples; empty on failure.
    std::vector<uint8_t> Encode(std::span<const int16_t> frame);

private:
    void* state_ = nullptr;
};

/// Decodes one speaker's frames; a lost frame is concealed.
class VoiceDecoder {
public:
    VoiceDecoder();
    ~VoiceDecoder();
    VoiceDecoder(const VoiceDecoder&) = delete;
    VoiceDecoder& operator=(const VoiceDecoder&) = delete;
    bool Valid() const { return state_ != nullptr; }
    /// FrameSamples samples; garbled input gives silence rather than an error.
    std::vector<int16_t> Decode(std::span<const uint8_t> packet);
    /// A frame in place of one that never came.
    std::vector<int16_t> Conceal();

private:
    void* state_ = nullptr;
};

}  // namespace vantrel::voice
