#pragma once
// Shared reporting for benchmarks: every figure that has a frame-budget target
// is printed as a ratio to the 16.7 ms budget of a 60 fps frame.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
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
  state.counters["frame_ratio"] =
      benchmark::Counter(kFrameBudgetSeconds / perFrame, benchmark::Counter::kIsIterationInvariant |
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Copies between two frame-sized buffers laid out the same way in every run: both start
/// on a cache line, and the destination sits half a page after a page boundary so that its
/// stores never alias the source's loads. Timed between a benchmark's frames, each copy sees
/// the machine as the frame beside it did, so that a slow moment slows both.
class MemcpyProbe {
 public:
  explicit MemcpyProbe(size_t size) : size_(size), storage_(2 * size + 3 * kPage) {
    auto base = reinterpret_cast<std::uintptr_t>(storage_.data());
    from_ = reinterpret_cast<char*>((base + kPage - 1) / kPage * kPage);
    to_ = from_ + (size + kPage - 1) / kPage * kPage + kPage / 2;
    std::memset(from_, 1, size);
    std::memset(to_, 0, size);
    SecondsPerByte(1);
  }
  /// The fastest of `copies` copies made now: the first after other work finds the buffers
  /// out of the nearer caches, and the bound is what the memory gives at its best.
  double SecondsPerByte(int copies) {
    double best = 1e9;
    for (int n = 0; n < copies; ++n) {
      const auto start = std::chrono::steady_clock::now();
      std::memcpy(to_, from_, size_);
      benchmark::DoNotOptimize(to_);
      benchmark::ClobberMemory();
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best / static_cast<double>(size_);
  }

 private:
  static constexpr size_t kPage = 4096;
  size_t size_;
  std::vector<char> storage_;
  char* from_ = nullptr;
  char* to_ = nullptr;
};

/// The middle value of `samples` (reordered).
inline double Median(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

}  // namespace bench
