/*
 * Scrolls a list until one child of this object sits at the centre of the panel's clip region.
 * Recenter chooses the child, either the nearest or the neighbour a long drag points to, and
 * CenterOn lets a SpringPanel move the panel there. Both get the list from FindScrollView, which
 * also registers this object as the list's centerOnChild.
 */
#include "platform/widgets/UICenterOnChild.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

namespace engine::ui {

UIScrollView* UICenterOnChild::FindScrollView() {
  if (!scrollView_) {
    scrollView_ = GetComponentInParent<UIScrollView>();
    if (UIScrollView* sv = scrollView_.get()) sv->centerOnChild = this;
  }
  return scrollView_.get();
}

void UICenterOnChild::Start() { FindScrollView(); }
void UICenterOnChild::OnEnable() { FindScrollView(); }

void UICenterOnChild::Recenter() {
  UIScrollView* sv = FindScrollView();
  UIPanel* p = sv ? sv->panel() : nullptr;
  if (!p) return;
  Vector4 r = p->finalClipRegion();
  Vector3 centre = p->transform()->TransformPoint({r.x, r.y, 0});
  Transform* best = nullptr;
  int bestIndex = -1;
  float bestDistance = INFINITY;
  const auto& children = transform()->children();
  for (size_t i = 0; i < children.size(); ++i) {
    Transform* c = children[i];
    if (!c->gameObject()->activeInHierarchy()) continue;
    // Squared distance is enough to compare by and saves a root per child.
    float d = (c->position() - centre).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
      bestIndex = static_cast<int>(i);
    }
  }
  // A drag past the threshold turns the page even when the current child is still the nearest.
  if (best && nextPageThreshold > 0 && best->gameObject() == centered_.get()) {
    Vector3 drag = sv->dragDistance();
    float along = sv->canMoveHorizontally() ? -drag.x : drag.y;  // towards later children
    // With a threshold of 50, a drag of x -80 gives 80 along the row and steps to the next child;
    // at exactly 50 the page stays.
    int step = along > nextPageThreshold ? 1 : along < -nextPageThreshold ? -1 : 0;
    int next = bestIndex + step;
    // No wrapping: past either end, or beside an inactive child, the nearest child is kept.
    if (step != 0 && next >= 0 && next < static_cast<int>(children.size()) &&
        children[static_cast<size_t>(next)]->gameObject()->activeInHierarchy())
      best = children[static_cast<size_t>(next)];
  }
  if (best) CenterOn(best);
}

void UICenterOnChild::CenterOn(Transform* target) {
  UIScrollView* sv = FindScrollView();
  UIPanel* p = sv ? sv->panel() : nullptr;
  if (!p || !target) return;
  Vector4 r = p->finalClipRegion();
  Vector3 local = p->transform()->InverseTransformPoint(target->position());
  // The panel moves opposite to the child: child at x 300, centre at 0, offset -300.
  Vector3 offset{r.x - local.x, r.y - local.y, 0};
  if (!sv->canMoveHorizontally()) offset.x = 0;
  if (!sv->canMoveVertically()) offset.y = 0;
  // Momentum left from the drag would pull against the spring.
  sv->SetCurrentMomentum({});
  centered_ = target->gameObject();
  SpringPanel* sp = SpringPanel::Begin(p->gameObject(), p->transform()->localPosition() + offset, springStrength);
  // Held weakly, because the spring may finish after this object is gone.
  Ref<UICenterOnChild> self = this;
  sp->onFinished = [self] {
    if (self && self->onFinished) self->onFinished();
  };
  // Runs as the movement begins; onFinished follows once the spring ends.
  if (onCenter) onCenter(target->gameObject());
}

}  // namespace engine::ui
