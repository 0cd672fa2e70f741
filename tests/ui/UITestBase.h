#pragma once
// The UI toolkit's tests run on the widget tests' headless UI (root, UI camera,
// finger, captured frame). A probe counts enable and disable notifications.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/render/Display.h"
#include "tests/platform/widgets/WidgetTestBase.h"

class UITest : public WidgetTest {
 public:
  /// Writes the last frame as a PNG into the data folder, and copies it into
  /// CUSHION_UI_CAPTURE_DIR when that is set, so a person can look at it.
  bool CaptureFrame(const std::string& fileName) {
    const std::string path = dataDir + "/" + fileName;
    if (!engine::RenderPipeline::CaptureScreenshot(path)) return false;
    if (const char* keep = std::getenv("CUSHION_UI_CAPTURE_DIR"))
      std::filesystem::copy_file(path, std::string(keep) + "/" + fileName,
                                 std::filesystem::copy_options::overwrite_existing);
    return true;
  }
};

struct EnableProbe : engine::Behaviour {
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};
