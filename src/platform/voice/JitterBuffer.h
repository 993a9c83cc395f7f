#pragma once
// Holds one speaker's frames until they can be played in order: frames that arrive late or twice are
// dropped, a gap is filled by concealment, and play starts once a few frames are waiting.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vantrel::voice {

/// Frames by sequence number, released in order after a start-up delay.
class JitterBuffer {
public:
    /// `delayFrames` frames wait before the first is released; at most `capacity` are held.
    explicit JitterBuffer(int delayFrames = 3, int capacity = 50);

    void Push(uint16_t sequence, std::vector<uint8_t> frame);
    /// What to play next: a frame, an empty frame for a lost one (conceal it), or none while waiting.
    std::optional<std::vector<uint8_t>> Pop();
    bool Playing() const { return playing_; }
    std::size_t Held() const { return frames_.size(); }
    /// Drops everything; the next push starts a new talk.
    void Reset();

private:
    /// Sequence distance from the next frame to play, wrapping at 65,536.
    static int Ahead(uint16_t sequence, uint16_t next);
    std::map<int, std::vector<uint8_t>> frames_;  ///< keyed by distance from `next_`
    uint16_t next_ = 0;
    int delay_, capacity_;
    bool started_ = false, playing_ = false;
};

}  // namespace vantrel::voice
