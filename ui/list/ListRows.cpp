/*
 * Lays out, ranges and scrolls the rows of a wrap content by its item size, the spacing from one
 * place to the next.
 */
#include "ui/list/ListRows.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIWrapContent.h"

namespace Korvi::ListRows {

using engine::Vector3;

namespace {

// Share of the distance to its target that a following scroll bar covers a step.
constexpr float kBarSmoothing = 0.2f;

}  // namespace

void SetWrapRange(engine::ui::UIWrapContent& wrap, bool vertical, int count) {
  if (vertical) {
    // Five records give -4 to 0. One record gives -1 to 0, and BindRow ignores the extra place
    // because it has no record.
    wrap.minIndex = -std::max(count - 1, 1);
    wrap.maxIndex = 0;
  } else {
    wrap.minIndex = 0;
    wrap.maxIndex = count - 1;
  }
}

void PlaceRowsFromStart(engine::ui::UIWrapContent& wrap, bool vertical) {
  const float size = static_cast<float>(wrap.itemSize);
  const auto& children = wrap.transform()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float p = static_cast<float>(i) * size;
    children[i]->SetLocalPosition(vertical ? Vector3{0, -p, 0} : Vector3{p, 0, 0});
    children[i]->gameObject()->SetActive(true);
  }
  wrap.SortBasedOnScrollMovement();
}

void MoveByRows(engine::ui::UIScrollView& scrollView, engine::ui::UIWrapContent& wrap, bool vertical, float amount) {
  const float size = static_cast<float>(wrap.itemSize);
  if (size <= 0) return;
  // An amount of 250 with rows of 100 goes as 100, 100 and 50; a negative amount takes the same
  // steps the other way.
  for (float left = amount; std::abs(left) > 0;) {
    const float step = std::clamp(left, -size, size);
    scrollView.MoveRelative(vertical ? Vector3{0, step, 0} : Vector3{step, 0, 0});
    wrap.WrapContent();
    left -= step;
  }
}

// From 0 towards 1 the bar shows 0.2, then 0.36, then 0.488.
float SmoothedBarValue(float shown, float target) { return shown + (target - shown) * kBarSmoothing; }

}  // namespace Korvi::ListRows
