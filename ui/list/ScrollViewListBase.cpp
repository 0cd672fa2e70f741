/*
 * Shows a list of records through a limited set of row objects that are rebound as the view
 * scrolls. Init stores the records and starts a routine that waits for the wrap content, creates
 * the rows, sets the first focus and starts the animation. Jumps go through Move, during which the
 * wrap content calls OnUpdateListItem to bind rows to records. Long jumps and record replacement
 * share the ignoreSetData flag, so rows just store records on the way and are redrawn at the end.
 * Rows are matched to records by id, while the focus is kept as an index into the record list.
 */
#include "ui/list/ScrollViewListBase.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "ui/list/ListRows.h"
#include "ui/list/UIWrapContentExtend.h"
#include "ui/widgets/WidgetKitUtil.h"

namespace Korvi {

using engine::Vector3;
namespace ui = engine::ui;

namespace {

// Slack in local units, so that a row on the clip edge still counts as fully shown when float
// rounding puts it slightly outside.
constexpr float kEdgeTolerance = 0.01f;

}  // namespace

// ---- Sizes and geometry ----

int ScrollViewListBase::GetItemSize() const { return wrapContent ? wrapContent->itemSize : 0; }

bool ScrollViewListBase::IsVertical() const {
  return scrollView && scrollView->movement == ui::UIScrollView::Movement::Vertical;
}

// An assigned panel wins over the scroll view's own; null when there is neither.
ui::UIPanel* ScrollViewListBase::clipPanel() const {
  if (ui::UIPanel* p = uiPanel.get()) return p;
  return scrollView ? scrollView->panel() : nullptr;
}

float ScrollViewListBase::ClipSize() const {
  ui::UIPanel* p = clipPanel();
  if (!p) return 0;
  engine::Vector4 r = p->finalClipRegion();
  // The region's z is its width and w its height, so this is the extent along the scroll
  // direction.
  return IsVertical() ? r.w : r.z;
}

// The length of all records laid end to end, not of the rows that exist: 20 records of 80 give
// 1600.
float ScrollViewListBase::RowLength() const {
  return static_cast<float>(GetItemSize()) * static_cast<float>(itemDataList ? itemDataList->size() : 0);
}

// Without a panel the clip size is 0, so only a list of no length fits.
bool ScrollViewListBase::AllRecordsFit() const { return ClipSize() >= RowLength(); }

// Whole rows only: a clip of 450 with rows of 100 gives 4. A row size of 0 gives 0 instead of a
// division by zero.
int ScrollViewListBase::GetVisibleItemCount() const {
  int row = GetItemSize();
  return row > 0 ? static_cast<int>(ClipSize() / static_cast<float>(row)) : 0;
}

void ScrollViewListBase::SetDepth(int depth) {
  if (ui::UIPanel* p = clipPanel()) p->SetDepth(depth);
}

// Converts a world corner into the wrap content's space, where the rows' local positions can be
// compared with it directly. The result shifts as the content scrolls, so read it again after a
// move.
Vector3 ScrollViewListBase::ClipCorner(int corner) const {
  ui::UIPanel* p = clipPanel();
  engine::Transform* wrap = wrapContentTransform_.get();
  if (!p || !wrap) return {};
  return wrap->InverseTransformPoint(p->worldCorners()[static_cast<size_t>(corner)]);
}

Vector3 ScrollViewListBase::GetClipAreaBL() const { return ClipCorner(0); }
Vector3 ScrollViewListBase::GetClipAreaTR() const { return ClipCorner(2); }

// The point of the clip area named by the content pivot: Top gives the middle of the upper edge,
// TopLeft the upper left corner. CenterOnDirectly brings the wanted record to this point.
Vector3 ScrollViewListBase::GetCenterLocalPos() const {
  Vector3 bl = GetClipAreaBL(), tr = GetClipAreaTR();
  Vector3 mid = (bl + tr) * 0.5f;
  using P = ui::Pivot;
  P pivot = scrollView ? scrollView->contentPivot : P::Center;
  switch (pivot) {
    case P::TopLeft:
      return {bl.x, tr.y, bl.z};
    case P::Top:
      return {mid.x, tr.y, mid.z};
    case P::TopRight:
      return {tr.x, tr.y, tr.z};
    case P::Left:
      return {bl.x, mid.y, bl.z};
    case P::Right:
      return {tr.x, mid.y, tr.z};
    case P::BottomLeft:
      return {bl.x, bl.y, bl.z};
    case P::Bottom:
      return {mid.x, bl.y, mid.z};
    case P::BottomRight:
      return {tr.x, bl.y, tr.z};
    default:
      return mid;
  }
}

// ---- Lifecycle ----

void ScrollViewListBase::CacheTransforms() {
  if (!scrollViewTransform_ && scrollView) scrollViewTransform_ = scrollView->transform();
  if (!wrapContentTransform_ && wrapContent) wrapContentTransform_ = wrapContent->transform();
}

void ScrollViewListBase::Awake() { CacheTransforms(); }

// Nothing is animated until InitRoutine has set `started`; from then on each enable starts the
// animation again.
void ScrollViewListBase::OnEnable() {
  if (started) StartAnimation();
}

void ScrollViewListBase::OnDestroy() {
  for (auto* list : {&onDragStarted, &onDragFinished, &onMoveStarted, &onMoveWillFinished, &onMoveFinished})
    list->clear();
}

void ScrollViewListBase::Init(std::shared_ptr<DataList> records, Config cfg) {
  // Covers a call that arrives before Awake; a transform already cached is kept.
  CacheTransforms();
  // A null or empty list leaves the earlier records and settings as they were.
  if (!records || records->empty()) return;
  config = std::move(cfg);
  itemDataList = std::move(records);
  // ResetPosition returns to this place, so call Init while the scroll view stands at its start.
  if (engine::Transform* t = scrollViewTransform_.get()) originScrollViewLocalPos = t->localPosition();
  initTask_ = Task(InitRoutine(this), true);
}

// The order matters: the rows must exist before the focus step, which looks at the front row and
// scrolls. The routine holds the list by Ref because it can outlast the list while it waits.
engine::Routine ScrollViewListBase::InitRoutine(engine::Ref<ScrollViewListBase> self) {
  while (self && self->wrapContent && self->wrapContent->firstTime()) co_await engine::NextFrame{};
  // The list may have been destroyed during a frame of waiting; nothing below may touch it then.
  if (!self) co_return;
  self->OnBeforeCreatingItems();
  self->CreateItems();
  self->InitScrollBar();
  if (self->config.initialFocusType == InitialFocusType::DirectMove)
    self->InitFocusDirect(self->config.dataIndex);
  else
    self->InitFocusCenterOn(self->config.dataIndex);
  // The focus jump can leave the content beyond its bounds. It is pulled back first, so that the
  // scroll bar then shows the final place.
  if (ui::UIScrollView* sv = self->scrollView.get()) sv->RestrictWithinBounds(true);
  self->UpdateScrollBar(true);
  // The buttons' click lists hold each handler once, however often the list starts.
  auto bindOnce = [&](ui::UIButton* button, int& id, void (ScrollViewListBase::*handler)()) {
    if (!button) return;
    ui::EventDelegate::Remove(button->onClick, id);
    // The handler captures a Ref instead of a raw pointer, so a button that outlives the list does
    // nothing when clicked.
    engine::Ref<ScrollViewListBase> list = self;
    id = ui::EventDelegate::Add(button->onClick, [list, handler] {
      if (list) (list.get()->*handler)();
    });
  };
  bindOnce(self->btnScrollUp.get(), self->scrollUpHandler_, &ScrollViewListBase::OnClick_ScrollUp);
  bindOnce(self->btnScrollDn.get(), self->scrollDnHandler_, &ScrollViewListBase::OnClick_ScrollDn);
  self->started = true;
  self->BindScrollViewEvents();
  self->StartAnimation();
}

// ---- Rows ----

void ScrollViewListBase::ClearItems() {
  for (auto& ref : itemList)
    if (ScrollViewItemBase* row = ref.get()) {
      // The hook runs while the row's object is still alive.
      row->OnBeforeDestroy();
      engine::Object::DestroyImmediate(row->gameObject());
    }
  itemList.clear();
}

// Fits the number of rows to the records and keeps the rows it can. With 30 records and a maximum
// of 8 there are 8 rows; going down to 3 records destroys the last five. An empty record list
// destroys every row, while a null one leaves them as they are.
void ScrollViewListBase::CreateItems() {
  UIWrapContentExtend* wrap = wrapContent.get();
  if (!wrap || !itemDataList) return;
  const int n = static_cast<int>(itemDataList->size());
  // Rows go from the back, so the remaining ones keep numbers that match their positions in
  // itemList.
  while (static_cast<int>(itemList.size()) > n) {
    if (ScrollViewItemBase* row = itemList.back().get()) {
      row->OnBeforeDestroy();
      engine::Object::DestroyImmediate(row->gameObject());
    }
    itemList.pop_back();
  }
  const int wanted = std::min(n, GetMaxItemNum());
  while (static_cast<int>(itemList.size()) < wanted) {
    engine::GameObject* go = nullptr;
    // A template object given by reference takes precedence over the template path.
    if (engine::GameObject* original = config.itemTemplateRef.get())
      go = engine::Object::Instantiate(original, wrap->transform());
    else
      go = engine::Templates::Instantiate(config.itemTemplatePath, wrap->transform());
    ScrollViewItemBase* row = go ? go->GetComponent<ScrollViewItemBase>() : nullptr;
    if (!row) {
      engine::Log::Error("[ScrollViewListBase] CreateItems:: the row template has no row component");
      // The new object is not in itemList yet, so it would be left behind if it were not destroyed
      // here. The loop then stops, since the same template would be used again; rows made earlier
      // stay in use.
      if (go) engine::Object::DestroyImmediate(go);
      break;
    }
    // This number is the row's index in itemList, the same one OnUpdateListItem uses to find it.
    // The names run 00, 01, 02 and so on.
    const int position = static_cast<int>(itemList.size());
    go->SetName(Format("{0:00}", position));
    row->Init(position, this);
    itemList.emplace_back(row);
  }
  ListRows::SetWrapRange(*wrap, IsVertical(), n);
  // The range and this callback are in place before the sort, so that a row bound during the sort
  // gets its record.
  wrap->onInitializeItem = engine::ui::WeakCall(this, &ScrollViewListBase::OnUpdateListItem);
  wrap->SortBasedOnScrollMovement();
  if (AllRecordsFit())
    if (ui::UIScrollView* sv = scrollView.get()) sv->disableDragIfFits = true;
}

void ScrollViewListBase::OnUpdateListItem(engine::GameObject*, int rowPosition, int index) {
  ListRows::BindRow(itemList, itemDataList.get(), rowPosition, index, ignoreSetData);
}

// Looks each record up again by the id its row holds, so a new object under the same id is picked
// up. A row whose id has left the list is not redrawn.
void ScrollViewListBase::UpdateAllItem() {
  for (auto& ref : itemList)
    if (ScrollViewItemBase* row = ref.get())
      if (auto record = GetData(row->GetDataId())) row->SetData(std::move(record));
}

void ScrollViewListBase::ResetPosition() {
  ui::UIScrollView* sv = scrollView.get();
  engine::Transform* svT = scrollViewTransform_.get();
  UIWrapContentExtend* wrap = wrapContent.get();
  if (!sv || !svT || !wrap) return;
  // Spring and momentum are stopped first, or they could carry the view away from the start again.
  sv->DisableSpring();
  sv->SetCurrentMomentum({});
  // Cancels the whole distance scrolled: with the origin at y 0 and the view at y 300 it moves by
  // -300.
  sv->MoveRelative(originScrollViewLocalPos - svT->localPosition());
  ListRows::PlaceRowsFromStart(*wrap, IsVertical());
}

void ScrollViewListBase::Move(float amount) {
  ui::UIScrollView* sv = scrollView.get();
  UIWrapContentExtend* wrap = wrapContent.get();
  if (sv && wrap) ListRows::MoveByRows(*sv, *wrap, IsVertical(), amount);
  // Runs even if nothing could be moved, so the bar agrees with the view after each call.
  UpdateScrollBar(true);
}

// Turns a position of the scroll view into a signed distance along the scroll axis and ignores the
// other axis: from y 100 to y 340 the list moves by 240.
void ScrollViewListBase::Move(Vector3 target) {
  engine::Transform* svT = scrollViewTransform_.get();
  if (!svT) return;
  Vector3 now = svT->localPosition();
  Move(IsVertical() ? target.y - now.y : target.x - now.x);
}

// Goes by the record stored in the row, so it also works before the row is redrawn. Null means
// that no row holds the record now, as when it is scrolled far away.
ScrollViewItemBase* ScrollViewListBase::RowShowing(int dataId) const {
  for (const auto& ref : itemList)
    if (ScrollViewItemBase* row = ref.get(); row && row->GetDataId() == dataId) return row;
  return nullptr;
}

// ---- Replacing the records ----

void ScrollViewListBase::SetDataList(std::shared_ptr<DataList> records, bool resetPos) {
  itemDataList = std::move(records);
  ListRows::Steps::MoveStoringOnly(*this, [&] {
    CreateItems();
    engine::Transform* svT = scrollViewTransform_.get();
    // Must be read before ResetPosition, which moves the scroll view.
    const Vector3 remembered = svT ? svT->localPosition() : Vector3{};
    ResetPosition();
    if (!resetPos)
      ListRows::Steps::KeepPlace(*this, remembered);
    else if (scrollView)
      scrollView->DisableSpring();
  });
}

// True when the last row's leading edge has reached or passed the start of the clip area, so
// little or nothing of the list is left in view. With a half size of 50, a last row at y -400 has
// its upper edge at -350; a clip top of -380 lies below that and gives true. A last record without
// a row gives false.
bool ScrollViewListBase::IsLastItemOutsideMin() const {
  if (!itemDataList || itemDataList->empty()) return false;
  ScrollViewItemBase* row = RowShowing(itemDataList->back()->dataId);
  if (!row) return false;
  Vector3 p = row->transform()->localPosition();
  const float half = GetItemHalfSize();
  return IsVertical() ? GetClipAreaT() <= p.y + half : GetClipAreaL() >= p.x - half;
}

// Needs a list with records; KeepPlace gets here only after IsLastItemOutsideMin has found the
// last one. With the clip's lower edge at -880 and the last row's at -450, the list moves by -430
// and the two edges meet.
void ScrollViewListBase::AttachToMax() {
  ScrollViewItemBase* row = RowShowing(itemDataList->back()->dataId);
  if (!row) return;
  Vector3 p = row->transform()->localPosition();
  const float half = GetItemHalfSize();
  // Moving the content by d moves the clip area by -d in the content's space.
  Move(IsVertical() ? GetClipAreaB() - (p.y - half) : GetClipAreaR() - (p.x + half));
}

// The record list is shared, so anyone else holding it sees the removal too. The scroll place is
// kept where possible, and the rows are refreshed even if the id was not found.
void ScrollViewListBase::RemoveData(int dataId) {
  if (!itemDataList) return;
  auto& list = *itemDataList;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r && r->dataId == dataId; });
  if (it != list.end()) list.erase(it);
  SetDataList(itemDataList, false);
}

