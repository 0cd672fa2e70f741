/*
 * Binds a pooled row to its view and leaves sideways shifts to the ListRows helpers, which rely on
 * Init having recorded the children before MoveVisual runs.
 */
#include "game/screens/lists/ScrollViewItemBase.h"

#include "game/screens/lists/ScrollViewBase.h"
#include "ui/list/ListRows.h"

void ScrollViewItemBase::SetScale(float scaleFactor) {
  if (engine::Transform* t = GetScaleTarget()) t->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
}

void ScrollViewItemBase::MoveVisual(float moveX) { Korvi::ListRows::PushSideways(*this, moveX); }

void ScrollViewItemBase::Init(int wrapIndex, ScrollViewBase* view) {
  scrollView = view;
  WrapIndex = wrapIndex;
  Korvi::ListRows::RecordSidewaysPush(*this);
}
