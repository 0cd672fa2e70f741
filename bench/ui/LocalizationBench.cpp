// A language switch of a screen of 200 keyed labels: the switch itself
// (every label re-resolves its text, the reference fonts are re-pointed),
// and the frame that then draws them in the new font.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/ui/UIBench.h"
#include "platform/render/Display.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "ui/localization/LanguageSettings.h"
#include "ui/localization/UILocalize2.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kLabels = 200;
const char* const kCycle[] = {"ja", "th", "en"};

std::string Table() {
  std::string csv = "key,en,ja,th\n";
  for (int i = 0; i < kLabels; ++i) {
    std::string n = std::to_string(i);
    csv += "@bench.label." + n + ",Item " + n + " of the list,リストの項目 " + n + ",รายการที่ " + n + "\n";
  }
  return csv;
}

struct KeyedScreen {
  uibench::Scene scene;
  int next = 0;

  KeyedScreen() {
    Localization::LoadCsv(Table());
    Korvi::LanguageSettings::instance().Apply("en");
    GameObject* panelGo = scene.Child("Screen", scene.root);
    panelGo->AddComponent<UIPanel>();
    for (int i = 0; i < kLabels; ++i) {
      GameObject* go = scene.Child("lbl" + std::to_string(i), panelGo);
      go->SetActive(false);
      go->transform()->SetLocalPosition({(i % 4) * 170.0f - 255, 620.0f - (i / 4) * 25.0f, 0});
      go->AddComponent<UILabel>()->SetFontSize(18);
      go->AddComponent<Korvi::UILocalize2>()->key = "@bench.label." + std::to_string(i);
      go->SetActive(true);
    }
    scene.Step();
  }
  void Switch() { Korvi::LanguageSettings::instance().Apply(kCycle[next++ % 3]); }
};

void BM_SwitchLanguageOf200Labels(benchmark::State& state) {
  KeyedScreen screen;
  RenderPipeline::SetEnabled(false);
  for (auto _ : state) screen.Switch();
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_SwitchLanguageOf200Labels)->Unit(benchmark::kMicrosecond);

// The switch and the frame that redraws the labels. The first redraw in each
// language lays out and rasterises every text; later ones find them drawn.
// `first_redraw_frame_ratio` is the slowest first redraw, `first_redraw_cpu_ratio`
// the processor time of the heaviest one, which a busy machine does not inflate.
void BM_SwitchLanguageAndRedraw(benchmark::State& state) {
  KeyedScreen screen;
  double first = 0, firstCpu = 0;
  for (int i = 0; i < 3; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = bench::ThreadCpuSeconds();
    screen.Switch();
    screen.scene.Step();
    first = std::max(first, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    firstCpu = std::max(firstCpu, bench::ThreadCpuSeconds() - cpu0);
  }
  for (auto _ : state) {
    screen.Switch();
    screen.scene.Step();
  }
  state.counters["first_redraw_frame_ratio"] = benchmark::Counter(first / bench::kFrameBudgetSeconds);
  state.counters["first_redraw_cpu_ratio"] = benchmark::Counter(firstCpu / bench::kFrameBudgetSeconds);
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_SwitchLanguageAndRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
