/*
 * Turns an option's fractions, anchor and offset into pixel rectangles. Crop and Place share no
 * state and run the same steps on each axis: size the block, put it at its anchor, add the offset,
 * clamp. The clamp has to come last because an offset can push the block past an edge.
 */
#include "ui/screenshot/ScreenShotOption.h"

#include <algorithm>
#include <cmath>

namespace Korvi::ScreenShotOptionExtension {

namespace {
int Floor(float v) { return static_cast<int>(std::floor(v)); }
}  // namespace

engine::RectInt Crop(const ScreenShotOption& option, int w, int h) {
  // The block is never larger than the image, so the clamps below have a range.
  const int cw = std::min(w, Floor(option.width * w));
  const int ch = std::min(h, Floor(option.height * h));

  int x = 0;
  switch (option.anchorX) {
    case AnchorHorizontal::Center:
      x = Floor((w - cw) * 0.5f);
      break;
    case AnchorHorizontal::Right:
      x = w - cw;
      break;
    default:
      break;
  }
  // With w 1000, cw 600 and Center, x starts at 200; an offset of 0.3 adds 300 and the clamp
  // brings 500 back to 400.
  x = std::clamp(Floor(x + option.offsetX * w), 0, w - cw);

  int y = 0;
  switch (option.anchorY) {
    case AnchorVertical::Middle:
      y = Floor((h - ch) * 0.5f);
      break;
    case AnchorVertical::Bottom:
      y = h - ch;
      break;
    default:
      break;
  }
  y = std::clamp(Floor(y + option.offsetY * h), 0, h - ch);
  return {x, y, cw, ch};
}

engine::RectInt Place(const ScreenShotOption& option, int bw, int bh, int iw, int ih) {
  const int pw = std::min(bw, Floor(option.width * iw));
  const int ph = std::min(bh, Floor(option.height * ih));
  const int fx = bw - pw, fy = bh - ph;

  // stepX is the signed distance of a full offset. With fx 40, Right and 0.25 go from 40 to 30.
  int x = 0, stepX = fx;
  switch (option.anchorX) {
    case AnchorHorizontal::Center:
      x = stepX = Floor(fx * 0.5f);
      break;
    case AnchorHorizontal::Right:
      x = fx, stepX = -fx;
      break;
    default:
      break;
  }
  x = std::clamp(Floor(x + option.offsetX * stepX), 0, fx);

  int y = 0, stepY = fy;
  switch (option.anchorY) {
    case AnchorVertical::Top:
      y = fy, stepY = -fy;
      break;
    case AnchorVertical::Middle:
      y = stepY = Floor(fy * 0.5f);
      break;
    default:
      break;
  }
  y = std::clamp(Floor(y + option.offsetY * stepY), 0, fy);
  return {x, y, pw, ph};
}

}  // namespace Korvi::ScreenShotOptionExtension
