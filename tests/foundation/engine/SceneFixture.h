#pragma once
// A fresh scene per test, and a behaviour that counts its enable and disable calls.

#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace foundation_test {

struct Counter : engine::Behaviour {
  int enables = 0, disables = 0;
  void OnEnable() override { enables++; }
  void OnDisable() override { disables++; }
};

struct Marker : engine::Behaviour {};

class SceneTest : public EngineTest {
 protected:
  /// A child of `parent` (or a root) named `name`, with a Counter.
  static engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<Counter>();
    return go;
  }
  static Counter* C(engine::GameObject* go) { return go->GetComponent<Counter>(); }
};

}  // namespace foundation_test
