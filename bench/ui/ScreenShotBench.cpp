// A profile-picture capture: TakeCroppedScreenShot(400, 400) over a UI camera
// drawing 200 sprites, cropped by the default option and with a 256 x 256
// overlay blended on. It must stay a small share of a frame, allocations per
// capture counted.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/CountingAllocator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIToolkit.h"
#include "ui/screenshot/ScreenShotMaker.h"

namespace {

constexpr int kUILayer = 5;
constexpr int kSprites = 200;

// One white 8 x 8 sprite covers the whole texture, so a sprite's look comes from its own tint. The
// atlas is shared by all the bench sprites.
std::shared_ptr<engine::SpriteAtlas> PlainAtlas() {
  auto atlas = std::make_shared<engine::SpriteAtlas>();
  atlas->name = "BenchAtlas";
  atlas->texture = std::make_shared<engine::Texture2D>(8, 8);
  atlas->texture->Fill(engine::Color32(255, 255, 255, 255));
  atlas->AddSprite(engine::Sprite{"white", nullptr, engine::Rect(0, 0, 8, 8), {}, {4, 4}});
  return atlas;
}

// A picture frame: opaque at its rim, fading to clear toward its middle.
std::shared_ptr<engine::Texture2D> FrameOverlay() {
  auto overlay = std::make_shared<engine::Texture2D>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // Distance in pixels to the nearest edge: 0 on the border, 127 at the centre.
      const int rim = std::min(std::min(x, 255 - x), std::min(y, 255 - y));
      // Alpha drops by 4 per pixel: 255 at rim 0, 127 at rim 32, 3 at rim 63. From rim 64 the
      // value is negative and max holds it at 0; without that, -1 would wrap to 255 in the cast
      // and turn clear pixels opaque.
      overlay->SetPixel32(x, y, engine::Color32(250, 220, 180, static_cast<std::uint8_t>(std::max(0, 255 - rim * 4))));
    }
  return overlay;
}

struct BenchWorld {
  std::string dataDir;
  // Borrowed from an object the engine holds, so it must not be used once the destructor has shut
  // the engine down.
  Korvi::ScreenShotMaker* maker = nullptr;

  BenchWorld() {
    dataDir = (std::filesystem::temp_directory_path() / "cushion-bench-ui-screenshot").string();
    std::filesystem::create_directories(dataDir);
    setenv("CUSHION_DATA_DIR", dataDir.c_str(), 1);
    engine::EngineOptions options;
    options.dataPath = dataDir;
    engine::Engine::Start(options);
    engine::ui::UIToolkit::Install(true);

    engine::GameObject* root = engine::ui::UIRoot::CreateWithCamera(kUILayer);
    engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
    panel->SetLayer(kUILayer);
    panel->AddComponent<engine::ui::UIPanel>()->SetDepth(1);
    auto atlas = PlainAtlas();
    // Positions come from the index, not from a random source, so each run draws the same picture.
    // Sprite 7 lands at x = 679 % 640 - 320 = -281 and y = 371 % 1200 - 600 = -229.
    for (int i = 0; i < kSprites; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Sprite" + std::to_string(i), panel->transform());
      go->SetLayer(kUILayer);
      // Spread over the whole design frame, overlapping as a dressed cat's parts do.
      go->transform()->SetLocalPosition(
          {static_cast<float>((i * 97) % 640 - 320), static_cast<float>((i * 53) % 1200 - 600), 0});
      auto* sprite = go->AddComponent<engine::ui::UISprite>();
      sprite->SetAtlas(atlas);
      sprite->SetSpriteName("white");
      sprite->SetDimensions(96, 96);
      // Every sprite has a depth of its own, which fixes the order in which overlapping ones are
      // drawn.
      sprite->SetDepth(i);
      // Odd sprites are opaque and even ones have alpha 0.6, so half of them need blending. Sprite
      // 8 gets red 1/7, green 3/5, blue 2/3 and alpha 0.6.
      sprite->color = engine::Color((i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f, i % 2 ? 1.0f : 0.6f);
    }

    maker = engine::GameObject::Create("ScreenShotMaker")->AddComponent<Korvi::ScreenShotMaker>();
    maker->cameras = {root->GetComponentInChildren<engine::Camera>()};
    maker->overlay = FrameOverlay();
    engine::Engine::Step();  // lays the widgets out once, as a running screen has
  }
  ~BenchWorld() {
    // The engine stops before its data directory is removed, so nothing it writes on the way out
    // is left behind.
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
};

void BM_TakeCroppedScreenShot(benchmark::State& state) {
  BenchWorld world;
  long long calls = 0;
  // Created after the world, so the scene's own allocations are not counted. No capture runs
  // beforehand, so whatever the first one sets up is spread over all calls.
  bench::AllocationCount allocations;
  for (auto _ : state) {
    auto shot = world.maker->TakeCroppedScreenShot(400, 400);
    benchmark::DoNotOptimize(shot->data());
    ++calls;
  }
  allocations.Report(state, "allocs_per_call", calls);
  // An extra capture just to read the size of the result; it comes after the loop and the
  // allocation report, so it adds to neither.
  auto shot = world.maker->TakeCroppedScreenShot(400, 400);
  state.counters["shot_w"] = shot->width();
  state.counters["shot_h"] = shot->height();
  // Worked out here as half the screen width, not read back from the maker.
  state.counters["render_w"] = engine::Screen::width() / 2;
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_TakeCroppedScreenShot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
