// One frame of a fling through the rank popup's 100 rows: the recycling
// list moves rows across the view and each moved row rebinds its labels
// (rank, name, score, reward); recycled and laid out but not drawn. Target:
// a frame ratio under 0.25 of the 16.7 ms budget.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/ui/UIBench.h"
#include "game/screens/title/PanelRank.h"
#include "platform/render/Display.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIToolkit.h"

namespace {

constexpr int kRows = 100;

struct RankScene {
  uibench::Scene scene;
  PanelRank* rank = nullptr;

  RankScene() {
    rank = PanelRank::Create(scene.root->transform());
    rank->Init(Korvi::PopupType::vask_Rank);
    rank->gameObject()->SetActive(true);
    GameService::Json top = GameService::Json::array();
    for (int i = 1; i <= kRows; ++i) {
      GameService::Json row{{"r", i}, {"s", 10000 - i * 7}, {"n", "Player " + std::to_string(i)}, {"c", "KR"},
                            {"l", i % 30}, {"m", i == 42 ? 1 : 0}};
      if (i <= 10) row["w"] = GameService::Json{{"rt", 10200}, {"ra", 11 - i}, {"ri", 0}};
      top.push_back(row);
    }
    GameService::Json body{{"total", kRows}, {"rankTop100", top}, {"me", top[41]}};
    rank->ReadReply(body);
    rank->FlowStart_LazyInit();
  }
  engine::ui::UIScrollView* view() const { return rank->scrollView->scrollView.get(); }
  float Moved() const {
    return view()->transform()->localPosition().y - rank->scrollView->originScrollViewLocalPos.y;
  }
};

void BM_RankFlingFrame(benchmark::State& state) {
  RankScene rs;
  engine::RenderPipeline::SetEnabled(false);  // recycling, binding and layout only
  const float end = kRows * RankItem::kHeight - 640;
  float direction = 1;
  auto frame = [&] {
    if (rs.Moved() > end - 500) direction = -1;
    if (rs.Moved() < 500) direction = 1;
    // A new flick whenever the last one has slowed down.
    if (std::abs(rs.view()->currentMomentum().y) < 800) rs.view()->Scroll(-6 * direction);
    rs.scene.Step();
  };
  for (int i = 0; i < 300; ++i) frame();  // start-up, then every row has been rebound
  long long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["rows_moved"] = benchmark::Counter(std::abs(rs.Moved()) / RankItem::kHeight);
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_RankFlingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