// Draws the record on the row that holds its id now and does nothing if there is none.
// itemDataList is not changed, so pass the list's own object if the change is to outlast the next
// rebind.
void ScrollViewListBase::UpdateData(const std::shared_ptr<DataBase>& record, bool focus) {
  if (!record) return;
  ScrollViewItemBase* row = RowShowing(record->dataId);
  if (!row) return;
  row->SetData(record);
  if (focus) row->SetFocus(true);
}

std::shared_ptr<ScrollViewListBase::DataBase> ScrollViewListBase::GetData(int dataId) const {
  int index = GetDataIndex(dataId);
  return index < 0 ? nullptr : (*itemDataList)[static_cast<size_t>(index)];
}

// The position in the record list; GetItemIndex gives the position among the row objects. With
// eight rows, record 20 may well be held by row 4.
int ScrollViewListBase::GetDataIndex(int dataId) const {
  if (!itemDataList) return -1;
  const auto& list = *itemDataList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->dataId == dataId) return static_cast<int>(i);
  return -1;
}

int ScrollViewListBase::GetItemIndex(int dataId) const {
  for (size_t i = 0; i < itemList.size(); ++i)
    if (ScrollViewItemBase* row = itemList[i].get(); row && row->GetDataId() == dataId) return static_cast<int>(i);
  return -1;
}

