#pragma once
// A fractional rectangle with an anchor and an offset, and the pixel
// rectangles it gives: the crop of a capture, and the placement of a picture
// on it. Pixel rectangles follow the texture convention (y up, row 0 at the
// bottom), so a Top crop takes the bottom rows and a Top placement the top rows.

#include "platform/engine/Math.h"

namespace Korvi {

enum class AnchorHorizontal { Left = 0, Center = 1, Right = 2 };
enum class AnchorVertical { Top = 0, Middle = 1, Bottom = 2 };

struct ScreenShotOption {
  /// Fractions of the reference width and height.
  float width = 0.6f;
  float height = 0.4f;
  AnchorHorizontal anchorX = AnchorHorizontal::Center;
  float offsetX = 0;
  AnchorVertical anchorY = AnchorVertical::Middle;
  float offsetY = 0;
};

namespace ScreenShotOptionExtension {

/// The part of a w x h image the option keeps: width x w by height x h
/// (floored, at most the image), at its anchor, then moved right and up by
/// offset x the whole image size and clamped inside the image. Anchor values
/// outside the enumeration count as Left and Top.
engine::RectInt Crop(const ScreenShotOption& option, int w, int h);

/// Where a picture of reference size iw x ih goes on a bw x bh image: width x iw
/// by height x ih (floored, at most the image), at its anchor; a positive
/// offset moves it from its anchored edge toward the opposite one by that
/// fraction of the free space (of half of it for the centre anchors), clamped
/// inside the image. Anchor values outside the enumeration count as Left and
/// Bottom.
engine::RectInt Place(const ScreenShotOption& option, int bw, int bh, int iw, int ih);

}  // namespace ScreenShotOptionExtension
}  // namespace Korvi
