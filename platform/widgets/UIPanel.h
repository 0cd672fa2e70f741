#pragma once
// UIPanel: draws the widgets below it (down to the next panel) in ascending
// widget depth, clipped to its clip region when it clips, with an alpha that
// multiplies into every widget and into child panels. Panels are drawn by the
// UI camera in ascending panel depth.
//
// The clip region is given in the panel's local space as a centre and size
// (`baseClipRegion`) moved by `clipOffset`; a scroll view moves the panel's
// transform and shifts the offset back, so the region stays put on screen
// while the content slides.

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace engine::ui {

class UIWidget;

enum class Clipping { None, SoftClip, ConstrainButDontClip };

class UIPanel : public Renderer {
 public:
  Clipping clipping = Clipping::None;
  /// Centre x, centre y, width, height, in local units.
  Vector4 baseClipRegion = Vector4(0, 0, 300, 200);
  Vector2 clipSoftness = Vector2(4, 4);

  int depth() const { return sortingOrder; }
  void SetDepth(int d) { sortingOrder = d; }
  float alpha = 1;
  /// Own alpha x the final alpha of the panels above it.
  float finalAlpha() const;

  Vector2 clipOffset() const { return clipOffset_; }
  /// Moves the clip region; onClipMove runs when it actually moved.
  void SetClipOffset(Vector2 o);
  std::function<void(UIPanel*)> onClipMove;
  bool hasClipping() const { return clipping == Clipping::SoftClip; }
  /// Clips, or at least constrains content to its region (scroll views need one of these).
  bool hasClipRegion() const { return clipping != Clipping::None; }
  /// Region with the offset applied: centre x, centre y, width, height.
  Vector4 finalClipRegion() const;
  /// Corners of the region in world space (the UI camera's view when the panel does not clip).
  std::array<Vector3, 4> worldCorners() const;
  Vector2 GetViewSize() const;
  /// Is the world point inside the region (and every clipping panel above)?
  bool IsVisible(Vector3 worldPos) const;
  bool IsVisible(const UIWidget& w) const;
  /// How far local bounds (min, max) must move so that they stay inside the region, or, when
  /// larger than it on an axis, so that they cover it; zero when they already do.
  Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

  /// The panel above this one, or null.
  UIPanel* parentPanel() const;
  /// Every enabled panel.
  static const std::vector<UIPanel*>& list();

  /// The widgets this panel draws, in draw order (valid after a render; refreshed by Collect).
  const std::vector<UIWidget*>& drawList() const { return drawList_; }
  void CollectWidgets();

  void Render(RenderContext& ctx) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool PixelClip(const RenderContext& ctx, RectInt& out) const;
  Vector2 clipOffset_;
  std::vector<UIWidget*> drawList_;
  // Beside each drawn widget: its alpha times those above it up to the panel (finalAlpha
  // without the panel's), or below 0 for a widget on the panel's own object.
  std::vector<float> drawAlpha_;
  std::vector<float> aboveScratch_;
};

}  // namespace engine::ui
