#pragma once
#include <atomic>
#include <cstddef>

namespace vantrel::bench {
/// Every allocation the program makes, counted by the replaced global operator new.
extern std::atomic<std::size_t> allocations;
}  // namespace vantrel::bench
