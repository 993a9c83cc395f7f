/*
 * Runs a list of actions on one thread and spaces the passes over one-second windows. Loop puts
 * each pass between BeginPass and EndPass, which share the window's counters, and then sleeps for
 * what EndPass returned. Stop clears working_, which Loop reads between passes, and joins the
 * thread.
 */
#include "game/network/ThreadHandler.h"

#include <pthread.h>

#include <chrono>

#include "base/Clock.h"
#include "game/network/VDebug.h"

namespace vantrel {

void ThreadPacing::BeginPass() {
    next_ = index_ + 1;
    if (window_ > SecondTime || next_ >= tickRate_) {
        tps_ = next_;
        index_ = 1;
        window_ = 0;
        sleep_ = 0;
        base_ = 0;
    } else {
        index_ = next_;
        base_ = work_;
    }
}

int64_t ThreadPacing::EndPass(int64_t elapsed) {
    window_ += elapsed;
    int64_t plan = 0;
    if (window_ < SecondTime) {
        const int64_t left = tickRate_ - index_;
        // At rate 30 the first pass has index 2; after 10,000 ticks of work it plans (10,000,000 -
        // 10,000) / 28 = 356,785 ticks. At rate 1 no pass is left, and the test avoids a division
        // by zero.
        plan = left == 0 ? 0 : (SecondTime - window_) / left;
    }
    // work_ still excludes this pass, and next_ counts on from the old window even when index_ has
    // just restarted at 1. BeginPass must have run, or next_ is 0.
    plan -= work_ / next_;
    work_ = base_ + elapsed;
    averageTick_ = work_ / index_;
    averageSleep_ = sleep_ / index_;
    if (plan < 1) return 0;
    sleep_ += plan;
    window_ += plan;
    return plan;
}

ThreadHandler::ThreadHandler(std::string name, std::vector<std::function<void()>> actions, int64_t tickRate)
    : name_(std::move(name)), actions_(std::move(actions)), tickRate_(tickRate) {
    // Started in the body, when the members that Loop reads are set.
    thread_ = std::thread([this] { Loop(); });
    // Linux allows 15 characters and the terminator.
    pthread_setname_np(thread_.native_handle(), name_.substr(0, 15).c_str());
}

ThreadHandler::~ThreadHandler() {
    Stop();
}

void ThreadHandler::Stop() {
    working_ = false;
    // A thread that joined itself would deadlock. When an action calls Stop, a later call from
    // another thread does the join.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void ThreadHandler::Loop() {
    ThreadPacing pacing(tickRate_);
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    while (working_) {
        pacing.BeginPass();
        const auto start = std::chrono::steady_clock::now();
        try {
            for (const auto& action : actions_) {
                if (!action) continue;
                try {
                    action();
                } catch (...) {
                    // An action's failure ends that action only; the actions log what they need.
                }
            }
        } catch (const std::exception& e) {
            // The pass itself failed: the rest of it is skipped, the pacing still runs.
            VDebug::LogError("Thread error " + name_ + "\n" + e.what());
        }
        const int64_t elapsed =
            std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - start).count();
        tps_ = pacing.TPS();
        const int64_t sleep = pacing.EndPass(elapsed);
        // The pace follows the game clock's speed, so a sped-up test also speeds up the network.
        const double speed = Clock::Speed() > 0 ? Clock::Speed() : 1.0;
        // Below 10'000 ticks, one millisecond, the loop goes straight on; 356,785 ticks at speed 2
        // sleep 17 ms.
        if (sleep >= 10'000 && working_)
            std::this_thread::sleep_for(
                std::chrono::milliseconds(static_cast<int64_t>(sleep / 10'000 / speed)));
    }
}

}  // namespace vantrel