// ---- Focus ----

void ScrollViewListBase::FocusItem(int dataIndex, bool isDirect) {
  if (isDirect)
    InitFocusDirect(dataIndex);
  else
    InitFocusCenterOn(dataIndex);
}

// Called by the centring component and by the focus methods here. An object without a row
// component leaves the focus as it was.
void ScrollViewListBase::OnFocusItemObject(engine::GameObject* go) {
  ScrollViewItemBase* row = go ? go->GetComponent<ScrollViewItemBase>() : nullptr;
  if (!row) return;
  focusedDataIndex = GetDataIndex(row->GetDataId());
  OnFocusItem(row);
}

void ScrollViewListBase::InitFocusCenterOn(int dataIndex) {
  if (UIWrapContentExtend* wrap = wrapContent.get()) uiCenterOnChild = wrap->GetComponent<ui::UICenterOnChild>();
  if (ui::UICenterOnChild* centre = uiCenterOnChild.get()) {
    centre->onCenter = engine::ui::WeakCall(this, &ScrollViewListBase::OnFocusItemObject);
  }
  // A negative index asks for no particular record: the first row takes the focus and the view
  // stays put.
  if (dataIndex < 0) {
    if (!itemList.empty() && itemList.front()) OnFocusItemObject(itemList.front()->gameObject());
    return;
  }
  // The game numbers its records 0, 1, 2 ... in list order, so the index serves as the id.
  CenterOnDirectly(dataIndex);
}

