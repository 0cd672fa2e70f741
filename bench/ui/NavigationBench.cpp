// Pushing a 30-widget panel from its template onto a stack of 10 panels and
// popping it again, with the frame that destroys it, not drawn.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchUtil.h"
#include "bench/ui/UIBench.h"
#include "platform/engine/Templates.h"
#include "platform/render/Display.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIPanel.h"
#include "ui/navigation/NavigationTemplates.h"
#include "ui/navigation/PanelTemplates.h"
#include "ui/navigation/UINavigationController.h"
#include "ui/navigation/UIPanelController.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kStack = 10;
constexpr int kWidgetsPerKind = 10;  // sprites, labels and buttons: 30 widgets

// Builds the panel that is pushed in every timed pass. The fade is left disabled, and the
// controller is added last, when Body and its tween already exist.
void BuildWidePanel(GameObject& go) {
  go.AddComponent<UIPanel>();
  GameObject* body = Make::Child(&go, "Body");
  auto* fade = body->AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.2f;
  fade->SetEnabled(false);
  for (int i = 0; i < kWidgetsPerKind; ++i) {
    // Ten lines of one icon, label and button each, 60 units apart, from y = 300 down to -240.
    const float y = 300 - i * 60.0f;
    Make::At(Make::Sprite(body, "Icon" + std::to_string(i), "Star", {48, 48}), -200, y);
    Make::At(Make::Label(body, "Name" + std::to_string(i), "Item " + std::to_string(i), 28), 0, y);
    Make::At(Make::Button(body, "Buy" + std::to_string(i), "Button_Green", {120, 50}, nullptr), 200, y);
  }
  go.AddComponent<Korvi::UIPanelController>();
}

void BM_PushAndPopPanel(benchmark::State& state) {
  uibench::Scene scene;
  RenderPipeline::SetEnabled(false);
  Korvi::NavigationTemplates::Register();
  Templates::Register("Bench/Wide", BuildWidePanel);
  Templates::Register("Bench/Small", [](GameObject& go) {
    go.AddComponent<UIPanel>();
    go.AddComponent<Korvi::UIPanelController>();
  });
  auto& templates = Korvi::PanelTemplates::instance().templates;
  // The assignment replaces the whole table, so PushPanel finds just these two names, each mapped
  // to a template path registered above.
  templates = {{"Wide", "Bench/Wide"}, {"Small", "Bench/Small"}};

  GameObject* rootPanel = scene.Child("RootPanel", scene.root);
  rootPanel->AddComponent<UIPanel>();
  rootPanel->AddComponent<Korvi::UIPanelController>();
  auto* nav = scene.root->AddComponent<Korvi::UINavigationController>();
  // Starting at 1 pushes nine small panels; RootPanel takes the remaining place of the ten.
  for (int i = 1; i < kStack; ++i) nav->PushPanel("Small");
  // These untimed frames let the nine pushes settle before allocations are counted.
  for (int i = 0; i < 10; ++i) scene.Step();

  bench::AllocationCount allocations;
  long long pushes = 0;
  // Each pass pops what it pushed, so the depth does not grow with the number of iterations. Step
  // stays inside the timing: without it the popped panels would pile up and their destruction
  // would go unmeasured.
  for (auto _ : state) {
    nav->PushPanel("Wide");
    nav->PopPanel();
    scene.Step();
    ++pushes;
  }
  allocations.Report(state, "allocs_per_push", pushes);
  // Read after the loop, so a push without its matching pop would show here as a changed depth.
  state.counters["stack"] = benchmark::Counter(static_cast<double>(nav->panels.size()));
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_PushAndPopPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
