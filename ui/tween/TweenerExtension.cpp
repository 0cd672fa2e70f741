/*
 * Builds tweens from a getter and a setter that reach the object through a weak reference. The
 * three property tweens let the library read the start value through the getter. The rotation
 * instead drives a factor from 0 to 1 and computes the whole pose from the one captured at the
 * call.
 */
#include "ui/tween/TweenerExtension.h"

#include "foundation/engine/TransformExtension.h"
#include "platform/engine/Ref.h"

namespace Korvi {

using namespace engine;
using namespace engine::ui;

TweenPtr TweenerExtension::TweenWidgetColor(UIWidget* widget, Color endValue, float duration) {
  Ref<UIWidget> w = widget;
  auto t = Tweens::To([w] { return w->color; }, [w](Color c) { w->color = c; }, endValue, duration);
  t->SetTarget(widget).SetLink(widget);
  return t;
}

TweenPtr TweenerExtension::TweenWidgetAlpha(UIWidget* widget, float endValue, float duration) {
  Ref<UIWidget> w = widget;
  auto t = Tweens::To([w] { return w->alpha(); }, [w](float a) { w->SetAlpha(a); }, endValue, duration);
  t->SetTarget(widget).SetLink(widget);
  return t;
}

TweenPtr TweenerExtension::TweenBarValue(UIProgressBar* bar, float endValue, float duration) {
  Ref<UIProgressBar> b = bar;
  auto t = Tweens::To([b] { return b->value(); }, [b](float v) { b->SetValue(v); }, endValue, duration);
  t->SetTarget(bar).SetLink(bar);
  return t;
}

TweenPtr TweenerExtension::TweenRotateAround(Transform* transform, Vector3 pivot, Vector3 axis, float degree,
                                             float duration, bool checkLast) {
  Ref<Transform> tf = transform;
  Vector3 startPos = transform->position();
  Quaternion startRot = transform->rotation();
  // The offset from the pivot and the starting rotation are turned by the same quaternion, so the
  // object keeps its facing relative to the pivot. With degree 90, a factor of 0.5 places it at 45
  // degrees.
  auto place = [tf, startPos, startRot, pivot, axis](float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    tf->SetPosition(pivot + q * (startPos - pivot));
    tf->SetRotation(q * startRot);
  };
  auto t = Tweens::Float(0, 1, duration, [place, degree](float v) { place(degree * v); });
  t->SetLink(transform);
  if (checkLast)
    t->OnComplete([tf, place, degree] {
      // `place` dereferences the transform unchecked, so the weak reference is tested first.
      if (!tf) return;
      place(degree);
      TransformExtension::Flush(tf.get());
    });
  return t;
}

}  // namespace Korvi
