/*
 * Gives a row its number and its list, and hands the sideways push to the shared helpers: Init
 * records the positions that MoveVisual later offsets.
 */
#include "ui/list/ScrollViewItemBase.h"

#include "ui/list/ListRows.h"
#include "ui/list/ScrollViewListBase.h"

namespace Korvi {

void ScrollViewItemBase::Init(int index, ScrollViewListBase* list) {
  scrollView = list;
  wrapIndex = index;
  ListRows::RecordSidewaysPush(*this);
}

void ScrollViewItemBase::SetScale(float scale) {
  if (engine::Transform* t = GetScaleTarget()) t->SetLocalScale({scale, scale, scale});
}

void ScrollViewItemBase::MoveVisual(float distance) { ListRows::PushSideways(*this, distance); }

}  // namespace Korvi
