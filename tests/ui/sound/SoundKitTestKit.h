#pragma once
// Sound tests play through the shared kit with a catalogue of their own:
// music "BGM_A" and "BGM_B", effects "SFX_Tick", "SFX_Star" and "SFX_Click".
// Every item is the 8-second main track, so a voice started in a test is
// still sounding when the test looks. The game's catalogue is back after
// each test.

#include <nlohmann/json.hpp>

#include "platform/audio/SoundKit.h"
#include "tests/platform/widgets/WidgetTestBase.h"

class SoundKitTest : public WidgetTest {
 public:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::RenderPipeline::SetEnabled(false);  // no pixels needed
    kit().Configure(nlohmann::json::parse(R"({"categories": [
      {"name": "BGM", "music": true, "items": [
        {"id": "BGM_A", "resource": "Sound/BGM_Main"},
        {"id": "BGM_B", "resource": "Sound/BGM_Main"}]},
      {"name": "SFX", "items": [
        {"id": "SFX_Tick", "resource": "Sound/BGM_Main"},
        {"id": "SFX_Star", "resource": "Sound/BGM_Main"},
        {"id": "SFX_Click", "resource": "Sound/BGM_Main"}]}]})"));
  }
  void TearDown() override {
    kit().LoadCatalog("Sound/SoundKit");
    WidgetTest::TearDown();
  }

  static engine::SoundKit& kit() { return engine::SoundKit::Shared(); }
  /// Effects and music sounding now (each play of an effect is a voice of its own).
  static int voices() { return kit().voiceCount(); }
};
