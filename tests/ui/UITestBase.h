#pragma once
// The UI toolkit's tests run on the widget tests' headless UI (root, UI camera,
// finger, captured frame). A probe counts enable and disable notifications.

#include "platform/engine/Behaviour.h"
#include "tests/platform/widgets/WidgetTestBase.h"

class UITest : public WidgetTest {};

struct EnableProbe : engine::Behaviour {
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};
