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
  float bestDistance = INFINITY;
  for (Transform* c : transform()->children()) {
    if (!c->gameObject()->activeInHierarchy()) continue;
    float d = (c->position() - centre).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  if (best) CenterOn(best);
}

void UICenterOnChild::CenterOn(Transform* target) {
  UIScrollView* sv = FindScrollView();
  UIPanel* p = sv ? sv->panel() : nullptr;
  if (!p || !target) return;
  Vector4 r = p->finalClipRegion();
  Vector3 local = p->transform()->InverseTransformPoint(target->position());
  Vector3 offset{r.x - local.x, r.y - local.y, 0};
  if (!sv->canMoveHorizontally()) offset.x = 0;
  if (!sv->canMoveVertically()) offset.y = 0;
  sv->SetCurrentMomentum({});
  centered_ = target->gameObject();
  SpringPanel* sp = SpringPanel::Begin(p->gameObject(), p->transform()->localPosition() + offset, springStrength);
  Ref<UICenterOnChild> self = this;
  sp->onFinished = [self] {
    if (self && self->onFinished) self->onFinished();
  };
  if (onCenter) onCenter(target->gameObject());
}

}  // namespace engine::ui
