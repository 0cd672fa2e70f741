#pragma once
// Heap allocations counted for the benchmarks that report them ("allocs_per_call",
// "allocs_per_frame"). A benchmark that links `bench_counting_allocator` gets a
// replaced global operator new that counts every allocation of the whole program.

#include <benchmark/benchmark.h>

#include <algorithm>

namespace bench {

/// Allocations made so far through the global operator new, by every thread.
long long Allocations();

/// The allocations made since it was made (or restarted), reported per unit of work.
class AllocationCount {
 public:
  AllocationCount() : before_(Allocations()) {}
  void Restart() { before_ = Allocations(); }
  /// Sets the counter `name` to the allocations per unit; no units read as one.
  void Report(benchmark::State& state, const char* name, long long units) const {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(Allocations() - before_) / static_cast<double>(std::max(1LL, units)));
  }

 private:
  long long before_;
};

}  // namespace bench
