#pragma once
// Renderer: a behaviour that draws something when a camera that sees its
// game object's layer renders. World sprites, particles and widget panels are
// renderers; cameras draw them in order of render queue, sorting layer,
// sorting order, then distance (farther first), then the order they were enabled.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"

namespace engine {

class Camera;

/// What a renderer needs to draw for one camera.
struct RenderContext {
  Painter& painter;
  const Camera& camera;
  Affine2D worldToPixels;  // world x/y -> target pixels, y up
  float pixelsPerUnit;     // target pixels per world unit
};

class Renderer : public Behaviour {
 public:
  std::shared_ptr<Material> material;
  int sortingOrder = 0;
  /// Which camera layers see it is decided by gameObject()->layer().
  int sortingLayerID() const { return sortingLayer_; }
  std::string sortingLayerName() const;
  void SetSortingLayerName(const std::string& name);
  void SetSortingLayerID(int id) { sortingLayer_ = id; }
  /// Set (>= 0) to draw in another queue than the material's (a queue modifier moves a panel
  /// in front of or behind world effects).
  int renderQueueOverride = -1;
  /// The override when set, else the material's queue, else 3000.
  virtual int renderQueue() const {
    return renderQueueOverride >= 0 ? renderQueueOverride : material ? material->renderQueue : 3000;
  }

  /// Draws for one camera. Called only while the renderer is enabled and active.
  virtual void Render(RenderContext& ctx) = 0;
  /// The world bounds of what it draws (for picking and layout).
  virtual Bounds bounds() const { return {}; }

  /// Every enabled renderer, in the order they were enabled (engine code).
  static const std::vector<Renderer*>& active();

  /// Subclasses that override these must call them: they register the renderer with the cameras.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingLayer_ = 0;
  long enableSerial_ = 0;
  friend class Camera;
};

}  // namespace engine
