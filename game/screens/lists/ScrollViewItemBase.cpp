#include "game/screens/lists/ScrollViewItemBase.h"

#include <cmath>

#include "game/screens/lists/ScrollViewBase.h"

void ScrollViewItemBase::SetScale(float scaleFactor) {
  if (engine::Transform* t = GetScaleTarget()) t->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
}

void ScrollViewItemBase::MoveVisual(float moveX) {
  if (moveX == curMoveX) return;
  curMoveX = moveX;
  for (size_t i = 0; i < children.size(); ++i) {
    engine::Transform* child = children[i].get();
    if (!child) continue;
    engine::Vector3 p = child->localPosition();
    child->SetLocalPosition({childrenOriginLocalPos[i].x + moveX, p.y, p.z});
  }
}

void ScrollViewItemBase::Init(int wrapIndex, ScrollViewBase* view) {
  scrollView = view;
  WrapIndex = wrapIndex;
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