// Reaches a record that no row holds yet: it works out where that row would stand, jumps there,
// and lets CenterOn finish once the rows have their records.
void ScrollViewListBase::CenterOnDirectly(int dataId) {
  ListRows::Steps::MoveStoringOnly(*this, [&] {
    ResetPosition();
    int index = GetDataIndex(dataId);
    // This leaves only the jump; the redraw and the CenterOn call below still run.
    if (index < 0 || itemList.empty() || !itemList.front()) return;
    Vector3 first = itemList.front()->transform()->localPosition();
    // Counting starts at the front row, hence the reset beforehand. In a vertical list with rows
    // of 100 and the first at y 0, index 5 belongs at -500; with the centre at -200 the move is
    // 300.
    const float offset = static_cast<float>(index) * static_cast<float>(GetItemSize());
    Vector3 at =
        IsVertical() ? Vector3{first.x, first.y - offset, first.z} : Vector3{first.x + offset, first.y, first.z};
    Vector3 centre = GetCenterLocalPos();
    Move(IsVertical() ? centre.y - at.y : centre.x - at.x);
  });
  CenterOn(dataId);
}

// Does nothing for a record without a row. With no centring component the row takes the focus at
// once, and neither the finish callback nor onMoveWillFinished runs.
void ScrollViewListBase::CenterOn(int dataId) {
  ScrollViewItemBase* row = RowShowing(dataId);
  if (!row) return;
  ui::UICenterOnChild* centre = uiCenterOnChild.get();
  if (!centre) {
    OnFocusItemObject(row->gameObject());
    return;
  }
  // Set before the centring starts, so that one which finishes at once is still reported.
  centre->onFinished = engine::ui::WeakCall(this, &ScrollViewListBase::OnScrollViewMoveFinished);
  centre->CenterOn(row->transform());
  RunEvent(onMoveWillFinished, row->data);
}

