#pragma once

// Counts the allocations a benchmark's timed bodies make: every call of the
// global operator new (texts, rows, lists; not the XML library's own pages,
// which it takes from malloc). Include this header in one source file of a
// benchmark program only: it replaces the program's operator new and
// operator delete with ones that count and then use malloc and free, as the
// library's own do.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

namespace qv::bench {

inline std::atomic<std::uint64_t> allocationsMade{0};

class AllocationCounter {
 public:
  /// Begins a counted span (one timed body).
  void Start() { startedAt_ = allocationsMade.load(std::memory_order_relaxed); }
  /// Ends it.
  void Stop() { counted_ += allocationsMade.load(std::memory_order_relaxed) - startedAt_; }
  /// Reports the allocations per span as the counter "allocations".
  void Report(benchmark::State& state) const {
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(counted_), benchmark::Counter::kAvgIterations);
  }

 private:
  std::uint64_t startedAt_ = 0;
  std::uint64_t counted_ = 0;
};

}  // namespace qv::bench

namespace qv::bench::detail {
// Out of line, so that the compiler does not pair a row's operator new with
// a bare free where both are inlined into one function.
[[gnu::noinline]] inline void* Allocate(std::size_t size) {
  allocationsMade.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] inline void Release(void* memory) noexcept { std::free(memory); }
}  // namespace qv::bench::detail

void* operator new(std::size_t size) { return qv::bench::detail::Allocate(size); }
void operator delete(void* memory) noexcept { qv::bench::detail::Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { qv::bench::detail::Release(memory); }
