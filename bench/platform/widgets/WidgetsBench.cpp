// Frame costs of the software-rendered UI: a full screen of sprites and
// labels, unchanged labels, and a long recycled list being scrolled.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/CountingAllocator.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Display.h"
#include "platform/render/Font.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIToolkit.h"
#include "platform/widgets/UIWrapContent.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kLayer = 5;
constexpr int kSpriteSize = 96;

struct Scene {
  FakeClock clock;
  std::string dir;
  GameObject* root = nullptr;
  UIPanel* panel = nullptr;

  Scene() {
    dir = (std::filesystem::temp_directory_path() / ("cushion-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    EngineOptions o;
    o.clock = &clock;
    o.dataPath = dir;
    o.logToFile = false;
    Engine::Start(o);
    UIToolkit::Install(true);
    root = UIRoot::CreateWithCamera(kLayer);
    panel = Add<UIPanel>("panel", root);
  }
  ~Scene() {
    Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  template <class T>
  T* Add(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->SetLayer(kLayer);
    return go->AddComponent<T>();
  }
  void Step() {
    clock.Advance(1.0 / 60.0);
    Engine::Step();
  }
};

std::shared_ptr<SpriteAtlas> Atlas() {
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name = "Bench";
  atlas->texture = std::make_shared<Texture2D>(64, 64);
  // Like real UI art: an opaque rounded panel with a soft, anti-aliased rim and clear corners.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = std::max(0.0f, std::abs(x - 31.5f) - 20), dy = std::max(0.0f, std::abs(y - 31.5f) - 20);
      float edge = 12 - std::sqrt(dx * dx + dy * dy);  // distance inside the rim
      auto alpha = static_cast<std::uint8_t>(std::clamp(edge, 0.0f, 1.0f) * 255);
      atlas->texture->SetPixel32(
          x, y, Color32(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128, alpha));
    }
  atlas->AddSprite(Sprite{"tile", nullptr, Rect(0, 0, 64, 64), Vector4(12, 12, 12, 12), {32, 32}});
  return atlas;
}

// 200 sprites of 96 x 96 (about three screens of overdraw) and 50 labels, redrawn each frame.
void BM_ScreenOf200SpritesAnd50Labels(benchmark::State& state) {
  Scene scene;
  auto atlas = Atlas();
  for (int i = 0; i < 200; ++i) {
    auto* s = scene.Add<UISprite>("s", scene.panel->gameObject());
    s->SetAtlas(atlas);
    s->SetSpriteName("tile");
    s->type = i % 2 ? SpriteType::Sliced : SpriteType::Simple;
    s->SetDimensions(kSpriteSize, kSpriteSize);
    s->SetDepth(i);
    s->transform()->SetLocalPosition({-320.0f + (i % 8) * 90, -600.0f + (i / 8) * 48, 0});
  }
  for (int i = 0; i < 50; ++i) {
    auto* l = scene.Add<UILabel>("l", scene.panel->gameObject());
    l->SetText("Stage " + std::to_string(i + 1) + " - 12,345");
    l->SetDimensions(220, 32);
    l->SetFontSize(24);
    l->SetDepth(300 + i);
    l->transform()->SetLocalPosition({-240.0f + (i % 3) * 240, -600.0f + (i / 3) * 72, 0});
  }
  scene.Step();  // lays out and rasterises the labels once
  // The least memory traffic such a frame needs: the clear writes every screen pixel once, and
  // each sprite pixel is read and written once (its texels stay in cache). Copies of a
  // frame-sized buffer after every few frames turn that into the time no rasteriser could beat
  // at that moment; the ratio is the median, over those stretches of frames, of their median
  // frame to that bound. Copying after every frame would push the frame's own data out of the
  // caches and slow it.
  const double screenPixels = static_cast<double>(Display::width()) * Display::height();
  const double bytes = 4 * (screenPixels + 200.0 * kSpriteSize * kSpriteSize);
  bench::MemcpyProbe memcpyProbe(static_cast<size_t>(4 * screenPixels));
  constexpr size_t kStretch = 16;
  std::vector<double> frames, stretch, bounds, ratios;
  auto endStretch = [&] {
    const double bound = bytes * memcpyProbe.SecondsPerByte(16);
    bounds.push_back(bound);
    ratios.push_back(bench::Median(stretch) / bound);
    stretch.clear();
  };
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    RenderPipeline::RenderFrame();
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(frame);
    frames.push_back(frame);
    stretch.push_back(frame);
    if (stretch.size() == kStretch) endStretch();
  }
  if (!stretch.empty()) endStretch();
  state.counters["frame_median_ms"] = benchmark::Counter(bench::Median(frames) * 1e3);
  state.counters["bandwidth_bound_ms"] = benchmark::Counter(bench::Median(bounds) * 1e3);
  state.counters["bandwidth_ratio"] = benchmark::Counter(bench::Median(ratios));
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_ScreenOf200SpritesAnd50Labels)->UseManualTime()->Unit(benchmark::kMillisecond);

// Drawing 50 labels whose text stays the same against 50 whose text changes every frame.
void BM_Labels(benchmark::State& state) {
  const bool changing = state.range(0) != 0;
  Scene scene;
  std::vector<UILabel*> labels;
  for (int i = 0; i < 50; ++i) {
    auto* l = scene.Add<UILabel>("l", scene.panel->gameObject());
    l->SetDimensions(220, 32);
    l->SetFontSize(24);
    l->SetText("Coins 1,000");
    l->transform()->SetLocalPosition({-240.0f + (i % 3) * 240, -600.0f + (i / 3) * 72, 0});
    labels.push_back(l);
  }
  RenderPipeline::RenderFrame();
  auto rendersBefore = Font::renderCount();
  long frame = 0;
  for (auto _ : state) {
    if (changing)
      for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->SetText("Coins " + std::to_string(frame * 50 + static_cast<long>(i)));
    RenderPipeline::RenderFrame();
    ++frame;
  }
  state.counters["text_renders_per_frame"] =
      benchmark::Counter(static_cast<double>(Font::renderCount() - rendersBefore) / std::max<long>(1, frame));
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_Labels)->Arg(0)->Arg(1)->ArgNames({"changing"})->Unit(benchmark::kMillisecond);

// A scroll view over 1,000 records with 12 recycled rows, each a sliced sprite and a label.
struct ScrollingList {
  Scene scene;
  UIScrollView* sv = nullptr;
  std::vector<UILabel*> rowLabels;
  // Records are prepared up front, as a list screen holds its data.
  std::vector<std::string> records;

