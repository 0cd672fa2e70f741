/*
 * Declares seven tweeners of one shape: `from` and `to` hold the ends, value() and SetValue reach
 * the live property, and OnUpdate blends the ends by a factor and writes the result. Begin sets up
 * a tween from code, while the two ToCurrentValue overrides copy the live property into one end.
 * The ends are read again at each OnUpdate, so a change made during a run shows in the next
 * sample.
 */
#pragma once
// The toolkit's tweeners of transform and widget properties. Each samples
// from + (to - from) x factor onto its property; colour and alpha act on the
// object's widget (or its panel for alpha, or a sprite renderer).

#include "platform/engine/Math.h"
#include "platform/widgets/UITweener.h"

namespace engine::ui {

class TweenPosition : public UITweener {
 public:
  Vector3 from, to;
  // Chooses the space that value() and SetValue use. Both ends are numbers in that space, so a
  // change here calls for new ends.
  bool worldSpace = false;
  Vector3 value() const;
  /// Anchored widgets move with their anchors (in local space).
  void SetValue(Vector3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenPosition* Begin(GameObject* go, float duration, Vector3 pos, bool worldSpace = false);

 protected:
  // The factor is not clamped here: from 0 to 10, a factor of 1.1 writes 11, past the end.
  void OnUpdate(float f, bool) override { SetValue(from * (1 - f) + to * f); }
};

class TweenScale : public UITweener {
 public:
  // Ends of 1 keep an object at its unscaled size until others are set.
  Vector3 from{1, 1, 1}, to{1, 1, 1};
  Vector3 value() const;
  void SetValue(Vector3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenScale* Begin(GameObject* go, float duration, Vector3 scale);

 protected:
  void OnUpdate(float f, bool) override { SetValue(from * (1 - f) + to * f); }
};

/// Euler angles in degrees, interpolated per axis (so 0 -> 360 turns a full circle).
class TweenRotation : public UITweener {
 public:
  // Kept as angles because a quaternion holds the same orientation for 0 and 360 degrees and would
  // lose the full turn.
  Vector3 from, to;
  Quaternion value() const;
  void SetValue(Quaternion q);
  // Angles read back from a quaternion carry no count of full turns; a spin of 360 degrees has to
  // be written into the ends by hand.
  void SetStartToCurrentValue() override { from = value().eulerAngles(); }
  void SetEndToCurrentValue() override { to = value().eulerAngles(); }
  static TweenRotation* Begin(GameObject* go, float duration, Quaternion rot);

 protected:
  void OnUpdate(float f, bool) override;
};

class TweenAlpha : public UITweener {
 public:
  float from = 1, to = 1;
  float value() const;
  void SetValue(float a);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenAlpha* Begin(GameObject* go, float duration, float alpha, float delay = 0);

 protected:
  void OnUpdate(float f, bool) override { SetValue(from + (to - from) * f); }
};

class TweenColor : public UITweener {
 public:
  Color from = Color::white(), to = Color::white();
  Color value() const;
  void SetValue(Color c);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenColor* Begin(GameObject* go, float duration, Color color);

 protected:
  // Unclamped like the other blends, so a factor outside 0 to 1 can push channels beyond either
  // end.
  void OnUpdate(float f, bool) override { SetValue(Color::LerpUnclamped(from, to, f)); }
};

class TweenWidth : public UITweener {
 public:
  // Whole units; the blend between them is fractional, and OnUpdate rounds it before it is
  // written.
  int from = 100, to = 100;
  int value() const;
  void SetValue(int w);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenWidth* Begin(GameObject* go, float duration, int width);

 protected:
  void OnUpdate(float f, bool) override;
};

class TweenHeight : public UITweener {
 public:
  int from = 100, to = 100;
  int value() const;
  void SetValue(int h);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenHeight* Begin(GameObject* go, float duration, int height);

 protected:
  void OnUpdate(float f, bool) override;
};

}  // namespace engine::ui
