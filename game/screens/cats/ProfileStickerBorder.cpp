/*
 * Fits one reusable frame around the selected sticker or item and turns a touch on it into a
 * delete event. Attach stores the id, activates the object, then places, sizes and orders the
 * frame; LateUpdate keeps it on a sticker that is being dragged. The touch listener lives between
 * OnEnable and OnDisable, so a hidden border receives no touches, and OnTouch_Delete uses
 * whichever id was attached last.
 */
#include "game/screens/cats/ProfileStickerBorder.h"

#include <stdexcept>

#include "framework/core/EventBus.h"
#include "framework/storage/Constants.h"
#include "game/screens/cats/ColliderTouchChecker.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/core/GameEventType.h"

namespace {

constexpr int kBorderAboveItem = 10;

}  // namespace

void ProfileStickerBorder::Attach(ProfileStickerBase* item, int id) {
  ID = id;
  gameObject()->SetActive(true);
  if (!item) return;
  engine::SpriteRenderer* target = nullptr;
  for (engine::SpriteRenderer* s : item->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (s->gameObject()->CompareTag(kGizmoTag)) {
      target = s;
      break;
    }
  engine::Transform* targetTransform = target ? target->transform() : item->transform();
  transform()->SetPosition(targetTransform->position());
  if (target) SetBorderSize(target);
  engine::SpriteRenderer* frame = spBorderBg.get();
  // Runs after SetBorderSize because the corner is placed from the frame's new bounds. It becomes
  // the frame's child first, since the local scale set below is relative to that parent; a frame
  // size of 1.5 scales the corner by 1.5.
  if (engine::SpriteRenderer* corner = spCloseBg.get(); frame && corner) {
    corner->transform()->SetParent(frame->transform());
    const engine::Bounds b = frame->bounds();
    corner->transform()->SetPosition(
        {b.center.x + b.extents.x, b.center.y + b.extents.y, targetTransform->position().z});
    const float w = frame->size.x;
    corner->transform()->SetLocalScale({w, w, w});
  }
  const engine::SpriteRenderer* itemSprite = item->GetComponentInChildren<engine::SpriteRenderer>();
  // An item drawn at order 4 gets its frame at 14 and the corner at 15; without a sprite they are
  // 10 and 11.
  const int order = (itemSprite ? itemSprite->sortingOrder : 0) + kBorderAboveItem;
  if (frame) frame->sortingOrder = order;
  if (spCloseBg) spCloseBg->sortingOrder = order + 1;
  // For an item this also clears the previous sticker's target, which LateUpdate would otherwise
  // keep pulling the border back to.
  followTarget = dynamic_cast<ProfileSticker*>(item) ? targetTransform : nullptr;
}

void ProfileStickerBorder::SetBorderSize(engine::SpriteRenderer* target) {
  engine::SpriteRenderer* frame = spBorderBg.get();
  if (!frame || !target) return;
  engine::Transform* t = target->transform();
  const engine::Quaternion rotation = t->rotation();
  // World bounds are axis-aligned and grow with rotation: a 1 by 1 sprite turned 45 degrees
  // measures about 1.41 each way. The rotation is put back before the early return below.
  t->SetRotation(engine::Quaternion::identity());
  const engine::Bounds targetBounds = target->bounds();
  const engine::Bounds frameBounds = frame->bounds();
  t->SetRotation(rotation);
  const engine::Vector3 ts = targetBounds.size(), fs = frameBounds.size();
  if (fs.x <= 0 || fs.y <= 0) return;
  // Scales the frame's own size by the ratio of world sizes, so differing transform scales cancel
  // out: a target 3 wide against a frame measuring 2 with size 1 gives 1.5.
  frame->size = {ts.x / fs.x * frame->size.x, ts.y / fs.y * frame->size.y};
}

void ProfileStickerBorder::LateUpdate() {
  if (engine::Transform* target = followTarget.get()) transform()->SetPosition(target->position());
}

void ProfileStickerBorder::OnEnable() {
  engine::BoxCollider* collider = GetComponentInChildren<engine::BoxCollider>();
  if (!collider) return;
  registered_ = collider;
  ColliderTouchChecker::instance()->AddListener_TouchStart(
      collider, engine::ui::WeakCall(this, &ProfileStickerBorder::OnTouch_Delete));
}

void ProfileStickerBorder::OnDisable() {
  if (ColliderTouchChecker::IsExistInstance())
    ColliderTouchChecker::instance()->RemoveListener_TouchStart(registered_.get());
  registered_ = nullptr;
}

void ProfileStickerBorder::OnTouch_Delete() {
  bool sticker = false;
  try {
    // The item's table type picks the event; an id the table does not hold throws, and the touch
    // is dropped without an event.
    sticker = TableCatItem::instance()->GetData(ID).Type == Korvi::Constants::ITEM_TYPE_STICKER;
  } catch (const std::out_of_range&) {
    return;
  }
  Korvi::EventBus::Dispatch(
      sticker ? Korvi::GameEventType::OnTouch_DeleteSticker : Korvi::GameEventType::OnTouch_DeleteItem,
      Korvi::Value(ID));
}
