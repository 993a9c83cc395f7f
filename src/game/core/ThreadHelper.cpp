/*
 * Wraps a callback and its data in a DataInvoke, appends it to one of two process-wide queues, and
 * runs a batch from each queue on the component's per-frame update. Mutexes guard the queues, but
 * the callbacks run after the queue lock has been released. TaskOnFrame is separate from that
 * path: its task vector has no lock, so tasks must be added on the thread that updates it.
 */
#include "game/core/ThreadHelper.h"

#include <cmath>

#include "base/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace vantrel {

// Failures stop here, so one throwing callback does not end the rest of its batch. Calling an
// empty std::function throws std::bad_function_call, which is logged the same way.
void DataInvoke::Invoke() const {
    try {
        switch (Type) {
            case VantrelDataInvokeType::Object:
                func(Data);
                break;
            case VantrelDataInvokeType::ObjectArray:
                func1(Data1);
                break;
            case VantrelDataInvokeType::ByteArray:
                func2(Data2);
                break;
            case VantrelDataInvokeType::Action:
                func3();
                break;
        }
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    } catch (...) {
        Log::Error("a queued callback failed");
    }
}

void SafeInvokeQueue::Add(DataInvoke item) {
    std::lock_guard guard(lock_);
    items_.push_back(std::move(item));
    // The size is republished while lock_ is still held, as after each other change of items_, so
    // Count() can do without the lock.
    count_.store(items_.size(), std::memory_order_relaxed);
}

void SafeInvokeQueue::AddToFirst(std::vector<DataInvoke> items) {
    std::lock_guard guard(lock_);
    // The old items are appended to the new ones and the result replaces the queue: C, D put
    // before A, B gives C, D, A, B.
    for (DataInvoke& old : items_) items.push_back(std::move(old));
    items_ = std::move(items);
    count_.store(items_.size(), std::memory_order_relaxed);
}

void SafeInvokeQueue::Clear() {
    std::lock_guard guard(lock_);
    items_.clear();
    count_.store(0, std::memory_order_relaxed);
}

std::vector<DataInvoke> SafeInvokeQueue::GetArray(float lastFrameSeconds) {
    std::lock_guard guard(lock_);
    const float fps = 1.0f / lastFrameSeconds;
    // A frame of 0.0625 s is 16 fps, so the budget becomes 60 / 16 * 60 = 225. A zero frame time
    // gives infinite fps and changes nothing. Each later slow frame overwrites the budget, up or
    // down.
    if (fps < 30.0f) {
        const float raised = (static_cast<float>(GoodFPS) / fps) * static_cast<float>(GoodDo);
        // A result that is not finite keeps the old budget, since casting it to an integer would
        // be undefined.
        maximumDo_ = std::isfinite(raised) ? static_cast<int32_t>(raised) : maximumDo_;
    }
    const std::size_t size = items_.size();
    const std::size_t budget = maximumDo_ > 0 ? static_cast<std::size_t>(maximumDo_) : 0;
    // With a budget of 60, a queue of 40 goes out whole, 100 gives 60 and 1,000 gives 500; the
    // half keeps a long backlog from draining only at the budget's pace.
    const std::size_t n = std::min(size, std::max(budget, size / 2));
    std::vector<DataInvoke> batch(std::make_move_iterator(items_.begin()),
                                  std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(n)));
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(n));
    count_.store(items_.size(), std::memory_order_relaxed);
    return batch;
}

void ThreadHelper::Describe(Type<ThreadHelper>& type) {
    type.Priority(-100);
}

// The function-local static is built on first use, under the language's own thread-safe
// initialization, so callbacks can be queued before the component exists.
SafeInvokeQueue& ThreadHelper::InvokeList() {
    static SafeInvokeQueue queue;
    return queue;
}

SafeInvokeQueue& ThreadHelper::InvokeListIndependent() {
    static SafeInvokeQueue queue;
    return queue;
}

