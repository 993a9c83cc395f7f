#pragma once
// A background thread that runs a fixed list of actions in order, a set number of passes per second.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vantrel {

/// The pacing of a ThreadHandler, apart from the thread: each pass sleeps the rest of its one-second
/// window spread over the passes still due, less the average work of the earlier passes. Times are in
/// 100-nanosecond ticks.
class ThreadPacing {
public:
    static constexpr int64_t SecondTime = 10'000'000;
    explicit ThreadPacing(int64_t tickRate) : tickRate_(tickRate) {}
    /// Before a pass: opens a new window when due.
    void BeginPass();
    /// After a pass of `elapsed` ticks: the sleep to take, in ticks (0 when none).
    int64_t EndPass(int64_t elapsed);
    int64_t TPS() const { return tps_; }
    int64_t AverageTickTime() const { return averageTick_; }
    int64_t AverageSleepTime() const { return averageSleep_; }
    int64_t PassIndex() const { return index_; }

private:
    int64_t tickRate_;
    int64_t index_ = 1, window_ = 0, sleep_ = 0, work_ = 0;
    int64_t next_ = 0, base_ = 0;
    int64_t tps_ = 0, averageTick_ = 0, averageSleep_ = 0;
};

/// The network thread's runner. An action that throws ends only that action.
class ThreadHandler {
public:
    ThreadHandler(std::string name, std::vector<std::function<void()>> actions, int64_t tickRate);
    ~ThreadHandler();
    ThreadHandler(const ThreadHandler&) = delete;
    ThreadHandler& operator=(const ThreadHandler&) = delete;

    /// Ends the loop after its current pass; from another thread it also waits for the thread to end.
    void Stop();
    bool IsWorking() const { return working_; }
    const std::string& Name() const { return name_; }
    int64_t TPS() const { return tps_; }

private:
    void Loop();

    std::string name_;
    std::vector<std::function<void()>> actions_;
    int64_t tickRate_;
    std::atomic<bool> working_{true};
    std::atomic<int64_t> tps_{0};
    std::thread thread_;
};

}  // namespace vantrel
