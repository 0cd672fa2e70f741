#pragma once
// Tweens of widget properties over the tweening library, and a rotation of a
// transform around a pivot. Each returns the tween it made, started with the
// library's default settings. Every tween is linked to what it moves, so a
// destroyed widget or transform ends its tween instead of being written to.

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIWidget.h"

namespace Korvi {

class TweenerExtension {
 public:
  /// All four channels from the widget's colour; the tween's target is the widget.
  static engine::TweenPtr TweenWidgetColor(engine::ui::UIWidget* widget, engine::Color endValue, float duration);
  static engine::TweenPtr TweenWidgetAlpha(engine::ui::UIWidget* widget, float endValue, float duration);
  static engine::TweenPtr TweenBarValue(engine::ui::UIProgressBar* bar, float endValue, float duration);
  /// Rotates by degree around the world pivot about the axis. Each step starts again from the
  /// pose recorded now, so rounding never accumulates; with checkLast the end is set exactly
  /// and the object is refreshed (off and on again).
  static engine::TweenPtr TweenRotateAround(engine::Transform* transform, engine::Vector3 pivot, engine::Vector3 axis,
                                            float degree, float duration, bool checkLast);
};

}  // namespace Korvi