  ScrollingList() {
    scene.panel->clipping = Clipping::SoftClip;
    scene.panel->baseClipRegion = Vector4(0, 0, 600, 1000);
    sv = scene.panel->gameObject()->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    auto* wrap = scene.Add<UIWrapContent>("content", scene.panel->gameObject());
    wrap->itemSize = 100;
    wrap->minIndex = -999;
    wrap->maxIndex = 0;
    wrap->cullContent = false;
    auto atlas = Atlas();
    for (int i = 0; i < 12; ++i) {
      auto* row = scene.Add<UISprite>("row", wrap->gameObject());
      row->SetAtlas(atlas);
      row->SetSpriteName("tile");
      row->type = SpriteType::Sliced;
      row->SetDimensions(580, 90);
      auto* l = scene.Add<UILabel>("name", row->gameObject());
      l->SetDimensions(400, 40);
      l->SetDepth(1);
      rowLabels.push_back(l);
    }
    for (int i = 0; i < 1000; ++i) records.push_back("Player " + std::to_string(i + 1));
    wrap->onInitializeItem = [this](GameObject*, int wrapIndex, int realIndex) {
      rowLabels[static_cast<size_t>(wrapIndex)]->SetText(records[static_cast<size_t>(-realIndex)]);
    };
  }
  ScrollingList(const ScrollingList&) = delete;
  ScrollingList& operator=(const ScrollingList&) = delete;
};

// The list scrolled a row's height every frame.
void BM_WrapContentScrolling(benchmark::State& state) {
  ScrollingList list;
  Scene& scene = list.scene;
  UIScrollView* sv = list.sv;
  RenderPipeline::SetEnabled(false);  // layout and recycling only; drawing is measured above
  for (int i = 0; i < 30; ++i) scene.Step();
  float step = 100;
  bench::AllocationCount allocations;
  long long frames = 0;
  bool measuring = false;
  for (auto _ : state) {
    if (!measuring) {
      allocations.Restart();
      measuring = true;
    }
    float y = sv->transform()->localPosition().y;
    if (y > 90000 || y < 0) step = -step;
    sv->MoveRelative({0, step, 0});
    scene.Step();
    ++frames;
  }
  allocations.Report(state, "allocs_per_frame", frames);
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_WrapContentScrolling)->Unit(benchmark::kMicrosecond);

// The same list drawn too: recycling, layout and software drawing of every row each frame.
void BM_WrapContentScrollingDrawn(benchmark::State& state) {
  ScrollingList list;
  Scene& scene = list.scene;
  UIScrollView* sv = list.sv;
  for (int i = 0; i < 30; ++i) scene.Step();
  // Scrolling by whole rows keeps showing texts rendered before; warm them up once.
  for (int i = 0; i < 60; ++i) {
    sv->MoveRelative({0, 100, 0});
    scene.Step();
  }
  sv->MoveRelative({0, -6000, 0});
  scene.Step();
  const bench::AllocationCount allocations;
  long long frames = 0;
  float step = 100;
  for (auto _ : state) {
    float y = sv->transform()->localPosition().y;
    if (y > 5000 || y < 0) step = -step;
    sv->MoveRelative({0, step, 0});
    scene.Step();
    ++frames;
  }
  allocations.Report(state, "allocs_per_frame", frames);
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_WrapContentScrollingDrawn)->Unit(benchmark::kMillisecond);

// What one engine frame with nothing in it allocates, for reading the figures above.
void BM_EmptyEngineFrame(benchmark::State& state) {
  Scene scene;
  RenderPipeline::SetEnabled(false);
  for (int i = 0; i < 30; ++i) scene.Step();
  const bench::AllocationCount allocations;
  long long frames = 0;
  for (auto _ : state) {
    scene.Step();
    ++frames;
  }
  allocations.Report(state, "allocs_per_frame", frames);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
