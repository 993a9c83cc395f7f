// A frame with many objects that have no per-frame hook must cost about what a frame with few does,
// and allocate nothing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Runtime.h"

namespace vantrel::bench {
namespace {

class Idle final : public Component {
public:
    static void Describe(Type<Idle>&) {}
};

void IdleObjects(benchmark::State& state) {
    Runtime& runtime = Runtime::Get();
    runtime.Reset();
    for (int64_t i = 0; i < state.range(0); ++i) SceneObject::Create("Idle").AddComponent<Idle>();
    runtime.Frame(1.0 / 60);  // starts, and the first visit that finds no hooks
    runtime.Frame(1.0 / 60);
    const std::size_t before = allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        runtime.Frame(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    runtime.Reset();
}
BENCHMARK(IdleObjects)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel::bench
