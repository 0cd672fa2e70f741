/*
 * Turns touches on sprite objects into editor events and drags. Enabling an object registers its
 * collider with ColliderTouchChecker, whose callbacks reach the virtual OnTouchStart and
 * OnTouchDown. For a sticker the two depend on each other through touchWorldPosOld: the start
 * records the finger's world point, and each later event moves the sticker by the distance from
 * the last recorded point. An item announces its touch and inherits the empty OnTouchDown.
 */
#include "game/screens/cats/ProfileStickerBase.h"

#include <algorithm>

#include "framework/core/EventBus.h"
#include "game/screens/cats/ColliderTouchChecker.h"
#include "game/screens/cats/PanelProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UICamera.h"
#include "shell/core/GameEventType.h"

engine::Vector3 UIWorldPoint(engine::Vector2 screenPos) {
  engine::ui::UICamera* uiCamera = engine::ui::UICamera::first();
  engine::Camera* camera = uiCamera ? uiCamera->cachedCamera() : nullptr;
  return camera ? camera->ScreenToWorldPoint({screenPos.x, screenPos.y, 0}) : engine::Vector3{};
}

void ProfileStickerBase::Init(int itemID) {
  ID = itemID;
  sp = GetComponentInChildren<engine::SpriteRenderer>();
  stickerCollider = GetComponentInChildren<engine::BoxCollider>();
}

int ProfileStickerBase::Depth() const {
  const engine::SpriteRenderer* s = sp.get();
  return s ? s->sortingOrder : 0;
}

void ProfileStickerBase::SetDepth(int depth) {
  if (engine::SpriteRenderer* s = sp.get()) s->sortingOrder = depth;
}

engine::Bounds ProfileStickerBase::StickerBounds() const {
  const engine::SpriteRenderer* s = sp.get();
  return s ? s->bounds() : engine::Bounds{};
}

void ProfileStickerBase::OnEnable() {
  engine::Collider* collider = GetComponentInChildren<engine::Collider>();
  if (!collider) return;
  // Remembered so that OnDisable removes the listeners from this very collider, whatever a new
  // search of the children would find by then.
  registered_ = collider;
  ColliderTouchChecker* checker = ColliderTouchChecker::instance();
  checker->AddListener_TouchStart(collider, engine::ui::WeakCall(this, &ProfileStickerBase::OnTouchStart));
  checker->AddListener_TouchDown(collider, engine::ui::WeakCall(this, &ProfileStickerBase::OnTouchDown));
}

void ProfileStickerBase::OnDisable() {
  if (!ColliderTouchChecker::IsExistInstance()) return;
  engine::Collider* collider = registered_.get();
  ColliderTouchChecker::instance()->RemoveListener_TouchStart(collider);
  ColliderTouchChecker::instance()->RemoveListener_TouchDown(collider);
  registered_ = nullptr;
}

void ProfileSticker::Init(int itemID, int depth) {
  ProfileStickerBase::Init(itemID);
  SetDepth(depth);
}

void ProfileSticker::OnTouchStart(engine::Vector2 touchPos) {
  if (!profile) return;
  // Must be set before the first OnTouchDown, or the sticker would jump by the distance from where
  // an earlier drag ended.
  touchWorldPosOld = UIWorldPoint(touchPos);
  Korvi::EventBus::Dispatch(Korvi::GameEventType::OnTouchStart_Sticker, Korvi::Value(ID));
}

void ProfileSticker::OnTouchDown(engine::Vector2 touchPos) {
  PanelProfile* panel = profile.get();
  if (!panel) return;
  const engine::Vector3 w = UIWorldPoint(touchPos);
  const engine::Vector3 at = transform()->position();
  const engine::Vector3 candidate{at.x + (w.x - touchWorldPosOld.x), at.y + (w.y - touchWorldPosOld.y), at.z};
  // The finger's point is stored, not the clamped place, so movement past the edge is not saved
  // up: the sticker moves back as soon as the finger turns round.
  touchWorldPosOld = w;
  const engine::Bounds b = panel->GetProfileBgBounds();
  const engine::Vector3 e = StickerBounds().extents;
  // The extents are half sizes around the position. With a background from -300 to 300 and an
  // extent of 40, x is kept within -260 to 260, so a candidate of 290 gives 260. With an extent of
  // 320 the limits cross: max gives at least 20, then min gives -20. The last step wins, which is
  // why the order differs between x and y.
  float x = std::max(candidate.x, b.min().x + e.x);
  x = std::min(x, b.max().x - e.x);
  float y = std::min(candidate.y, b.max().y - e.y);
  y = std::max(y, b.min().y + e.y);
  transform()->SetPosition({x, y, at.z});
}

void ProfileItemSticker::OnTouchStart(engine::Vector2) {
  Korvi::EventBus::Dispatch(Korvi::GameEventType::OnTouchStart_Item, Korvi::Value(ID));
}

void ProfileSticker::SetProfilePanel(PanelProfile* panel) { profile = panel; }
