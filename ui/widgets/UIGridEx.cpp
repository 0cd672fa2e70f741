/*
 * Places widgets and renderers relative to other things. The grid measures its items, turns the
 * sizes into running start offsets and moves the items there, directly or by springs, before
 * shifting them for the pivot. The other components work by frame: one repeats a grid's layout at
 * the end of the frame, one projects a 3D point into the UI camera's view, and one copies a
 * panel's render queue, with an offset, to renderers.
 */
#include "ui/widgets/UIGridEx.h"

#include <algorithm>

#include "foundation/runtime/Checked.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/SpringPosition.h"
#include "platform/widgets/UIMath.h"
#include "platform/widgets/UIPanel.h"
#include "ui/widgets/WidgetKitUtil.h"

namespace Korvi {

using namespace engine;
using namespace engine::ui;

// Only the size along the arrangement counts. A positive fixed size wins; otherwise the widget
// bounds are measured relative to the item itself.
float UIGridEx::ItemSize(const Transform* item) const {
  bool horizontal = arrangement == Arrangement::Horizontal;
  if (auto* fixed = item->gameObject()->GetComponent<UIGridItemBase>()) {
    int size = horizontal ? fixed->fixedWidth : fixed->fixedHeight;
    if (size > 0) return static_cast<float>(size);
  }
  Bounds b = UIMath::CalculateRelativeWidgetBounds(item, item);
  return horizontal ? b.size().x : b.size().y;
}

// Returns one entry more than the list has items. Sizes 100 and 50 with a span of 20 give 0, 120
// and 190.
std::vector<int> UIGridEx::Starts(const std::vector<Transform*>& list) const {
  // Running sums keep the layout linear; each start is rounded as CalcSize rounds it.
  std::vector<int> starts{0};
  double sum = 0;
  for (const Transform* item : list) {
    // The sum itself stays unrounded so that errors do not add up: two items of 10.3 with a span
    // of 20 start at 0 and 30 and end at 61, not 60.
    sum += ItemSize(item) + cellSpan;
    starts.push_back(static_cast<int>(RoundHalfEven(sum)));
  }
  return starts;
}

int UIGridEx::CalcSize(const std::vector<Transform*>& list, int limit) const {
  // Must precede the cast below, where a negative limit would become a huge count.
  if (limit <= 0) return 0;
  size_t n = std::min(static_cast<size_t>(limit), list.size());
  return Starts(std::vector<Transform*>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n))).back();
}

void UIGridEx::ResetPosition(const std::vector<Transform*>& list) {
  springs.clear();
  bool smooth = animateSmoothly && gameObject()->activeInHierarchy();
  bool horizontal = arrangement == Arrangement::Horizontal;
  std::vector<int> starts = Starts(list);
  for (size_t i = 0; i < list.size(); ++i) {
    Transform* t = list[i];
    float at = static_cast<float>(starts[i]);
    // A row grows towards positive x, a column towards negative y; the item's depth is kept.
    Vector3 pos = horizontal ? Vector3{at, 0, t->localPosition().z} : Vector3{0, -at, t->localPosition().z};
    if (!smooth || (animateFadeIn && IsFadingIn(t))) {
      t->SetLocalPosition(pos);
      smooth = false;
      continue;
    }
    auto* running = t->gameObject()->GetComponent<SpringPosition>();
    // A spring still under way is finished before the position is compared, and an item already in
    // place gets no new spring.
    if (running && running->enabled()) running->Finish();
    if (t->localPosition() != pos) springs.push_back(SpringPosition::Begin(t->gameObject(), pos, 15));
  }
  // The top left pivot needs no shift, as the first item already sits at 0. The empty test also
  // guards the index size - 1 below.
  if (pivot == Pivot::TopLeft || list.empty()) return;
  Vector2 po = UIMath::GetPivotOffset(pivot);
  float px = std::clamp(po.x, 0.0f, 1.0f), py = std::clamp(po.y, 0.0f, 1.0f);
  // Measured to the start of the last item, not its end. With starts 0 and 120 and px at 0.5, a
  // row shifts by -60 and its items land at -60 and 60.
  float extent = static_cast<float>(starts[list.size() - 1]);
  Vector3 shift = horizontal ? Vector3{-px * extent, 0, 0} : Vector3{0, (1 - py) * extent, 0};
  for (Transform* t : list) {
    auto* spring = t->gameObject()->GetComponent<SpringPosition>();
    // An item on a spring is still on its way, so its destination is shifted rather than its
    // present position.
    if (smooth && spring && spring->enabled())
      spring->target = spring->target + shift;
    else
      t->SetLocalPosition(t->localPosition() + shift);
  }
}

void UIGridReposition::Reposition() { StartCoroutine(RepositionRoutine()); }

Routine UIGridReposition::RepositionRoutine() {
  if (widGrid) widGrid->Reposition();
  co_await WaitForEndOfFrame{};
  // The grid is held weakly and may have been destroyed during the wait, hence the second test.
  if (widGrid) widGrid->Reposition();
  SetEnabled(false);
}

void UIFollowPosition::Init(Vector3 point) {
  target = point;
  Init(Camera::main(), WidgetKitUtil::GetCamera2D(gameObject(), false));
}

void UIFollowPosition::Init(Vector3 point, Camera* camera3D, Camera* camera2D) {
  target = point;
  Init(camera3D, camera2D);
}

void UIFollowPosition::Init(Camera* camera3D, Camera* camera2D) {
  cam3D = camera3D;
  cam2D = camera2D;
}

// Fills only the empty references, so cameras given through Init before Start are kept.
void UIFollowPosition::FillMissingCameras() {
  if (!cam3D) cam3D = Camera::main();
  if (!cam2D) cam2D = WidgetKitUtil::GetCamera2D(gameObject(), false);
}

void UIFollowPosition::Start() {
  compTransform = transform();
  FillMissingCameras();
}

void UIFollowPosition::Update() {
  if (!cam3D || !cam2D || !compTransform) return;
  // Viewport coordinates link the two cameras: a point in the middle of the 3D view lands in the
  // middle of the UI view.
  compTransform->SetPosition(cam2D->ViewportToWorldPoint(cam3D->WorldToViewportPoint(target)));
  WidgetKitUtil::SnapLocal(compTransform.get());
}

void RenderQueueModifier::Start() {
  renderers.clear();
  for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) renderers.emplace_back(r);
}

// Each early return leaves the last override in place. For a panel queue of 3000 and an offset of
// 1000, Front gives 4000 and Back 2000; renderers are written again only when that result changes.
void RenderQueueModifier::LateUpdate() {
  if (!target) return;
  UIPanel* panel = target->panel();
  if (!panel) return;
  const auto& drawn = panel->drawList();
  if (std::find(drawn.begin(), drawn.end(), target.get()) == drawn.end()) return;
  int q = panel->renderQueue() + (type == RenderType::Front ? queueOffset : -queueOffset);
  if (q == lastQueue) return;
  lastQueue = q;
  // The override is per renderer: shared materials, and whoever else draws with them, stay as they are.
  for (auto& r : renderers)
    if (r) r->renderQueueOverride = q;
}

}  // namespace Korvi
