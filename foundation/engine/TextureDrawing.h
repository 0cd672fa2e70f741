#pragma once
// Pixel drawing into CPU textures (pixels, lines, rectangles, circles, flood
// fill), bilinear rescaling, sprites from textures and a gray material.
//
// Drawing changes the pixel store only; the caller applies when done. With
// `transformToLeftTopY` (the default) y is counted from the top row: row
// height - 1 - y. Every write is checked against the texture's size, so no
// coordinate, rectangle or circle can write outside the pixel store.

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace Korvi {

class TextureDrawingExtension {
 public:
  using Texture2D = engine::Texture2D;
  using Color = engine::Color;
  struct Point {
    int X = 0, Y = 0;
  };

  /// Row of the top-based y: height - 1 - y.
  static int TransformToLeftTopY(int y, int height) { return height - 1 - y; }
  static int TransformToLeftTopY(float y, int height) { return height - 1 - static_cast<int>(y); }
  static void Swap(int& a, int& b) {
    int t = a;
    a = b;
    b = t;
  }

  /// Writes when 0 <= x < width and 0 <= y < height (after the flip).
  static void DrawPixel(Texture2D& tex, int x, int y, Color color, bool transformToLeftTopY = true);
  /// The same against a size the caller read once.
  static void DrawPixel(Texture2D& tex, int x, int y, int width, int height, Color color,
                        bool transformToLeftTopY = true);
  /// A straight line when the ends share x or y, else Bresenham's line.
  static void DrawLine(Texture2D& tex, int x0, int y0, int x1, int y1, Color color, bool transformToLeftTopY = true);
  static void DrawLine(Texture2D& tex, engine::Vector2 start, engine::Vector2 end, Color color,
                       bool transformToLeftTopY = true);
  static void DrawLine(Texture2D& tex, engine::Vector3 start, engine::Vector3 end, Color color,
                       bool transformToLeftTopY = true);
  /// Both ends drawn.
  static void StraightLine(Texture2D& tex, int x0, int y0, int x1, int y1, Color color,
                           bool transformToLeftTopY = true);
  /// Bresenham; the end point itself is not drawn.
  static void Line(Texture2D& tex, int x0, int y0, int x1, int y1, Color color, bool transformToLeftTopY = true);
  /// The outline covers width + 1 by height + 1 pixels.
  static void DrawRectangle(Texture2D& tex, int x, int y, int w, int h, Color color, bool transformToLeftTopY = true);
  static void DrawRectangle(Texture2D& tex, engine::Rect rect, Color color, bool transformToLeftTopY = true);
  /// Clipped to the texture.
  static void DrawFilledRectangle(Texture2D& tex, int x, int y, int w, int h, Color color,
                                  bool transformToLeftTopY = true);
  static void DrawFilledRectangle(Texture2D& tex, engine::Rect rect, Color color, bool transformToLeftTopY = true);
  static void DrawCircle(Texture2D& tex, int x, int y, int radius, Color color, bool transformToLeftTopY = true);
  static void DrawFilledCircle(Texture2D& tex, int x, int y, int radius, Color color, bool transformToLeftTopY = true);
  /// Midpoint circle; nothing for a negative radius.
  static void Circle(Texture2D& tex, int x, int y, int radius, Color color, bool filled = false,
                     bool transformToLeftTopY = true);
  static void PlotCircle(Texture2D& tex, int dx, int x, int dy, int y, Color color, bool transformToLeftTopY = true);
  static void ScanLineCircle(Texture2D& tex, int dx, int x, int dy, int y, Color color,
                             bool transformToLeftTopY = true);
  /// Recolours the 4-connected area of the start's colour. A start outside the
  /// texture raises OutOfRangeError; a start already of newColor changes nothing.
  static void FloodFill(Texture2D& tex, int startX, int startY, Color newColor, bool transformToLeftTopY = true);
};

class TextureExtension {
 public:
  using Texture2D = engine::Texture2D;
  /// A texture of the same size; with `copy` the pixels too.
  static std::shared_ptr<Texture2D> Clone(const Texture2D& src, bool copy = true);
  /// Bilinear samples at (i mod w) / w, (i div w) / h; applied.
  static std::shared_ptr<Texture2D> CreateScaledTexture(const Texture2D& src, int w, int h);
  /// Scale 1 gives `src` itself, 0 the shared black texture; otherwise the size
  /// times scale rounded half to even (5 x 0.5 gives 2).
  static std::shared_ptr<Texture2D> CreateScaledTexture(const std::shared_ptr<Texture2D>& src, float scale);
  static std::shared_ptr<engine::Sprite> CreateSprite(const std::shared_ptr<Texture2D>& src, float ppu = 100);
  static std::shared_ptr<engine::Sprite> CreateSprite(const std::shared_ptr<Texture2D>& src, int w, int h,
                                                      float ppu = 100, bool useEngineResize = false);
  static std::shared_ptr<Texture2D> blackTexture();
};

class TextureUtil {
 public:
  using Texture2D = engine::Texture2D;
  /// A width x height texture of one colour, not applied. Negative sizes
  /// raise ArgumentOutOfRangeError.
  static std::shared_ptr<Texture2D> CreateTexture2D(int width, int height, engine::Color color);
  static std::shared_ptr<Texture2D> ScaleTexture(const Texture2D& source, int targetWidth, int targetHeight);
  /// A "_Clone" of the first renderer's material with "KORVI/MobileGrayscaleVert",
  /// given to every active renderer of the target; null when it has none.
  static std::shared_ptr<engine::Material> ChangeColorIntoGray(engine::GameObject* target);
};

}  // namespace Korvi
