// Frame costs of the animation side: live particles stepped and drawn, and
// clips sampled onto scene objects. Each reports its share of a 60 fps frame.
#include <filesystem>

#include "bench/BenchUtil.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"

namespace {

using namespace engine;

// A headless engine on a fake clock for the length of one benchmark.
struct BenchEngine {
  FakeClock clock;
  std::string dataDir;
  BenchEngine() {
    dataDir = (std::filesystem::temp_directory_path() / "cushion-bench-anim").string();
    EngineOptions options;
    options.clock = &clock;
    options.dataPath = dataDir;
    options.logToFile = false;
    Engine::Start(options);
  }
  ~BenchEngine() {
    Engine::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
};

// 1,000 live particles, stepped and drawn as 10-pixel sprites into a
// design-size frame: what a coin burst and its sparkles cost together.
void BM_Particles1000StepAndDraw(benchmark::State& state) {
  BenchEngine engine;
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* camera = camObject->AddComponent<Camera>();
  GameObject* fx = GameObject::Create("Burst");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->main().maxParticles = 1000;
  ps->main().startLifetime = 1e6f;
  ps->main().startSpeed = MinMaxFloat(0.05f, 0.2f);
  ps->main().startSize = 0.1f;
  ps->main().gravityModifier = 0.001f;
  ps->shape().shapeType = ParticleShapeType::Circle;
  ps->shape().radius = 3;
  ps->colorOverLifetime().enabled = true;
  ps->emission().rateOverTime = 0;
  ps->Emit(1000);
  auto* renderer = fx->AddComponent<ParticleSystemRenderer>();
  Texture2D frame(720, 1280);
  float ppu = 1280 / (2 * camera->orthographicSize);
  Affine2D worldToPixels{ppu, 0, 0, ppu, 360, 640};
  for (auto _ : state) {
    ps->Simulate(1.0f / 60);
    Painter painter(frame);
    RenderContext ctx{painter, *camera, worldToPixels, ppu};
    renderer->Render(ctx);
    benchmark::DoNotOptimize(frame.data());
  }
  if (ps->particleCount() != 1000) state.SkipWithError("particles died during the run");
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_Particles1000StepAndDraw)->Unit(benchmark::kMicrosecond);

// 100 objects each playing a looping clip of five curves on two objects.
void BM_Clips100Sampled(benchmark::State& state) {
  BenchEngine engine;
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "Idle", "wrapMode": "Loop", "curves": [
      {"property": "localPosition.y", "interpolation": "smooth", "keys": [[0, 0], [0.5, 0.05], [1, 0]]},
      {"property": "localScale.x", "interpolation": "smooth", "keys": [[0, 1], [0.5, 1.05], [1, 1]]},
      {"property": "localScale.y", "interpolation": "smooth", "keys": [[0, 1], [0.5, 0.95], [1, 1]]},
      {"path": "Head", "property": "localEulerAngles.z", "keys": [[0, -5], [0.5, 5], [1, -5]]},
      {"path": "Head", "property": "localPosition.x", "keys": [[0, 0], [1, 0.1]]}]})"));
  std::vector<Animation*> anims;
  for (int i = 0; i < 100; ++i) {
    GameObject* cat = GameObject::Create("Cat");
    GameObject::Create("Head", cat->transform());
    auto* anim = cat->AddComponent<Animation>();
    anim->SetClip(clip);
    anim->Play();
    anim->GetState("Idle")->time = i * 0.01;
    anims.push_back(anim);
  }
  for (auto _ : state) {
    for (Animation* a : anims) a->Step(1.0f / 60);
  }
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_Clips100Sampled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
