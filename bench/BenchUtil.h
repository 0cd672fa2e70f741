#pragma once
// Shared reporting for benchmarks: every figure that has a frame-budget target
// is printed as a ratio to the 16.7 ms budget of a 60 fps frame.

#include <benchmark/benchmark.h>

namespace bench {

inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

/// Adds a "frame_ratio" counter: the share of one frame that `perFrame`
/// iterations of this benchmark take (0.01 = 1% of the budget).
inline void ReportFrameRatio(benchmark::State& state, double perFrame = 1.0) {
  state.counters["frame_ratio"] = benchmark::Counter(
      kFrameBudgetSeconds / perFrame,
      benchmark::Counter::kIsIterationInvariant | benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench
