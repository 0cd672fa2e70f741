/*
 * Finds UI objects and moves them by way of cameras and panels. The position conversions share one
 * cached UI camera and fall back to a position taken from their inputs when it or the main camera
 * is missing. SetPosition also snaps its result; the Convert methods do not.
 */
#include "ui/widgets/WidgetKitUtil.h"

#include <algorithm>
#include <cmath>

#include "foundation/engine/SceneObjectExtension.h"
#include "foundation/runtime/Checked.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

namespace Korvi {

using namespace engine;
using namespace engine::ui;

Camera* WidgetKitUtil::GetCamera2D(const GameObject* ui, bool useCache) {
  if (useCache && _CAM2D) return _CAM2D.get();
  UICamera* uc = UICamera::FindCameraForLayer(ui->layer());
  Camera* cam = uc ? uc->cachedCamera() : nullptr;
  // Only a camera that was found is kept, so a failed lookup is tried again next time.
  if (useCache && cam) _CAM2D = cam;
  return cam;
}

std::optional<std::vector<UITweener*>> WidgetKitUtil::GetTweeners(GameObject* root) {
  std::vector<UITweener*> list = root->GetComponentsInChildren<UITweener>(false);
  if (auto* own = root->GetComponent<UITweener>(); own && std::find(list.begin(), list.end(), own) == list.end())
    list.push_back(own);
  if (list.empty()) return std::nullopt;
  // Exact end times: a rounded difference is no strict weak ordering, and sorting by it is undefined.
  std::stable_sort(list.begin(), list.end(),
                   [](UITweener* a, UITweener* b) { return a->delay + a->duration > b->delay + b->duration; });
  // The front element now ends last: delay 0.5 with duration 1 (end 1.5) stands ahead of delay 0
  // with duration 1.2.
  return list;
}

std::optional<std::vector<Behaviour*>> WidgetKitUtil::GetUIRects(GameObject* root) {
  std::vector<Behaviour*> list;
  // The searches below may already have found the root's own widget or panel, so duplicates are
  // dropped here, as are nulls.
  auto add = [&list](Behaviour* b) {
    if (b && std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
  };
  for (UIWidget* w : root->GetComponentsInChildren<UIWidget>(false)) add(w);
  for (UIPanel* p : root->GetComponentsInChildren<UIPanel>(false)) add(p);
  add(root->GetComponent<UIWidget>());
  add(root->GetComponent<UIPanel>());
  if (list.empty()) return std::nullopt;
  return list;
}

void WidgetKitUtil::CenterOn(UIScrollView* uiScroll, const Transform* target) {
  CenterOn(uiScroll, target->position());
}

void WidgetKitUtil::CenterOn(UIScrollView* uiScroll, Vector3 target) {
  UIPanel* panel = uiScroll->panel();
  if (!panel) return;
  Transform* pt = panel->transform();
  std::array<Vector3, 4> corners = panel->worldCorners();
  Vector3 c = pt->InverseTransformPoint((corners[2] + corners[0]) * 0.5f);
  Vector3 t = pt->InverseTransformPoint(target);
  bool h = uiScroll->canMoveHorizontally(), v = uiScroll->canMoveVertically();
  Vector3 offset{h ? t.x - c.x : 0, v ? t.y - c.y : 0, 0};
  // Panel and clip window move by opposite amounts, so the window stays put while the content
  // slides: a target 200 to the right of the middle moves the panel by -200 and the clip offset by
  // +200.
  pt->SetLocalPosition(pt->localPosition() - offset);
  panel->SetClipOffset(panel->clipOffset() + Vector2{offset.x, offset.y});

  Bounds b = uiScroll->bounds();
  Vector3 k = panel->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
  if (!h) k.x = 0;
  if (!v) k.y = 0;
  // This is a squared length, so a correction shorter than about 0.32 units does not move the
  // panel.
  if (k.x * k.x + k.y * k.y + k.z * k.z > 0.1f) {
    Vector3 p = pt->localPosition();
    pt->SetLocalPosition(
        {static_cast<float>(RoundHalfEven(p.x + k.x)), static_cast<float>(RoundHalfEven(p.y + k.y)), p.z + k.z});
  }
  panel->SetClipOffset(panel->clipOffset() - Vector2{k.x, k.y});
}

void WidgetKitUtil::ToggleButton(const std::array<UIButton*, 2>& items, bool isOn) {
  ToggleButton(std::array<GameObject*, 2>{items[0]->gameObject(), items[1]->gameObject()}, isOn);
}

void WidgetKitUtil::ToggleButton(const std::array<GameObject*, 2>& items, bool isOn) {
  SceneObjectExtension::ToggleActive(items[0], !isOn);
  SceneObjectExtension::ToggleActive(items[1], isOn);
}

Vector3 WidgetKitUtil::GetPosition(const Transform* ui, const Transform* target) {
  Camera* cam3D = Camera::main();
  Camera* cam2D = GetCamera2D(ui, true);
  // Returning the object's own position makes SetPosition leave it in place apart from the snap.
  if (!cam3D || !cam2D) return ui->position();
  // Viewport coordinates are relative to each camera's view, so a target in the middle of the 3D
  // view lands in the middle of the UI view.
  return cam2D->ViewportToWorldPoint(cam3D->WorldToViewportPoint(target->position()));
}

void WidgetKitUtil::SnapLocal(Transform* t) {
  Vector3 p = t->localPosition();
  // floor goes down for negatives too: -3.2 becomes -4, so the snap direction is the same on both
  // sides of 0.
  t->SetLocalPosition({std::floor(p.x), std::floor(p.y), 0});
}

void WidgetKitUtil::SetPosition(Transform* ui, const Transform* target) {
  ui->SetPosition(GetPosition(ui, target));
  SnapLocal(ui);
}

void WidgetKitUtil::SetPosition(Transform* ui, Vector3 viewportPoint) {
  if (Camera* cam2D = GetCamera2D(ui, true)) ui->SetPosition(cam2D->ViewportToWorldPoint(viewportPoint));
  SnapLocal(ui);
}

Vector3 WidgetKitUtil::Convert2DTo3D(const Transform* o2d, const Transform* o3d) {
  Camera* cam3D = Camera::main();
  Camera* cam2D = GetCamera2D(o2d, true);
  // x and y come from the UI object, depth from the 3D one; unless both cameras exist, this mix is
  // the result.
  Vector3 p{o2d->position().x, o2d->position().y, o3d->position().z};
  if (!cam3D || !cam2D) return p;
  return cam3D->ViewportToWorldPoint(cam2D->WorldToViewportPoint(p));
}

Vector3 WidgetKitUtil::Convert3DTo2D(const Transform* o3d, const Transform* o2d) {
  return Convert3DTo2D(o3d->position(), o2d);
}

Vector3 WidgetKitUtil::Convert3DTo2D(Vector3 point, const Transform* o2d) {
  Camera* cam3D = Camera::main();
  Camera* cam2D = GetCamera2D(o2d, true);
  // The point comes back unchanged, z included, unlike the flattened result below.
  if (!cam3D || !cam2D) return point;
  Vector3 w = cam2D->ScreenToWorldPoint(cam3D->WorldToScreenPoint(point));
  // Drops the depth that came through the 3D camera, so converted points lie on the plane z = 0.
  w.z = 0;
  return w;
}

}  // namespace Korvi
