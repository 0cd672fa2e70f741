// The recycling list's two per-frame effects.

#include "ui/list/ScrollViewListBase.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/EasingUtil.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIScrollView.h"

namespace Korvi {

using engine::Vector3;
namespace ui = engine::ui;

// ---- Effects ----

void ScrollViewListBase::StartAnimation() {
  // Both effects loop without end, so a running routine is stopped first; otherwise two would set
  // the same rows every frame.
  if (itemScaleAct) {
    StopRoutine(scaleRoutine_);
    scaleRoutine_ = StartCoroutine(ScaleEffect());
  }
  if (itemDistanceAct) {
    StopRoutine(distanceRoutine_);
    distanceRoutine_ = StartCoroutine(DistanceEffect());
  }
}

engine::Routine ScrollViewListBase::DistanceEffect() {
  engine::Transform* centre = centerMark.get();
  engine::Transform* far = maxDistanceMark.get();
  if (!centre || !far) co_return;
  // Read once before the loop, so a mark moved later counts only when the routine is started
  // again.
  const Vector3 c = centre->position();
  const float span = std::abs(c.x - far->position().x);
  // Marks at the same x give k = 0: rows get no shift, and nothing is divided by zero.
  const float k = span > 0 ? 1.0f / span : 0.0f;
  while (true) {
    for (const auto& ref : itemList)
      if (ScrollViewItemBase* row = ref.get()) {
        const float x = row->transform()->position().x;
        // Marks 4 apart, a row 1 to the left, moveLimit 20: min(1 * 0.25, 1) * 20 = 5, passed on
        // as -5.
        float d = std::min(std::abs(x - c.x) * k, 1.0f) * row->moveLimit;
        row->MoveVisual(x < c.x ? -d : d);
      }
    co_await engine::NextFrame{};
  }
}

engine::Routine ScrollViewListBase::ScaleEffect() {
  while (true) {
    const bool vertical = IsVertical();
    for (const auto& ref : itemList)
      if (ScrollViewItemBase* row = ref.get())
        if (engine::Transform* target = row->GetScaleTarget()) {
          Vector3 w = target->position();
          // Distance is measured from the world origin, not from centerMark. With distLimit 0 the
          // easing is never reached, as d cannot be negative.
          const float d = std::abs(vertical ? w.y : w.x);
          const float scale =
              d < distLimit ? EasingUtil::QuadIn(distLimit - d, 1, scaleMax, distLimit) * scaleFactor : scaleFactor;
          row->SetScale(scale);
        }
    co_await engine::NextFrame{};
  }
}

}  // namespace Korvi
