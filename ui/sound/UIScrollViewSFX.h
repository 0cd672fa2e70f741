#pragma once
// Ticks while a scroll list moves: plays `target` each time another list item
// enters the target zone around `pivot`. Going back to the item before the
// current one does not tick, so a list rocking between two items stays quiet.
//
// The zone is |pivot - item| < rangeH along x and < rangeV along y, in world
// units and world positions; a range of 0 or less switches its axis off (with
// both off no item is ever in the zone). Only items whose own object is
// active count.

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "ui/sound/SoundKitPlayBase.h"

namespace Korvi {

class UIScrollViewSFX : public SoundKitPlayBase {
 public:
  engine::Ref<engine::Transform> pivot;  // weak
  float rangeH = 0.1f;
  float rangeV = 0.3f;
  /// Set when the component is first activated, from the ranges.
  bool checkH = false;
  bool checkV = false;
  std::vector<engine::Ref<engine::Transform>> itemList;  // weak
  engine::Ref<engine::Transform> prevItem, currItem;     // weak

  /// Watches `items` from now on, with `item` as the current one: ticks once
  /// at once, then checks at the end of every frame, from the next one on.
  void Init(std::vector<engine::Ref<engine::Transform>> items, engine::Ref<engine::Transform> item);
  bool IsInTargetZone(const engine::Transform* item) const;

  void Awake() override;

 private:
  engine::Transform* FirstInTargetZone() const;
  engine::Routine Watch();
  engine::Coroutine routine_;
};

}  // namespace Korvi
