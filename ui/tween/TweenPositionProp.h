#pragma once
// Tweeners of one coordinate of an object's position: TweenPositionX and
// TweenPositionY on their common base. An anchored widget in local space is
// moved with its anchors (only along the axis); anything else has that one
// coordinate of its world or local position set.

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UITweener.h"
#include "platform/widgets/UIWidget.h"

namespace Korvi {

class TweenPositionProp : public engine::ui::UITweener {
 public:
  float from = 0;
  float to = 0;
  bool worldSpace = false;
  /// The object's widget, looked up when first activated; may be none. Weak.
  engine::Ref<engine::ui::UIWidget> mRect;
  /// The last position written.
  engine::Vector3 cachedVector;

  virtual float value() const { return value_; }
  virtual void SetValue(float v) { value_ = v; }

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  void Awake() override { mRect = GetComponent<engine::ui::UIWidget>(); }

 protected:
  void OnUpdate(float f, bool) override { SetValue((1 - f) * from + f * to); }
  /// Restart of T on `go` without delay (with the space, when given), from the current
  /// coordinate to `pos`.
  template <class T>
  static T* BeginAxis(engine::GameObject* go, float duration, float pos, std::optional<bool> worldSpace);
  float ReadAxis(int axis) const;
  void WriteAxis(int axis, float v);

 private:
  float value_ = 0;
};

class TweenPositionX : public TweenPositionProp {
 public:
  float value() const override { return ReadAxis(0); }
  void SetValue(float v) override { WriteAxis(0, v); }
  static TweenPositionX* Begin(engine::GameObject* go, float duration, float pos);
  static TweenPositionX* Begin(engine::GameObject* go, float duration, float pos, bool worldSpace);
};

class TweenPositionY : public TweenPositionProp {
 public:
  float value() const override { return ReadAxis(1); }
  void SetValue(float v) override { WriteAxis(1, v); }
  static TweenPositionY* Begin(engine::GameObject* go, float duration, float pos);
  static TweenPositionY* Begin(engine::GameObject* go, float duration, float pos, bool worldSpace);
};

}  // namespace Korvi
