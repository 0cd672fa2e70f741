#pragma once
// UISpan moves a bar at the top or bottom edge of a screen inwards, away from
// the edge: by a fixed extra span, by more on tall screens (height over width
// above 2), and by the banner's height when the advertising banner shows at
// that edge. A top bar moves down, a bottom bar up; x and z become 0.
//
// The bar's resting y (`originY`) is read once, so applying again never
// accumulates. Whether a banner shows is the class-wide `hasBanner`, which the
// start-up replaces (InstallBannerQuestion) with "the player has not bought
// the no-ads item"; until then it answers true.

#include <functional>
#include <limits>

#include "platform/engine/Behaviour.h"

namespace Korvi {

class UISpan : public engine::Behaviour {
 public:
  enum class SpanType { top = 0, bottom = 1 };
  struct SpanSize {
    float top = 0;
    float bottom = 0;
    float For(SpanType t) const { return t == SpanType::top ? top : bottom; }
  };
  static constexpr SpanSize DEVICE_IPHONE_X{72, 100};
  static constexpr SpanSize DEVICE_IPAD_3G{20, 20};
  static constexpr SpanSize DEVICE_GALAXY_8{0, 70};
  static constexpr SpanSize AD_BANNER{144, 144};

  using HasBannerDelegate = std::function<bool()>;
  static inline HasBannerDelegate hasBanner = [] { return true; };
  /// Has the game's one-time engine set-up hand its banner question to `hasBanner`
  /// (through G's hook). Call before G::InitEngineSetting.
  static void InstallBannerQuestion();

  SpanType type = SpanType::top;
  /// The banner shows at this bar's edge.
  bool isBannerLocation = false;
  float extraSpan = 0;
  /// Kept for scenes; not read on this platform.
  float iosWideExtraSpan = 0;
  float aosWideExtraSpan = 0;
  /// The bar's resting local y; not a number until first read.
  float originY = std::numeric_limits<float>::quiet_NaN();
  /// The span applied last.
  float offsetY = 0;
  /// The banner flag applied last.
  bool enabledBanner = false;

  /// Applies with the banner flag of this edge (hasBanner is asked only at the banner's edge).
  void Apply();
  void Apply(bool enabledBanner);
  /// Recomputes `offsetY` without the banner.
  virtual void CalcOffset();

  void Awake() override { ReadOrigin(); }
  void OnEnable() override;

 private:
  void ReadOrigin();
};

}  // namespace Korvi
