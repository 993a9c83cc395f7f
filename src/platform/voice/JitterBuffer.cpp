#include "platform/voice/JitterBuffer.h"

namespace vantrel::voice {

JitterBuffer::JitterBuffer(int delayFrames, int capacity) : delay_(delayFrames), capacity_(capacity) {}

int JitterBuffer::Ahead(uint16_t sequence, uint16_t next) {
    return int16_t(uint16_t(sequence - next));
}

void JitterBuffer::Push(uint16_t sequence, std::vector<uint8_t> frame) {
    if (!started_ || (!playing_ && frames_.empty())) {
        // A new talk, or the first frame after a pause: play from it.
        started_ = true;
        next_ = sequence;
    }
    const int ahead = Ahead(sequence, next_);
    if (ahead < 0) return;  // late: its moment has passed
    if (ahead >= capacity_) {
        // Far ahead: the speaker started a new talk or we fell far behind; start again from it.
        frames_.clear();
        next_ = sequence;
        playing_ = false;
        frames_[0] = std::move(frame);
        return;
    }
    frames_.emplace(ahead, std::move(frame));  // a repeat keeps the first copy
}

std::optional<std::vector<uint8_t>> JitterBuffer::Pop() {
    if (!playing_) {
        if (frames_.empty() || frames_.rbegin()->first + 1 < delay_) return std::nullopt;
        playing_ = true;
    }
    if (frames_.empty()) {
        // Nothing left: the talk ended or stalled; wait for a fresh start-up delay.
        playing_ = false;
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    auto first = frames_.find(0);
    if (first != frames_.end()) out = std::move(first->second);
    std::map<int, std::vector<uint8_t>> shifted;
    for (auto& [k, v] : frames_)
        if (k > 0) shifted.emplace(k - 1, std::move(v));
    frames_ = std::move(shifted);
    ++next_;
    return out;
}

void JitterBuffer::Reset() {
    frames_.clear();
    started_ = playing_ = false;
}

}  // namespace vantrel::voice
