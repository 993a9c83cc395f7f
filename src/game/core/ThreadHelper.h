#pragma once
// Moves callbacks from any thread onto the main thread within a per-frame budget, and spreads queued
// main-thread tasks over frames.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

enum class VantrelDataInvokeType : int32_t { Object = 0, ObjectArray = 1, ByteArray = 2, Action = 3 };

/// One queued callback with the data it is called with.
struct DataInvoke {
    std::function<void(const std::any&)> func;
    std::any Data;
    std::function<void(const std::vector<std::any>&)> func1;
    std::vector<std::any> Data1;
    std::function<void(const std::vector<uint8_t>&)> func2;
    std::vector<uint8_t> Data2;
    std::function<void()> func3;
    VantrelDataInvokeType Type = VantrelDataInvokeType::Action;

    /// Calls the one callback that Type names, inside a guard that logs its failure.
    void Invoke() const;
};

/// A locked first-in-first-out queue that hands the main thread a batch per frame.
class SafeInvokeQueue {
public:
    void Add(DataInvoke item);
    /// Puts the items in front of the queued ones, in their order.
    void AddToFirst(std::vector<DataInvoke> items);
    void Clear();
    /// Read without the lock: a producer appending now is seen this frame or the next.
    std::size_t Count() const { return count_.load(std::memory_order_relaxed); }
    /// min(size, max(budget, size / 2)) items; a frame below 30 fps raises the budget, which then stays.
    std::vector<DataInvoke> GetArray(float lastFrameSeconds);
    int32_t MaximumDo() const { return maximumDo_; }

    int32_t GoodFPS = 60;
    int32_t GoodDo = 60;

private:
    friend class ThreadHelper;
    mutable std::mutex lock_;
    std::mutex queueLock_;  // taken before lock_ by the normal queue's producers
    std::vector<DataInvoke> items_;
    std::atomic<std::size_t> count_{0};
    int32_t maximumDo_ = 60;
};

/// The main-thread dispatcher; it also counts the time played in this process.
class ThreadHelper : public Component {
public:
    static void Describe(Type<ThreadHelper>& type);

    static void DoInvoke(std::function<void()> a);
    static void DoInvoke(std::function<void(const std::any&)> a, std::any data);
    static void DoInvoke(std::function<void(const std::vector<std::any>&)> a, std::vector<std::any> data);
    static void DoInvoke(std::function<void(const std::vector<uint8_t>&)> a, std::vector<uint8_t> data);
    static void DoInvokeIndependent(std::function<void()> a, bool Independent);

    static float GetTotalTimePlayed() { return SessionTimePlayed + PreviousTimePlayed; }
    static void SetTotalTimePlayed(float seconds) { PreviousTimePlayed = seconds; }
    /// Whole seconds, truncated toward zero.
    static int64_t GetTotalTimePlayedTimeSpan() { return static_cast<int64_t>(GetTotalTimePlayed()); }

    static SafeInvokeQueue& InvokeList();
    static SafeInvokeQueue& InvokeListIndependent();
    static inline float PreviousTimePlayed = 0;
    static inline float SessionTimePlayed = 0;
    static inline Ref<ThreadHelper> instance;

    /// Runs one frame's batches; the per-frame hook calls it.
    static void RunQueues(float lastFrameSeconds);

private:
    static void Queue(DataInvoke item, bool independent);
    void OnAwake() override;
    void OnUpdate() override;
};

/// A main-thread queue of actions that runs clamp(count / 10, MinTasks, MaxTasks) of them per frame.
class TaskOnFrame : public Component {
public:
    static void Describe(Type<TaskOnFrame>& type);
    void AddTask(std::function<void()> a) { Tasks.push_back(std::move(a)); }
    void AddTaskFirst(std::function<void()> a) { Tasks.insert(Tasks.begin(), std::move(a)); }
    std::size_t Count() const { return Tasks.size(); }

    int32_t MinTasks = 1;
    int32_t MaxTasks = 10;
    static inline Ref<TaskOnFrame> instance;

private:
    void OnAwake() override;
    void OnUpdate() override;
    std::vector<std::function<void()>> Tasks;
};

}  // namespace vantrel
