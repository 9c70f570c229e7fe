#pragma once

// The work a benchmark's timed body does, counted where it does not swing
// with the machine's state: the instructions it retires, by the kernel's
// counter where the machine has one. Under callgrind the same spans are the
// only ones collected (run with --collect-atstart=no), so that callgrind
// counts the instructions of the timed bodies alone;
// bench/work_figures.sh does that and prints the ratios.

#include <cstdint>

#include <benchmark/benchmark.h>

#if defined(__linux__)
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(__has_include)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QV_BENCH_CALLGRIND 1
#endif
#endif

namespace qv::bench {

class WorkCounter {
 public:
  WorkCounter() {
#if defined(__linux__)
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
#endif
  }
  ~WorkCounter() {
#if defined(__linux__)
    if (fd_ >= 0) close(fd_);
#endif
  }
  WorkCounter(const WorkCounter&) = delete;
  WorkCounter& operator=(const WorkCounter&) = delete;

  /// Begins a counted span (one timed body).
  void Start() {
#if defined(QV_BENCH_CALLGRIND)
    CALLGRIND_TOGGLE_COLLECT;
#endif
#if defined(__linux__)
    if (fd_ >= 0) ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
#endif
  }
  /// Ends it.
  void Stop() {
#if defined(__linux__)
    if (fd_ >= 0) ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
#endif
#if defined(QV_BENCH_CALLGRIND)
    CALLGRIND_TOGGLE_COLLECT;
#endif
  }

  /// Reports the instructions per span as the counter "instructions" (none
  /// where the kernel counts none: callgrind counts them then).
  void Report(benchmark::State& state) const {
#if defined(__linux__)
    std::uint64_t count = 0;
    if (fd_ >= 0 && read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count) && count > 0)
      state.counters["instructions"] =
          benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
#else
    (void)state;
#endif
  }

 private:
  int fd_ = -1;
};

}  // namespace qv::bench
