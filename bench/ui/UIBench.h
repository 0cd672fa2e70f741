#pragma once
// A headless engine with the UI toolkit on a fake clock, and the count of
// every heap allocation of the program (link bench_counting_allocator).

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/CountingAllocator.h"
#include "bench/HeadlessEngine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIToolkit.h"

namespace uibench {

constexpr int kLayer = 5;

struct Scene {
  engine::FakeClock clock;
  std::string dir;
  engine::GameObject* root = nullptr;

  Scene() {
    dir = bench::StartHeadlessEngine(clock, "cushion-uibench");
    root = engine::ui::UIRoot::CreateWithCamera(kLayer);
  }
  ~Scene() {
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    go->SetLayer(kLayer);
    return go;
  }
  void Step() {
    clock.Advance(1.0 / 60.0);
    engine::Engine::Step();
  }
};

}  // namespace uibench
