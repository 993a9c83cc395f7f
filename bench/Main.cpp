/*
 * Replaces the global allocation operators with malloc and free, adds one to a shared counter for
 * each call of the replaced new, and starts the benchmark runner.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "AllocationCounter.h"

namespace vantrel::bench {
std::atomic<std::size_t> allocations{0};
}

void* operator new(std::size_t size) {
    vantrel::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a request for zero bytes with null, which would read here as out of
    // memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