// A standard exception while appending is logged and the callback is lost; the caller gets no sign
// of it.
void ThreadHelper::Queue(DataInvoke item, bool independent) {
    try {
        if (independent) {
            InvokeListIndependent().Add(std::move(item));
        } else {
            // Add takes lock_ while this is held, so code needing both must take them in this
            // order or risk a deadlock. GetArray takes lock_ alone.
            std::lock_guard guard(InvokeList().queueLock_);
            InvokeList().Add(std::move(item));
        }
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

// Type keeps its default, Action, which makes Invoke call func3.
void ThreadHelper::DoInvoke(std::function<void()> a) {
    DataInvoke item;
    item.func3 = std::move(a);
    Queue(std::move(item), false);
}

void ThreadHelper::DoInvoke(std::function<void(const std::any&)> a, std::any data) {
    DataInvoke item;
    item.func = std::move(a);
    item.Data = std::move(data);
    item.Type = VantrelDataInvokeType::Object;
    Queue(std::move(item), false);
}

void ThreadHelper::DoInvoke(std::function<void(const std::vector<std::any>&)> a, std::vector<std::any> data) {
    DataInvoke item;
    item.func1 = std::move(a);
    item.Data1 = std::move(data);
    item.Type = VantrelDataInvokeType::ObjectArray;
    Queue(std::move(item), false);
}

void ThreadHelper::DoInvoke(std::function<void(const std::vector<uint8_t>&)> a, std::vector<uint8_t> data) {
    DataInvoke item;
    item.func2 = std::move(a);
    item.Data2 = std::move(data);
    item.Type = VantrelDataInvokeType::ByteArray;
    Queue(std::move(item), false);
}

void ThreadHelper::DoInvokeIndependent(std::function<void()> a, bool Independent) {
    DataInvoke item;
    item.func3 = std::move(a);
    Queue(std::move(item), Independent);
}

void ThreadHelper::RunQueues(float lastFrameSeconds) {
    // The independent queue goes first, so a callback from it that queues normal work can still
    // see that work run in the same frame.
    for (SafeInvokeQueue* queue : {&InvokeListIndependent(), &InvokeList()}) {
        if (queue->Count() == 0) continue;
        try {
            // GetArray returns the batch by value and drops the lock, so a callback may queue more
            // work without deadlocking; what it adds to its own queue waits for a later frame.
            for (const DataInvoke& item : queue->GetArray(lastFrameSeconds)) item.Invoke();
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
        }
    }
}

void ThreadHelper::OnAwake() {
    // A second copy removes its whole object and returns before it can replace instance.
    if (instance && instance.Get() != this) {
        Runtime::Get().Destroy(Owner());
        return;
    }
    Runtime::Get().KeepAcrossScenes(Owner());
    instance = this;
}

void ThreadHelper::OnUpdate() {
    RunQueues(Time::DeltaTime());
    SessionTimePlayed += Time::DeltaTime();
}

void TaskOnFrame::Describe(Type<TaskOnFrame>& type) {
    type.Field("MinTasks", &TaskOnFrame::MinTasks);
    type.Field("MaxTasks", &TaskOnFrame::MaxTasks);
}

void TaskOnFrame::OnAwake() {
    if (instance && instance.Get() != this) {
        // Only this component is destroyed, not its owner, so other components on the object stay.
        Runtime::Get().Destroy(*this);
        return;
    }
    Runtime::Get().KeepAcrossScenes(Owner());
    instance = this;
}

void TaskOnFrame::OnUpdate() {
    if (Tasks.empty()) return;
    // With limits 1 and 10, 5 queued tasks give k = 0 and run 1, 70 run 7, and 500 run 10.
    const int32_t k = static_cast<int32_t>(Tasks.size() / 10);
    const int32_t n = k < MinTasks ? MinTasks : (k > MaxTasks ? MaxTasks : k);
    for (int32_t i = 0; i < n && !Tasks.empty(); ++i) {
        // The task is moved out and erased before it runs, because it may itself add tasks and so
        // reallocate the vector. One that it puts first runs next if this frame still has room.
        std::function<void()> task = std::move(Tasks.front());
        Tasks.erase(Tasks.begin());
        try {
            task();
        } catch (...) {
            // A failing task is dropped without a word; its users retry nothing.
        }
    }
}

}  // namespace vantrel