// With `smooth` the record is reached even if no row holds it; without, CenterOn needs a row that
// does.
void ScrollViewListBase::CenterOnPrev(bool smooth) {
  if (!itemDataList || focusedDataIndex <= 0) return;
  int id = (*itemDataList)[static_cast<size_t>(focusedDataIndex - 1)]->dataId;
  smooth ? CenterOnDirectly(id) : CenterOn(id);
}

void ScrollViewListBase::CenterOnNext(bool smooth) {
  // An index of -1 means no focus and is refused here, since adding one would otherwise pick
  // record 0.
  if (!itemDataList || focusedDataIndex < 0 || focusedDataIndex + 1 >= static_cast<int>(itemDataList->size())) return;
  int id = (*itemDataList)[static_cast<size_t>(focusedDataIndex + 1)]->dataId;
  smooth ? CenterOnDirectly(id) : CenterOn(id);
}

void ScrollViewListBase::InitFocusDirect(int dataIndex) {
  if (itemList.empty() || !itemList.front() || !itemDataList) return;
  const int v = GetVisibleItemCount();
  // With five visible rows, indexes up to 4 belong to the first page, so the view is not moved. A
  // negative index ends here too.
  if (v - 1 >= dataIndex) {
    OnFocusItemObject(itemList.front()->gameObject());
    return;
  }
  const int n = static_cast<int>(itemDataList->size());
  // Half a page, rounded half to even (5 -> 2, 6 -> 3, 7 -> 4).
  const int half = static_cast<int>(std::nearbyint(static_cast<double>(v) * 0.5));
  // With 20 records and five visible, half is 2: index 10 gives 8 steps and stands third of the
  // five, while index 19 gives 17.
  const int steps = std::min(n - 1 - half, dataIndex - half);
  if (steps < 1) return;
  ListRows::Steps::MoveStoringOnly(*this, [&] {
    ResetPosition();
    const float row = static_cast<float>(GetItemSize());
    // Stops at the end of the list: 17 steps of 100 would be 1700, but a length of 2000 less a
    // clip of 500 allows 1500.
    Move(std::min(RowLength() - ClipSize(), row * static_cast<float>(steps)));
  });
  OnFocusItemObject(itemList.front()->gameObject());
  if (uiCenterOnChild && scrollView) WidgetKitUtil::CenterOn(scrollView.get(), itemList.front()->transform());
}

