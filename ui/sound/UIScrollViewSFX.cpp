/*
 * Init seeds the previous and current items and starts a coroutine that looks for the item in the
 * zone once a frame and plays when it is neither of the two.
 */
#include "ui/sound/UIScrollViewSFX.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace Korvi {

void UIScrollViewSFX::Awake() {
  checkH = rangeH > 0;
  checkV = rangeV > 0;
}

bool UIScrollViewSFX::IsInTargetZone(const engine::Transform* item) const {
  if (item == nullptr || !pivot || !item->gameObject()->activeSelf() || (!checkH && !checkV)) return false;
  const engine::Vector3 from = pivot->position();
  const engine::Vector3 at = item->position();
  if (checkH && !(std::abs(from.x - at.x) < rangeH)) return false;
  if (checkV && !(std::abs(from.y - at.y) < rangeV)) return false;
  return true;
}

engine::Transform* UIScrollViewSFX::FirstInTargetZone() const {
  // List order decides when several items are in the zone at once.
  for (const auto& item : itemList)
    if (IsInTargetZone(item.get())) return item.get();
  return nullptr;
}

void UIScrollViewSFX::Init(std::vector<engine::Ref<engine::Transform>> items, engine::Ref<engine::Transform> item) {
  itemList = std::move(items);
  prevItem = FirstInTargetZone();
  currItem = std::move(item);
  // Stops the watcher of an earlier Init, so two loops never tick for the same list.
  StopCoroutine(routine_);
  Play();
  routine_ = StartCoroutine(Watch());
}

engine::Routine UIScrollViewSFX::Watch() {
  while (true) {
    co_await engine::NextFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (itemList.empty()) continue;
    engine::Transform* found = FirstInTargetZone();
    if (found == nullptr || found == prevItem.get() || found == currItem.get()) continue;
    // After moving from A to B, finding A is quiet; finding C makes B the previous item, and A can
    // tick again.
    prevItem = currItem;
    currItem = found;
    Play();
  }
}

}  // namespace Korvi
