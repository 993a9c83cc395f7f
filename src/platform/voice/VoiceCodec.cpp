/*
 * Keeps an Opus encoder or decoder state behind an untyped pointer, so the header needs no Opus
 * types. If creation fails the pointer stays null, and the calls then give an empty packet or a
 * silent frame instead of an error. The states carry over from frame to frame, so each stream
 * needs its own object and must pass its frames in order.
 */
#include "platform/voice/VoiceCodec.h"

#include <opus.h>

namespace vantrel::voice {

VoiceEncoder::VoiceEncoder() {
    int error = 0;
    OpusEncoder* enc = opus_encoder_create(SampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK) return;
    // 24,000 bits per second is about 24000 / 50 / 8 = 60 bytes per 20 ms frame, well below
    // MaxEncodedFrame.
    opus_encoder_ctl(enc, OPUS_SET_BITRATE(24000));
    state_ = enc;
}

VoiceEncoder::~VoiceEncoder() {
    if (state_) opus_encoder_destroy(static_cast<OpusEncoder*>(state_));
}

std::vector<uint8_t> VoiceEncoder::Encode(std::span<const int16_t> frame) {
    if (!state_ || frame.size() != std::size_t(FrameSamples)) return {};
    std::vector<uint8_t> out(MaxEncodedFrame);
    const opus_int32 n = opus_encode(static_cast<OpusEncoder*>(state_), frame.data(), FrameSamples,
                                     out.data(), MaxEncodedFrame);
    if (n < 0) return {};
    out.resize(std::size_t(n));
    return out;
}

VoiceDecoder::VoiceDecoder() {
    int error = 0;
    OpusDecoder* dec = opus_decoder_create(SampleRate, 1, &error);
    if (error == OPUS_OK) state_ = dec;
}

VoiceDecoder::~VoiceDecoder() {
    if (state_) opus_decoder_destroy(static_cast<OpusDecoder*>(state_));
}

std::vector<int16_t> VoiceDecoder::Decode(std::span<const uint8_t> packet) {
    std::vector<int16_t> out(FrameSamples, 0);
    if (!state_ || packet.empty()) return out;
    const int n = opus_decode(static_cast<OpusDecoder*>(state_), packet.data(), opus_int32(packet.size()),
                              out.data(), FrameSamples, 0);
    if (n < 0) std::fill(out.begin(), out.end(), int16_t(0));
    return out;
}

std::vector<int16_t> VoiceDecoder::Conceal() {
    std::vector<int16_t> out(FrameSamples, 0);
    if (!state_) return out;
    // A null packet of length 0 makes Opus extrapolate from the frames decoded before, and this
    // also moves the decoder's state on by one frame.
    if (opus_decode(static_cast<OpusDecoder*>(state_), nullptr, 0, out.data(), FrameSamples, 0) < 0)
        std::fill(out.begin(), out.end(), int16_t(0));
    return out;
}

}  // namespace vantrel::voice