// ---- Visibility ----

bool ScrollViewListBase::IsItemShownPerfectly(int dataId) const {
  ScrollViewItemBase* row = RowShowing(dataId);
  if (!row) return false;
  Vector3 p = row->transform()->localPosition();
  const float half = GetItemHalfSize();
  if (IsVertical())
    return p.y - half >= GetClipAreaB() - kEdgeTolerance && p.y + half <= GetClipAreaT() + kEdgeTolerance;
  return p.x - half >= GetClipAreaL() - kEdgeTolerance && p.x + half <= GetClipAreaR() + kEdgeTolerance;
}

// First means the lowest id, because recycling leaves itemList out of screen order. It is the row
// nearest the start as long as ids rise along the list.
ScrollViewItemBase* ScrollViewListBase::GetFirstItemOfShownPerfectly() const {
  ScrollViewItemBase* best = nullptr;
  for (const auto& ref : itemList)
    if (ScrollViewItemBase* row = ref.get(); row && row->data && IsItemShownPerfectly(row->GetDataId()))
      if (!best || row->GetDataId() < best->GetDataId()) best = row;
  return best;
}

std::shared_ptr<ScrollViewListBase::DataBase> ScrollViewListBase::GetFirstItemDataOfShownPerfectly() const {
  ScrollViewItemBase* row = GetFirstItemOfShownPerfectly();
  return row ? row->data : nullptr;
}

// If no row is fully shown, the earlier index stays.
void ScrollViewListBase::CheckFocusedItemIndex() {
  if (auto record = GetFirstItemDataOfShownPerfectly()) focusedDataIndex = GetDataIndex(record->dataId);
}

// Takes the focus afresh from what is on screen, so asking can change focusedDataIndex. The range
// check catches -1 and an index left over from a longer list.
std::shared_ptr<ScrollViewListBase::DataBase> ScrollViewListBase::GetFocusedItemData() {
  CheckFocusedItemIndex();
  if (!itemDataList || focusedDataIndex < 0 || focusedDataIndex >= static_cast<int>(itemDataList->size()))
    return nullptr;
  return (*itemDataList)[static_cast<size_t>(focusedDataIndex)];
}

}  // namespace Korvi
