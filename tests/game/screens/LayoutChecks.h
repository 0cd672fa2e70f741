#pragma once
// What a player sees of a popup's layout: the rectangle a widget covers on
// the design screen (origin bottom left, as the captured frame), whether two
// of them overlap, and whether a label's box holds dark ink.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/Transform.h"
#include "platform/render/Display.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIWidget.h"

namespace layoutcheck {

/// Left, bottom, right, top of `w` on the design screen.
struct Box {
  float left, bottom, right, top;
};

/// The box of world corners of something under the UI root that `from` lies under.
template <class Corners>
Box CornersBox(const Corners& corners, const engine::Transform* from) {
  const engine::Transform* root = from;
  while (root && !root->GetComponent<engine::ui::UIRoot>()) root = root->parent();
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vector3& corner : corners) {
    const engine::Vector3 p = root ? root->InverseTransformPoint(corner) : corner;
    box.left = std::min(box.left, p.x + engine::kDesignWidth / 2.0f);
    box.right = std::max(box.right, p.x + engine::kDesignWidth / 2.0f);
    box.bottom = std::min(box.bottom, p.y + engine::kDesignHeight / 2.0f);
    box.top = std::max(box.top, p.y + engine::kDesignHeight / 2.0f);
  }
  return box;
}

/// The box of the widget on `c`'s object (a button's sprite, a label's text box).
inline Box ScreenBox(const engine::Component* c) {
  const auto* w = c->gameObject()->GetComponent<engine::ui::UIWidget>();
  return CornersBox(w->worldCorners(), w->transform());
}

inline bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

/// The pixels inside `box` of the frame drawn last for which `pick` holds.
template <class Pick>
int PixelsWhere(const Box& box, Pick pick) {
  auto frame = engine::RenderPipeline::CaptureScreen();
  int count = 0;
  for (int y = std::max(0, static_cast<int>(box.bottom)); y < std::min(frame->height(), static_cast<int>(box.top)); ++y)
    for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(frame->width(), static_cast<int>(box.right));
         ++x)
      count += pick(frame->GetPixel32(x, y)) ? 1 : 0;
  return count;
}

/// The pixels inside `box` that are as dark as the ink of frame texts (white
/// text on a light frame has none).
inline int DarkPixels(const Box& box) {
  return PixelsWhere(box, [](engine::Color32 c) { return c.r + c.g + c.b < 3 * 110; });
}

/// The pixels inside `box` that are as light as the text on the game view's dark backdrop.
inline int LightPixels(const Box& box) {
  return PixelsWhere(box, [](engine::Color32 c) { return c.r + c.g + c.b > 3 * 200; });
}

/// The screen drawn now with `part` and without it (then drawn again with it).
struct WithAndWithout {
  std::shared_ptr<engine::Texture2D> with, without;
};
inline WithAndWithout DrawnWithAndWithout(engine::Behaviour* part) {
  WithAndWithout frames;
  engine::RenderPipeline::RenderFrame();
  frames.with = engine::RenderPipeline::CaptureScreen();
  part->SetEnabled(false);
  engine::RenderPipeline::RenderFrame();
  frames.without = engine::RenderPipeline::CaptureScreen();
  part->SetEnabled(true);
  engine::RenderPipeline::RenderFrame();
  return frames;
}

/// The pixels of the screen that `part`'s drawing changes.
inline int DrawnPixels(engine::Behaviour* part) {
  const WithAndWithout frames = DrawnWithAndWithout(part);
  int drawn = 0;
  for (int y = 0; y < frames.with->height(); ++y)
    for (int x = 0; x < frames.with->width(); ++x)
      drawn += frames.with->GetPixel32(x, y) != frames.without->GetPixel32(x, y) ? 1 : 0;
  return drawn;
}

/// The pixels of `text`'s box that its drawing makes darker (dark ink, rather
/// than light text that borders or art behind it happen to surround).
inline int InkedPixels(engine::ui::UIWidget* text) {
  const Box box = ScreenBox(text);
  const WithAndWithout frames = DrawnWithAndWithout(text);
  int inked = 0;
  for (int y = std::max(0, static_cast<int>(box.bottom));
       y < std::min(frames.with->height(), static_cast<int>(box.top)); ++y)
    for (int x = std::max(0, static_cast<int>(box.left));
         x < std::min(frames.with->width(), static_cast<int>(box.right)); ++x) {
      const engine::Color32 a = frames.with->GetPixel32(x, y), b = frames.without->GetPixel32(x, y);
      if ((b.r + b.g + b.b) - (a.r + a.g + a.b) > 150) ++inked;
    }
  return inked;
}

/// The frame drawn last as `<name>.png` in the folder $CUSHION_FLOW_FRAMES
/// names (nothing without it), for a person to look at.
inline void SaveFrame(const std::string& name) {
  const char* folder = std::getenv("CUSHION_FLOW_FRAMES");
  if (folder && *folder) engine::RenderPipeline::CaptureScreenshot(std::string(folder) + "/" + name + ".png");
}

}  // namespace layoutcheck
