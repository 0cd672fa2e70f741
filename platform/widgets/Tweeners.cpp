/*
 * Reads and writes the property behind each tweener and starts tweens from code. A Begin gets its
 * tweener from UITweener::Begin, fills `from` with the property's present value and `to` with the
 * argument, then hands it to Finish, so the motion starts where the object stands. While a tween
 * runs, OnUpdate turns a factor into a value and passes it to SetValue, which looks up the
 * component to write on every call.
 */
#include "platform/widgets/Tweeners.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

namespace {
// A zero duration samples the end at once, as a restart with no time to run would.
template <class T>
T* Finish(T* t, float duration) {
  // Must come after `from` and `to` are filled, since sampling the end at once writes a value made
  // from them.
  return UITweener::FinishIfInstant(t, duration);
}
}  // namespace

// ---- Position ----
Vector3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }
void TweenPosition::SetValue(Vector3 v) {
  // World space returns before the anchor check, so an anchored widget is then moved through its
  // transform like any other object.
  if (worldSpace) {
    transform()->SetPosition(v);
    return;
  }
  auto* w = GetComponent<UIWidget>();
  // MoveAnchored takes a step, not a place: at local x 10 with a wanted x of 25 it gets 15.
  if (w && w->isAnchored())
    w->MoveAnchored(v - transform()->localPosition());
  else
    transform()->SetLocalPosition(v);
}
TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vector3 pos, bool worldSpace) {
  auto* t = UITweener::Begin<TweenPosition>(go, duration);
  // Set before value() is called, because value() picks the space by it; otherwise `from` could be
  // read in local space and `to` given in world space.
  t->worldSpace = worldSpace;
  t->from = t->value();
  t->to = pos;
  return Finish(t, duration);
}

// ---- Scale ----
Vector3 TweenScale::value() const { return transform()->localScale(); }
void TweenScale::SetValue(Vector3 v) { transform()->SetLocalScale(v); }
TweenScale* TweenScale::Begin(GameObject* go, float duration, Vector3 scale) {
  auto* t = UITweener::Begin<TweenScale>(go, duration);
  t->from = t->value();
  t->to = scale;
  return Finish(t, duration);
}

// ---- Rotation ----
Quaternion TweenRotation::value() const { return transform()->localRotation(); }
void TweenRotation::SetValue(Quaternion q) { transform()->SetLocalRotation(q); }
// Blends the three angles and only then builds a quaternion: y from 0 to 360 at factor 0.25 gives
// 90 degrees.
void TweenRotation::OnUpdate(float f, bool) {
  SetValue(Quaternion::Euler(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f));
}
TweenRotation* TweenRotation::Begin(GameObject* go, float duration, Quaternion rot) {
  auto* t = UITweener::Begin<TweenRotation>(go, duration);
  // The angles are taken as they read, without choosing the shorter way round: a start of 350 and
  // an end of 10 turn back through 340 degrees.
  t->from = t->value().eulerAngles();
  t->to = rot.eulerAngles();
  return Finish(t, duration);
}

// ---- Alpha ----
float TweenAlpha::value() const {
  // SetValue tests the components in this same order, so the alpha read here belongs to the one it
  // will write.
  if (auto* w = GetComponent<UIWidget>()) return w->alpha();
  if (auto* p = GetComponent<UIPanel>()) return p->alpha;
  if (auto* s = GetComponent<SpriteRenderer>()) return s->color.a;
  return 1;
}
void TweenAlpha::SetValue(float a) {
  if (auto* w = GetComponent<UIWidget>())
    w->SetAlpha(a);
  else if (auto* p = GetComponent<UIPanel>())
    p->alpha = a;
  else if (auto* s = GetComponent<SpriteRenderer>())
    s->color.a = a;
}
TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha, float delay) {
  auto* t = UITweener::Begin<TweenAlpha>(go, duration, delay);
  t->from = t->value();
  t->to = alpha;
  return Finish(t, duration);
}

// ---- Colour ----
Color TweenColor::value() const {
  if (auto* w = GetComponent<UIWidget>()) return w->color;
  if (auto* s = GetComponent<SpriteRenderer>()) return s->color;
  return Color::white();
}
// The whole colour is replaced, so on a sprite renderer this also overwrites the alpha that a
// TweenAlpha would write.
void TweenColor::SetValue(Color c) {
  if (auto* w = GetComponent<UIWidget>())
    w->color = c;
  else if (auto* s = GetComponent<SpriteRenderer>())
    s->color = c;
}
TweenColor* TweenColor::Begin(GameObject* go, float duration, Color color) {
  auto* t = UITweener::Begin<TweenColor>(go, duration);
  t->from = t->value();
  t->to = color;
  return Finish(t, duration);
}

// ---- Width and height ----
int TweenWidth::value() const {
  auto* w = GetComponent<UIWidget>();
  return w ? w->width() : 0;
}
void TweenWidth::SetValue(int v) {
  if (auto* w = GetComponent<UIWidget>()) w->SetWidth(v);
}
// Rounds to the nearest whole size, where a plain cast would cut the fraction off: 100 to 103 at
// factor 0.9 is 102.7 and gives 103.
void TweenWidth::OnUpdate(float f, bool) { SetValue(static_cast<int>(std::lround(from + (to - from) * f))); }
TweenWidth* TweenWidth::Begin(GameObject* go, float duration, int width) {
  auto* t = UITweener::Begin<TweenWidth>(go, duration);
  t->from = t->value();
  t->to = width;
  return Finish(t, duration);
}

int TweenHeight::value() const {
  auto* w = GetComponent<UIWidget>();
  return w ? w->height() : 0;
}
void TweenHeight::SetValue(int v) {
  if (auto* w = GetComponent<UIWidget>()) w->SetHeight(v);
}
// Halves round away from zero: 100 to 97 at factor 0.5 is 98.5 and gives 99.
void TweenHeight::OnUpdate(float f, bool) { SetValue(static_cast<int>(std::lround(from + (to - from) * f))); }
TweenHeight* TweenHeight::Begin(GameObject* go, float duration, int height) {
  auto* t = UITweener::Begin<TweenHeight>(go, duration);
  t->from = t->value();
  t->to = height;
  return Finish(t, duration);
}

}  // namespace engine::ui
