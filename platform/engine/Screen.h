#pragma once
// Screen and quality switches the game sets at start-up. The program reads
// them (frame pacing, vertical sync); nothing here draws.

#include "platform/engine/DesignSize.h"

namespace engine {

/// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  /// The drawing size in pixels: the design size unless the
  /// program says otherwise.
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int width, int height) {
    if (width > 0 && height > 0) width_ = width, height_ = height;
  }
  /// Whether the display may dim: SleepTimeout::NeverSleep keeps it awake.
  static int sleepTimeout() { return sleepTimeout_; }
  static void SetSleepTimeout(int value) { sleepTimeout_ = value; }

 private:
  static inline int width_ = kDesignWidth;
  static inline int height_ = kDesignHeight;
  static inline int sleepTimeout_ = SleepTimeout::SystemSetting;
};

class QualitySettings {
 public:
  /// 0: no vertical sync (the frame loop paces itself at the target frame rate).
  static int vSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

 private:
  static inline int vSyncCount_ = 1;
};

class RenderSettings {
 public:
  static bool fog() { return fog_; }
  static void SetFog(bool on) { fog_ = on; }

 private:
  static inline bool fog_ = false;
};

}  // namespace engine
