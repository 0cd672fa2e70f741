#include "bench/BenchUtil.h"
#include "platform/engine/Math.h"

// A transform's world matrix is rebuilt from TRS whenever a parent moves; a
// thousand of them should stay a small share of a frame.
static void BM_TrsMatrix(benchmark::State& state) {
  engine::Vector3 t{1, 2, 3}, s{1, 1, 1};
  float angle = 0;
  for (auto _ : state) {
    angle += 1.0f;
    engine::Matrix4x4 m = engine::Matrix4x4::TRS(t, engine::Quaternion::Euler(0, 0, angle), s);
    benchmark::DoNotOptimize(m);
  }
  bench::ReportFrameRatio(state, 1000);
}
BENCHMARK(BM_TrsMatrix);

BENCHMARK_MAIN();
