#pragma once
// Shared reporting for benchmarks: every figure that has a frame-budget target
// is printed as a ratio to the 16.7 ms budget of a 60 fps frame.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace bench {

inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

/// This thread's processor time so far: on a busy machine it tells the work apart from the
/// time the thread waited for a processor.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Adds a "frame_ratio" counter: the share of one frame that `perFrame`
/// iterations of this benchmark take (0.01 = 1% of the budget).
inline void ReportFrameRatio(benchmark::State& state, double perFrame = 1.0) {
  state.counters["frame_ratio"] = benchmark::Counter(
      kFrameBudgetSeconds / perFrame,
      benchmark::Counter::kIsIterationInvariant | benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// The fastest time memcpy takes per byte between two buffers of `size` bytes on this
/// machine now: the memory bandwidth that a figure of the same run is compared with.
inline double MemcpySecondsPerByte(size_t size) {
  std::vector<char> from(size, 1), to(size, 0);
  double best = 1e9;
  for (int round = 0; round < 40; ++round) {
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), size);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best / static_cast<double>(size);
}

}  // namespace bench
