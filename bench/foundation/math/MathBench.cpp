// The table-driven sine curves against the library sine, and per-frame costs
// of the helpers a frame may call many times.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/BenchUtil.h"
#include "foundation/math/EasingUtil.h"
#include "foundation/math/LAPSolver.h"
#include "foundation/math/SinLookup.h"

namespace {

std::vector<float> Angles() {
  // A fixed seed gives both sine benchmarks the same angles on each run, in degrees and almost two
  // turns either way.
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> d(-700, 700);
  std::vector<float> a(1024);
  for (auto& x : a) x = d(gen);
  return a;
}

void BM_SinLookup(benchmark::State& state) {
  auto a = Angles();
  // Called once ahead of the loop, so any work done only on a first call is not timed.
  Korvi::SinLookup::SIN90();
  size_t i = 0;
  // The mask wraps the index because the list holds 1024 angles, a power of two: 1024 & 1023 is 0
  // again.
  for (auto _ : state) benchmark::DoNotOptimize(Korvi::SinLookup::Sin(a[i++ & 1023]));
}
BENCHMARK(BM_SinLookup);

void BM_StdSinDegrees(benchmark::State& state) {
  auto a = Angles();
  size_t i = 0;
  // The factor is pi / 180, since the library sine takes radians; the conversion is part of the
  // timed cost.
  for (auto _ : state) benchmark::DoNotOptimize(std::sin(a[i++ & 1023] * 0.017453292f));
}
BENCHMARK(BM_StdSinDegrees);

// A scroll list scaling 100 items with QuadIn and springing 100 values, once a frame.
void BM_FrameOfEasing(benchmark::State& state) {
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < 100; i++) sum += Korvi::EasingUtil::QuadIn(static_cast<float>(i), 1, 0.3f, 100);
    for (int i = 0; i < 100; i++) sum += Korvi::EasingUtil::SpringLerp(0, 1, 100, 0.016f);
    // Keeping the one sum alive keeps the 200 results that feed it from being dropped as unused.
    benchmark::DoNotOptimize(sum);
  }
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_FrameOfEasing);

void BM_LAPSolve(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::mt19937 gen(3);
  std::uniform_real_distribution<float> d(0, 100);
  // A square matrix of random costs from 0 to 100, filled before timing: 256 entries for size 16
  // and 4096 for 64.
  std::vector<std::vector<float>> m(n, std::vector<float>(n));
  for (auto& row : m)
    for (auto& x : row) x = d(gen);
  std::vector<int> sol;
  for (auto _ : state) benchmark::DoNotOptimize(Korvi::LAPSolver::Solve(m, sol));
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_LAPSolve)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
