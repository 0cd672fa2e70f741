/*
 * Makes a fixed set of child rows look like a much longer list: a row that falls too far behind
 * the view moves to the other end, and onInitializeItem fills it anew. SortBasedOnScrollMovement
 * lays the rows out, and Check wraps them again once the panel's clip offset has changed. A row's
 * logical index isn't stored but read from its position, so rows must sit at multiples of
 * itemSize.
 */
#include "platform/widgets/UIWrapContent.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

namespace engine::ui {

// Without a scroll view the list counts as vertical.
bool UIWrapContent::horizontal() const {
  UIScrollView* sv = scroll_.get();
  return sv && sv->movement == UIScrollView::Movement::Horizontal;
}

void UIWrapContent::Start() {
  scroll_ = GetComponentInParent<UIScrollView>();
  panel_ = GetComponentInParent<UIPanel>();
  SortBasedOnScrollMovement();
}

void UIWrapContent::SortBasedOnScrollMovement() {
  if (!scroll_) scroll_ = GetComponentInParent<UIScrollView>();
  if (!panel_) panel_ = GetComponentInParent<UIPanel>();
  const auto& rows = transform()->children();
  for (size_t i = 0; i < rows.size(); ++i) {
    Transform* t = rows[i];
    // Vertical rows run downward: with itemSize 100, row 2 sits at y -200.
    float p = static_cast<float>(i) * itemSize;
    t->SetLocalPosition(horizontal() ? Vector3{p, 0, 0} : Vector3{0, -p, 0});
    UpdateItem(t, static_cast<int>(i));
  }
  WrapContent();
  firstTime_ = false;
}

void UIWrapContent::Check() {
  UIPanel* p = panel_.get();
  if (!p) return;
  Vector2 o = p->clipOffset();
  // An unchanged offset means the view hasn't scrolled, so the walk over the rows is skipped.
  if (o == lastOffset_) return;
  lastOffset_ = o;
  WrapContent();
}

void UIWrapContent::UpdateItem(Transform* t, int index) {
  if (!onInitializeItem) return;
  Vector3 pos = t->localPosition();
  // The logical index keeps the sign of the position: y -300 with itemSize 100 is -3, so minIndex
  // and maxIndex of a vertical list are compared with negative numbers.
  int real = static_cast<int>(std::lround((horizontal() ? pos.x : pos.y) / itemSize));
  onInitializeItem(t->gameObject(), index, real);
}

void UIWrapContent::WrapContent() {
  UIPanel* p = panel_.get();
  const auto& rows = transform()->children();
  if (!p || rows.empty() || itemSize <= 0) return;
  const bool h = horizontal();
  // Half the length of all rows together. A row further than this from the view's centre moves by
  // the full length, which puts it past the opposite end.
  const float extents = itemSize * static_cast<float>(rows.size()) * 0.5f;
  // Centre and half size of the view in this object's space.
  auto corners = p->worldCorners();
  Vector3 c0 = transform()->InverseTransformPoint(corners[0]), c2 = transform()->InverseTransformPoint(corners[2]);
  float centre = h ? (c0.x + c2.x) / 2 : (c0.y + c2.y) / 2;
  float half = std::abs(h ? c2.x - c0.x : c2.y - c0.y) / 2;
  // Equal limits mean an endless list.
  auto inRange = [&](int real) { return minIndex == maxIndex || (real >= minIndex && real <= maxIndex); };
  // Rows that the view holds all at once have nowhere to wrap to: each keeps its own place
  // (a single row would otherwise move below an empty first place).
  const bool wraps = extents * 2 > half * 2;
  bool allWithinRange = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    Transform* t = rows[i];
    // A fast fling may carry a row more than one turn: wrap until it is back in place.
    for (size_t turn = 0; wraps && turn < rows.size(); ++turn) {
      Vector3 pos = t->localPosition();
      float v = h ? pos.x : pos.y;
      // Five rows of 100 have extents 250: with the centre at -300, the row at 0 is 300 away and
      // moves to -500, index -5.
      float distance = v - centre;
      float moved;
      if (distance < -extents)
        moved = v + extents * 2;
      else if (distance > extents)
        moved = v - extents * 2;
      else
        break;
      int real = static_cast<int>(std::lround(moved / itemSize));
      // A row whose new index is out of range stays put, which marks an end of the list.
      if (!inRange(real)) {
        allWithinRange = false;
        break;
      }
      t->SetLocalPosition(h ? Vector3{moved, pos.y, pos.z} : Vector3{pos.x, moved, pos.z});
      UpdateItem(t, static_cast<int>(i));
    }
    if (cullContent) {
      Vector3 pos = t->localPosition();
      float distance = (h ? pos.x : pos.y) - centre;
      // The margin of one itemSize keeps rows at the edge active: with half 150 and itemSize 100,
      // those less than 250 from the centre.
      bool visible = std::abs(distance) < half + itemSize;
      if (t->gameObject()->activeSelf() != visible) t->gameObject()->SetActive(visible);
    }
  }
  // The scroll view is held to its content only when a row was refused above; otherwise it may
  // scroll on freely.
  if (UIScrollView* sv = scroll_.get()) sv->restrictWithinPanel = !allWithinRange;
}

}  // namespace engine::ui
