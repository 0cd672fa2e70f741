#include "ui/list/ScrollViewItemBase.h"

#include <cmath>

#include "ui/list/ScrollViewListBase.h"

namespace Korvi {

void ScrollViewItemBase::Init(int index, ScrollViewListBase* list) {
  scrollView = list;
  wrapIndex = index;
  engine::Transform* mark = moveLimitMark.get();
  if (!mark) return;
  moveLimit = std::abs(mark->localPosition().x);
  children.clear();
  childrenOriginLocalPos.clear();
  for (engine::Transform* child : transform()->children()) {
    children.emplace_back(child);
    childrenOriginLocalPos.push_back(child->localPosition());
  }
}

void ScrollViewItemBase::SetScale(float scale) {
  if (engine::Transform* t = GetScaleTarget()) t->SetLocalScale({scale, scale, scale});
}

void ScrollViewItemBase::MoveVisual(float distance) {
  if (distance == curMoveX) return;
  curMoveX = distance;
  for (size_t i = 0; i < children.size(); ++i)
    if (engine::Transform* child = children[i].get()) {
      engine::Vector3 origin = childrenOriginLocalPos[i];
      engine::Vector3 now = child->localPosition();
      child->SetLocalPosition({origin.x + distance, now.y, now.z});
    }
}

}  // namespace Korvi
