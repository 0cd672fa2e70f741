/*
 * Wraps toolkit calls in small guards and recipes. A sprite change is checked against the sprite's
 * own atlas before anything is touched. The tween overloads funnel down: the fuller ones write
 * their extra field and call a shorter one, which writes the end point and hands over to Restart.
 */
#include "ui/widgets/WidgetKitExtension.h"

#include <cmath>

namespace Korvi {

using namespace engine;
using namespace engine::ui;

void WidgetKitExtension::ChangeSprite(UISprite* sprite, const std::string& spriteName, bool pixelPerfect) {
  if (spriteName.empty()) return;
  auto atlas = sprite->atlas();
  if (!atlas || !atlas->HasSprite(spriteName)) return;
  sprite->SetSpriteName(spriteName);
  if (pixelPerfect) sprite->MakePixelPerfect();
}

void WidgetKitExtension::ChangeSprite(const std::vector<UISprite*>& items, const std::string& spriteName,
                                      bool pixelPerfect) {
  if (spriteName.empty()) return;
  // In a mixed list, sprites whose atlas lacks the name keep their picture while the others
  // change.
  for (UISprite* s : items) ChangeSprite(s, spriteName, pixelPerfect);
}

// Gives null when there is no atlas sprite, atlas or texture; the sprite pointer itself must be
// valid.
std::shared_ptr<Texture2D> WidgetKitExtension::ToTexture2D(const UISprite* sprite, bool useAlpha) {
  const Sprite* s = sprite->GetAtlasSprite();
  auto atlas = sprite->atlas();
  if (!s || !atlas || !atlas->texture) return nullptr;
  const Texture2D& src = *atlas->texture;
  int x = static_cast<int>(s->rect.x), y = static_cast<int>(s->rect.y);
  int w = static_cast<int>(s->rect.width), h = static_cast<int>(s->rect.height);
  auto tex = std::make_shared<Texture2D>(w, h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      Color32 p = src.GetPixel32(x + c, y + r);
      // Only alpha 0 is replaced; a pixel with alpha 1 to 254 keeps its colour and its
      // transparency.
      if (!useAlpha && p.a == 0) p = Color32(255, 255, 255, 255);
      tex->SetPixel32(c, r, p);
    }
  tex->Apply();
  return tex;
}

void WidgetKitExtension::SetText(const std::vector<UILabel*>& items, const std::string& text) {
  for (UILabel* l : items) l->SetText(text);
}

// Both end points must be on the tween before this call, since they are copied here and written
// back after the toolkit's restart.
template <class T>
T* WidgetKitExtension::Restart(T* tween, float duration) {
  // The restart clears the fields it owns; the end points set by the caller stay.
  auto from = tween->from, to = tween->to;
  UITweener::Begin<T>(tween->gameObject(), duration, tween->delay);
  tween->from = from;
  tween->to = to;
  return tween;
}

// Without a start argument the tween's stored start point is used again, not the object's current
// position.
TweenPosition* WidgetKitExtension::Begin(TweenPosition* tween, float duration, Vector3 posTo) {
  tween->to = posTo;
  return Restart(tween, duration);
}
TweenPosition* WidgetKitExtension::Begin(TweenPosition* tween, float duration, Vector3 posTo, bool worldSpace) {
  tween->worldSpace = worldSpace;
  return Begin(tween, duration, posTo);
}
TweenPosition* WidgetKitExtension::Begin(TweenPosition* tween, float duration, Vector3 posFrom, Vector3 posTo) {
  tween->from = posFrom;
  return Begin(tween, duration, posTo);
}
TweenPosition* WidgetKitExtension::Begin(TweenPosition* tween, float duration, Vector3 posFrom, Vector3 posTo,
                                         bool worldSpace) {
  tween->worldSpace = worldSpace;
  return Begin(tween, duration, posFrom, posTo);
}

TweenScale* WidgetKitExtension::Begin(TweenScale* tween, float duration, Vector3 scaleTo) {
  tween->to = scaleTo;
  return Restart(tween, duration);
}
TweenScale* WidgetKitExtension::Begin(TweenScale* tween, float duration, Vector3 scaleFrom, Vector3 scaleTo) {
  tween->from = scaleFrom;
  return Begin(tween, duration, scaleTo);
}

namespace {
// fmod keeps the sign, so -90 stays negative and becomes 270 by the addition, while 725 gives 5.
float Positive(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float, which has to become
  // 0 to stay below 360.
  return d >= 360.0f ? 0.0f : d;
}
Vector3 PositiveEuler(Quaternion q) {
  Vector3 e = q.eulerAngles();
  return {Positive(e.x), Positive(e.y), Positive(e.z)};
}
}  // namespace

// A quaternion holds no whole turns, so an end point of 370 degrees arrives as about 10.
TweenRotation* WidgetKitExtension::Begin(TweenRotation* tween, float duration, Quaternion rotTo) {
  tween->to = PositiveEuler(rotTo);
  return Restart(tween, duration);
}
TweenRotation* WidgetKitExtension::Begin(TweenRotation* tween, float duration, Quaternion rotFrom, Quaternion rotTo) {
  tween->from = PositiveEuler(rotFrom);
  return Begin(tween, duration, rotTo);
}

}  // namespace Korvi
