#pragma once
// Capture from the default microphone, for voice chat. With no microphone nothing records and the
// game runs on.
#include <cstdint>
#include <vector>

namespace vantrel {

/// Mono 16-bit capture at a chosen rate, read in whatever amounts have arrived.
class Microphone {
public:
    Microphone() = default;
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    /// False when there is no microphone or it will not open.
    bool Start(int frequency = 16000);
    void Stop();
    bool IsRecording() const { return device_ != nullptr; }
    int Frequency() const { return frequency_; }
    /// Appends the samples captured since the last read.
    void Read(std::vector<int16_t>& out);

private:
    void* device_ = nullptr;
    int frequency_ = 0;
};

}  // namespace vantrel
