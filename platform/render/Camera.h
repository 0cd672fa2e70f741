#pragma once
// An orthographic camera looking along +z. It draws the renderers on the
// layers of its culling mask into the screen frame or its target texture.
// Cameras draw in ascending depth; a camera with a target texture draws into
// it and not onto the screen.

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/Texture2D.h"

namespace engine {

class Painter;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

/// A texture that cameras draw into.
class RenderTexture : public Texture2D {
 public:
  RenderTexture(int width, int height, int depthBits = 16) : Texture2D(width, height), depth(depthBits) {}
  int depth;

  /// The target Texture2D::ReadPixels reads from; none (the screen frame) unless set.
  /// Setting one keeps it alive until it is replaced or cleared.
  static const std::shared_ptr<RenderTexture>& active();
  static void SetActive(std::shared_ptr<RenderTexture> target);
};

class Camera : public Behaviour {
 public:
  /// Half the view's height in world units.
  float orthographicSize = 6.4f;
  float depth = 0;
  /// Bit i set: draws objects on layer i. All layers by default.
  int cullingMask = ~0;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 0);
  /// Where on its target it draws, in normalised coordinates.
  Rect rect = Rect(0, 0, 1, 1);
  std::shared_ptr<RenderTexture> targetTexture;

  /// The camera tagged "MainCamera" that is enabled, or null.
  static Camera* main();
  /// Enabled cameras in ascending depth.
  static std::vector<Camera*> allCameras();
  /// The same into a list the caller keeps (no allocation once it has grown).
  static void CollectCameras(std::vector<Camera*>& out);

  /// Size of what it draws into, in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1; }

  /// Screen points are pixels of the target, y up; z is kept as the distance along the view.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  /// Draws now into `target` (or its own target texture, or the screen frame when null).
  void Render();
  /// The same, drawing only the pixels of `region` (target pixels; the rest is left as it
  /// was), for a caller that reads no more than that block.
  void Render(RectInt region);
  void RenderInto(Texture2D& target) const;
  void RenderInto(Texture2D& target, RectInt region) const;
  /// Draws through `painter` (its target, inside its bounds). Its clear is deferred and may
  /// still be pending when it returns, so that a camera drawing next onto the same target
  /// can cover it; the caller flushes the painter when the target is done.
  void RenderWith(Painter& painter) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  long enableSerial_ = 0;
};

}  // namespace engine
