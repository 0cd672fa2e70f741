/*
 * Shows a long list of records through a small set of reused row objects in a clipped scroll view.
 * A list arrives either through Init, which waits in InitRoutine for the wrap content's first
 * pass, or through SetDataList, which applies it after a delay; both end in CreateItems, which
 * takes rows from the pool and lets the wrap content call back into OnWrapItem to bind them. Jumps
 * to a record share one pattern: go back to the start position, compute the target from the first
 * row, then move by the difference. The start position, the scroll begin position and the row list
 * are shared by these steps, so set-up has to come before any jump.
 */
#include "game/screens/lists/ScrollViewBase.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/EasingUtil.h"
#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIWrapContent.h"
#include "ui/list/ListRows.h"

using engine::Vector3;
using Korvi::ListRows::Steps;
namespace ui = engine::ui;

namespace {

// Rows beyond the ones the clip area holds whole, so that a row is always ready at either end.
constexpr int kSpareRows = 4;
// A clip area that changed by no more than this keeps its begin position.
constexpr float kClipChangeTolerance = 1;

}  // namespace

// ---- Geometry ----

int ScrollViewBase::GetItemSize() const { return wrapContent ? wrapContent->itemSize : 0; }

// Virtual so that a subclass can give a drawn size that differs from the wrap spacing. Visibility
// tests and edge alignment use this size, while row counts and record offsets use GetItemSize.
float ScrollViewBase::GetItemVisualSize() const { return static_cast<float>(GetItemSize()); }

// Without a scroll view the answer is false, so callers then take their horizontal branch.
bool ScrollViewBase::IsVertical() const {
  return scrollView && scrollView->movement == ui::UIScrollView::Movement::Vertical;
}

// The result holds the centre in x and y and the size in z and w. With no panel it is all zeros.
engine::Vector4 ScrollViewBase::ClipRegion() const {
  ui::UIPanel* panel = uiPanel.get();
  if (!panel) return {};
  engine::Vector4 r = panel->finalClipRegion();
  if (panel->hasClipping()) {
    // Soft edges are not part of the area that shows a row whole; taken off once, not per side.
    r.z -= panel->clipSoftness.x;
    r.w -= panel->clipSoftness.y;
  }
  return r;
}

float ScrollViewBase::ClipSize() const {
  ui::UIPanel* panel = uiPanel.get();
  if (!panel) return 0;
  engine::Vector4 r = panel->finalClipRegion();
  return IsVertical() ? r.w : r.z;
}

// Brings a world corner into the space in which the rows have their local positions, so the two
// can be compared and subtracted directly. Without a panel or wrap content it returns the zero
// vector.
Vector3 ScrollViewBase::ClipCorner(int index) const {
  ui::UIPanel* panel = uiPanel.get();
  if (!panel || !wrapContent) return {};
  return wrapContent->transform()->InverseTransformPoint(panel->worldCorners()[static_cast<size_t>(index)]);
}

Vector3 ScrollViewBase::PositionInWrapSpace(const ScrollViewItemBase* row) const {
  if (!wrapContent) return row->transform()->position();
  return wrapContent->transform()->InverseTransformPoint(row->transform()->position());
}

// An empty or absent list counts as fitting, since its length is 0.
bool ScrollViewBase::AllRecordsFit() const {
  const size_t n = itemDataList ? itemDataList->size() : 0;
  return static_cast<float>(n) * static_cast<float>(GetItemSize()) <= ClipSize();
}

// Finds a row by the record it is bound to now, as rows change records while scrolling. Null means
// that no row currently carries the id, not that the record is absent from the list.
ScrollViewItemBase* ScrollViewBase::RowShowing(int dataID) const {
  for (const auto& ref : itemList)
    if (ScrollViewItemBase* row = ref.get(); row && row->data && row->GetDataID() == dataID) return row;
  return nullptr;
}

// Linear search; with duplicate ids the first match wins. An absent list and an unknown id both
// give -1, which is why GetData can index the list without a further null test.
int ScrollViewBase::DataIndexOf(int dataID) const {
  if (!itemDataList) return -1;
  for (size_t i = 0; i < itemDataList->size(); ++i)
    if ((*itemDataList)[i] && (*itemDataList)[i]->dataID == dataID) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<ScrollViewBase::DataBase> ScrollViewBase::GetData(int dataID) const {
  int index = DataIndexOf(dataID);
  return index < 0 ? nullptr : (*itemDataList)[static_cast<size_t>(index)];
}

// ---- Set-up ----

void ScrollViewBase::Init() {
  if (scrollView) uiPanel = scrollView->panel();
  // Remembered now so that the first wrap pass compares against a real size and does not realign
  // for nothing.
  rememberedClipRegion_ = ClipRegion();
  // A plain UIWrapContent fails the cast and then gets no pass callback, so its view does not
  // react to a changed clip area.
  if (auto* custom = dynamic_cast<CustomWrapContent*>(wrapContent.get())) {
    custom->onWrapContent = engine::ui::WeakCall(this, &ScrollViewBase::OnWrapPass);
  }
  // ResetPosition returns to this position, so the scroll view must be at its resting place when
  // it is read.
  if (scrollView) originScrollViewLocalPos = scrollView->transform()->localPosition();
  CreatePool();
  if (scrollbar && scrollView) {
    // The handler lives in the scroll view and may be called after this view is gone, hence the
    // weak reference. A handler set earlier is kept and runs first; calling this Init twice would
    // therefore chain the bar update twice.
    engine::Ref<ScrollViewBase> self = this;
    std::function<void()> before = scrollView->onMomentumMove;
    scrollView->onMomentumMove = [self, before] {
      if (before) before();
      if (self) self->UpdateScrollbar(false);
    };
  }
}

void ScrollViewBase::OnWrapPass() {
  engine::Vector4 now = ClipRegion();
  if (std::abs(now.z - rememberedClipRegion_.z) > kClipChangeTolerance ||
      std::abs(now.w - rememberedClipRegion_.w) > kClipChangeTolerance) {
    // Stored only when the tolerance is exceeded, so small changes add up: from 600, a height of
    // 600.6 is ignored, but 601.2 then differs by 1.2 and realigns.
    rememberedClipRegion_ = now;
    AlignBeginPosition();
  }
}

void ScrollViewBase::Init(std::shared_ptr<DataList> list) { Init(std::move(list), -1, false); }

void ScrollViewBase::InitWithSortToShowTarget(std::shared_ptr<DataList> list, int targetDataID) {
  // Set before Init because InitRoutine reads it once the rows exist, then puts it back to -1.
  dataIdForSort = targetDataID;
  Init(std::move(list));
}

void ScrollViewBase::Init(std::shared_ptr<DataList> list, int centerOnDataID, bool scaleAct) {
  if (!list || list->empty()) return;
  if (scrollView) {
    uiPanel = scrollView->panel();
    originScrollViewLocalPos = scrollView->transform()->localPosition();
  }
  itemDataList = std::move(list);
  dataIndexForCenterOn = centerOnDataID;
  itemScaleAct = scaleAct;
  // Does nothing if the pool exists already, so this path works with or without an earlier Init().
  CreatePool();
  initTask_ = Korvi::Task(InitRoutine(this), true);
}

engine::Routine ScrollViewBase::InitRoutine(engine::Ref<ScrollViewBase> self) {
  // Waits frame by frame until the custom wrap content is past its first pass. A plain wrap
  // content ends the loop at once. The weak reference is tested on every turn, because the view
  // can be destroyed during a wait.
  while (self) {
    auto* custom = dynamic_cast<CustomWrapContent*>(self->wrapContent.get());
    if (!custom || !custom->firstTime()) break;
    co_await engine::NextFrame{};
  }
  if (!self) co_return;
  // The owner's last chance to adjust the view before rows are taken from the pool.
  self->onBeforeCreatingItems();
  self->CreateItems();
  if (self->wrapContent) self->centerOnChild = self->wrapContent->GetComponent<ui::UICenterOnChild>();
  if (ui::UICenterOnChild* centre = self->centerOnChild.get()) {
    engine::Ref<ScrollViewBase> view = self;
    // Keeps curCenterDataIndex in step with the centred row; CenterOnPrev and CenterOnNext count
    // from it. The index is looked up from the row's id because a row object has no fixed place in
    // the list.
    centre->onCenter = [view](engine::GameObject* go) {
      ScrollViewBase* v = view.get();
      ScrollViewItemBase* row = go ? go->GetComponent<ScrollViewItemBase>() : nullptr;
      if (!v || !row) return;
      v->curCenterDataIndex = v->DataIndexOf(row->GetDataID());
      v->onFocusItem(row);
    };
  }
  // Has to follow CreateItems, since the jump measures from the first row. Clearing the request
  // keeps a later run from repeating it.
  if (self->dataIndexForCenterOn != -1) {
    self->CenterOnDirectly(self->dataIndexForCenterOn);
    self->dataIndexForCenterOn = -1;
  }
  if (self->dataIdForSort != -1) {
    self->SortToShowPerfectly(self->dataIdForSort);
    self->dataIdForSort = -1;
  }
  self->StartEffects();
}

void ScrollViewBase::OnEnable() {
  // Before the first rows exist there is nothing to animate; InitRoutine starts the effects itself
  // in that case.
  if (!itemList.empty()) StartEffects();
}

void ScrollViewBase::StartEffects() {
  // Both effects loop without end, so the previous coroutine is stopped first; otherwise each
  // enabling would add another one writing to the same rows.
  if (itemScaleAct) {
    StopCoroutine(scaleRoutine_);
    scaleRoutine_ = StartCoroutine(ActItemScale());
  }
  if (itemDistanceAct) {
    StopCoroutine(distanceRoutine_);
    distanceRoutine_ = StartCoroutine(ActItemDistance());
  }
}

// ---- Pool ----

void ScrollViewBase::CreatePool() {
  // The parent object doubles as the mark that the pool was built.
  if (poolItemParent) return;
  engine::GameObject* pool = engine::GameObject::Create("ItemPool", transform());
  pool->SetLayer(gameObject()->layer());
  pool->transform()->SetLocalPosition({});
  pool->transform()->SetLocalScale({1, 1, 1});
  poolItemParent = pool->transform();
  // Stops at the first failure, as the same template would fail again and log the same error for
  // each remaining item.
  for (int i = 0; i < itemPoolSize; ++i)
    if (!NewPoolItem()) break;
}

static void AttachTo(engine::Transform* item, engine::Transform* parent) {
  // Position and scale are reset after the change of parent, so a reused row carries nothing over
  // from its last place or from the scale effect on its own transform.
  item->SetParent(parent, false);
  item->SetLocalPosition({});
  item->SetLocalScale({1, 1, 1});
}

ScrollViewItemBase* ScrollViewBase::NewPoolItem() {
  engine::Transform* pool = poolItemParent.get();
  if (itemTemplate.empty() || !pool) return nullptr;
  engine::GameObject* go = engine::Templates::Instantiate(itemTemplate, pool);
  ScrollViewItemBase* item = go ? go->GetComponent<ScrollViewItemBase>() : nullptr;
  if (!item) {
    engine::Log::Error("[ScrollViewBase] the row template has no row component");
    if (go) engine::Object::DestroyImmediate(go);
    return nullptr;
  }
  AttachTo(go->transform(), pool);
  go->SetActive(false);
  // Entered as free; TakeItem marks it as used when it hands it out.
  itemPool.push_back({false, item});
  return item;
}

ScrollViewItemBase* ScrollViewBase::TakeItem() {
  ScrollViewItemBase* item = nullptr;
  // Entries whose row object has been destroyed are skipped rather than reused. If no free row is
  // left, the pool grows by one.
  for (auto& entry : itemPool)
    if (!entry.isUsing && entry.item) {
      item = entry.item.get();
      break;
    }
  if (!item) item = NewPoolItem();
  if (!item) return nullptr;
  item->gameObject()->SetActive(true);
  for (auto& entry : itemPool)
    if (entry.item.get() == item) entry.isUsing = true;
  return item;
}

void ScrollViewBase::ReturnItem(ScrollViewItemBase* item) {
  for (auto& entry : itemPool) {
    if (entry.item.get() != item) continue;
    // Moving the row back under the pool takes it out of the wrap content's children, so that it
    // is no longer placed or counted there.
    if (engine::Transform* pool = poolItemParent.get()) AttachTo(item->transform(), pool);
    item->gameObject()->SetActive(false);
    entry.isUsing = false;
  }
}

// Reads itemList to know which rows to give back, so it must run before that list is cleared.
void ScrollViewBase::RestorePool() {
  for (auto& ref : itemList)
    if (ScrollViewItemBase* item = ref.get()) ReturnItem(item);
  for (auto& entry : itemPool)
    if (ScrollViewItemBase* item = entry.item.get()) item->gameObject()->SetActive(false);
}

// ---- Rows for a data list ----

void ScrollViewBase::CreateItems() {
  ui::UIWrapContent* wrap = wrapContent.get();
  if (!wrap || !itemDataList) return;
  const int n = static_cast<int>(itemDataList->size());
  // A shorter list gives its surplus rows back from the end, which leaves the remaining rows with
  // indexes 0 to n-1.
  while (static_cast<int>(itemList.size()) > n) {
    if (ScrollViewItemBase* item = itemList.back().get()) ReturnItem(item);
    itemList.pop_back();
  }
  const int size = GetItemSize();
  // With a clip size of 500 and rows of 120, floor(4.17) + 4 gives 8 rows; a list of 3 records
  // still gets 3. An item size of 0 gives no new rows and avoids a division by zero.
  const int maxRows = size > 0 ? static_cast<int>(std::floor(ClipSize() / static_cast<float>(size))) + kSpareRows : 0;
  // New rows continue the wrap indexes of the rows kept, so that no two rows share one.
  for (int i = static_cast<int>(itemList.size()); i < n && i < maxRows; ++i) {
    ScrollViewItemBase* item = TakeItem();
    // With no row to be had, the list goes on with those it already has.
    if (!item) break;
    AttachTo(item->transform(), wrap->transform());
    item->gameObject()->SetName(Korvi::Format("{0:00}", i));
    item->Init(i, this);
    itemList.emplace_back(item);
  }
  // Drag components inside a row are pointed at this list's scroll view, including those on
  // inactive children, so that a drag begun on a row scrolls the list.
  for (auto& ref : itemList)
    if (ScrollViewItemBase* item = ref.get())
      for (auto* drag : item->GetComponentsInChildren<ui::UIDragScrollView>(true)) drag->scrollView = scrollView;
  Korvi::ListRows::SetWrapRange(*wrap, IsVertical(), n);
  // Set before the sort below, so that the handler is in place when the wrap content places its
  // rows.
  wrap->onInitializeItem =
      engine::ui::WeakCall(this, [](ScrollViewBase* self, engine::GameObject*, int childIndex, int positionIndex) {
        self->OnWrapItem(childIndex, positionIndex);
      });
  // The rows stand among the wrap content's children in wrap-index order, numbers compared
  // as numbers: sorting their names would put "100" between "10" and "11".
  int sibling = 0;
  for (auto& ref : itemList)
    if (ScrollViewItemBase* item = ref.get()) item->transform()->SetSiblingIndex(sibling++);
  wrap->SortBasedOnScrollMovement();
  if (AllRecordsFit() && scrollView) scrollView->disableDragIfFits = true;
}

void ScrollViewBase::OnWrapItem(int childIndex, int positionIndex) {
  // The child index can stand for an index into itemList because CreateItems gives the rows
  // sibling numbers in that same order.
  Korvi::ListRows::BindRow(itemList, itemDataList.get(), childIndex, positionIndex, ignoreSetData);
}

// ---- Data lists ----

void ScrollViewBase::SetDataList(std::shared_ptr<DataList> list, bool resetPos, std::function<void()> onSet) {
  // Each call runs its own delayed step, so two calls in one frame are carried out in order.
  Korvi::Task(DoAfterNextFrame(this, std::move(list), resetPos, std::move(onSet)), true);
}

engine::Routine ScrollViewBase::DoAfterNextFrame(engine::Ref<ScrollViewBase> self, std::shared_ptr<DataList> list,
                                                 bool resetPos, std::function<void()> onSet) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  co_await engine::WaitForEndOfFrame{};
  // The task runner outlives the screens: a view destroyed meanwhile has nothing to show.
  if (!self) co_return;
  self->ApplyDataList(std::move(list), resetPos);
  if (onSet) onSet();
}

void ScrollViewBase::ApplyDataList(std::shared_ptr<DataList> list, bool resetPos) {
  // Must come before the assignment, since Clear drops itemDataList. The list passed in is held by
  // the parameter, so it survives even when it is the same object, as in RemoveData.
  Clear();
  itemDataList = std::move(list);
  Steps::MoveStoringOnly(*this, [&] {
    CreateItems();
    // Read before ResetPosition moves the view; afterwards the old place could not be restored.
    const Vector3 oldPos = scrollView ? scrollView->transform()->localPosition() : Vector3{};
    ResetPosition();
    AlignBeginPosition();
    if (!resetPos) Steps::KeepPlace(*this, oldPos);
  });
  ShowScrollBar();
}

void ScrollViewBase::RemoveData(int dataID) {
  const int index = DataIndexOf(dataID);
  if (index < 0) return;
  // Erases from the shared list object itself, so the caller's list loses the record at once,
  // while the rows follow after SetDataList's delay.
  itemDataList->erase(itemDataList->begin() + index);
  SetDataList(itemDataList, false, [] {});
}

void ScrollViewBase::UpdateAllItem() {
  for (auto& ref : itemList)
    if (ScrollViewItemBase* row = ref.get())
      if (auto record = GetData(row->GetDataID())) row->SetData(std::move(record));
}

void ScrollViewBase::Clear() {
  if (itemDataList) itemDataList.reset();
  RestorePool();
  itemList.clear();
}

// ---- Positions ----

void ScrollViewBase::ResetPosition() {
  ui::UIScrollView* sv = scrollView.get();
  ui::UIWrapContent* wrap = wrapContent.get();
  if (!sv || !wrap) return;
  // A spring still running would go on pulling the view after it has been put back.
  sv->DisableSpring();
  sv->MoveRelative(originScrollViewLocalPos - sv->transform()->localPosition());
  // The rows are laid out again from the first place; GetItemVirtualLocalPos relies on this when
  // it measures from the first row.
  Korvi::ListRows::PlaceRowsFromStart(*wrap, IsVertical());
}

void ScrollViewBase::AlignBeginPosition() {
  ui::UIScrollView* sv = scrollView.get();
  if (!sv) return;
  engine::Vector4 r = ClipRegion();
  const float top = sv->bounds().max().y;
  // Shifts the content so that its top meets the clip area's top. With a clip centre of 0, a
  // height of 600 and a content top of 280, the move is 300 - 280 = 20 upwards.
  sv->MoveRelative({0, (r.y + r.w / 2) - top, 0});
  // Taken after the shift, because UpdateScrollbar measures progress from this position.
  scrollBeginPos = sv->transform()->localPosition();
  SetScrollbarValue(0);
}

void ScrollViewBase::Move(float amount) {
  ui::UIScrollView* sv = scrollView.get();
  ui::UIWrapContent* wrap = wrapContent.get();
  if (sv && wrap) Korvi::ListRows::MoveByRows(*sv, *wrap, IsVertical(), amount);
  UpdateScrollbar(true);
}

void ScrollViewBase::Move(Vector3 targetPos) {
  if (!scrollView) return;
  const Vector3 now = scrollView->transform()->localPosition();
  // Turns a target position into a distance along the scroll axis; the other components are
  // ignored.
  Move(IsVertical() ? targetPos.y - now.y : targetPos.x - now.x);
}

void ScrollViewBase::MoveDirectly(Vector3 scrollViewPos) {
  Steps::MoveStoringOnly(*this, [&] {
    ResetPosition();
    // The distance is worked out from the position after the reset, so the result does not depend
    // on where the list stood before.
    Move(scrollViewPos);
    // Pulls the view back within the content bounds when the target lies beyond an end, on the
    // scroll axis alone.
    if (scrollView) scrollView->RestrictWithinBounds(true, !IsVertical(), IsVertical());
  });
}

// True once the last record's row has its leading edge at or past the clip area's start edge. With
// a clip top at 300 and rows of 100, that holds from a row centre of 250 upwards. False when the
// last record has no row at the moment.
bool ScrollViewBase::IsLastItemOutsideMin() const {
  if (!itemDataList || itemDataList->empty() || !itemDataList->back()) return false;
  ScrollViewItemBase* row = RowShowing(itemDataList->back()->dataID);
  if (!row) return false;
  const Vector3 p = row->transform()->localPosition();
  const Vector3 c = ClipCorner(1);
  const float half = GetItemHalfSize();
  return IsVertical() ? p.y + half >= c.y : c.x >= p.x - half;
}

// Moves the last record's row flush with the clip area's end edge. For a clip bottom at -300, a
// half size of 50 and a row at -100, the move is -300 + 50 + 100 = -150, which puts the row at
// -250 and its lower edge at -300. Does nothing if that record has no row.
void ScrollViewBase::AttachToMax() {
  if (!itemDataList || itemDataList->empty() || !itemDataList->back()) return;
  ScrollViewItemBase* row = RowShowing(itemDataList->back()->dataID);
  if (!row) return;
  const Vector3 p = row->transform()->localPosition();
  const Vector3 c = ClipCorner(3);
  const float half = GetItemHalfSize();
  Move(IsVertical() ? c.y + half - p.y : c.x - half - p.x);
}

// Computes the place from the list index, so the record needs no row. It holds while the first row
// stands at the first place, which is why callers reset the position beforehand. With the first
// row at y 250 and a size of 100, index 3 gives -50. An unknown id is treated as index 0.
Vector3 ScrollViewBase::GetItemVirtualLocalPos(int dataID) const {
  if (itemList.empty() || !itemList.front()) return {};
  const Vector3 first = itemList.front()->transform()->localPosition();
  const float offset = static_cast<float>(std::max(DataIndexOf(dataID), 0)) * static_cast<float>(GetItemSize());
  return IsVertical() ? Vector3{first.x, first.y - offset, first.z} : Vector3{first.x + offset, first.y, first.z};
}

// Both edges of the row must lie inside the clip area, widened by the softness at each end. With a
// clip bottom at -300 and a half size of 50, a row at -260 fails with softness 0 and passes the
// lower test with 10. A record without a row counts as not shown.
bool ScrollViewBase::IsItemShown(int dataID, float softness) const {
  ScrollViewItemBase* row = RowShowing(dataID);
  if (!row) return false;
  const Vector3 p = PositionInWrapSpace(row);
  const float half = GetItemVisualHalfSize();
  const Vector3 bl = ClipCorner(0), tr = ClipCorner(2);
  if (IsVertical()) return p.y - half >= bl.y - softness && p.y + half <= tr.y + softness;
  return p.x - half >= bl.x - softness && p.x + half <= tr.x + softness;
}

std::shared_ptr<ScrollViewBase::DataBase> ScrollViewBase::GetFirstItemDataOfShownPerfectly() const {
  const ScrollViewItemBase* best = nullptr;
  // The first pass accepts fully visible rows; if there are none, the second accepts any bound
  // row. "First" means the lowest dataID, not the earliest place in the list.
  for (bool anyRow : {false, true}) {
    for (const auto& ref : itemList) {
      const ScrollViewItemBase* row = ref.get();
      if (!row || !row->data || (!anyRow && !IsItemShownPerfectly(row->GetDataID()))) continue;
      if (!best || row->GetDataID() < best->GetDataID()) best = row;
    }
    if (best) break;
  }
  return best ? best->data : nullptr;
}

void ScrollViewBase::SortToShowPerfectly(int dataID) {
  if (itemList.empty() || IsItemShownPerfectly(dataID)) return;
  // The direction has to be decided before the reset below, which changes which rows are visible.
  auto first = GetFirstItemDataOfShownPerfectly();
  const bool towardsEnd = first && first->dataID < dataID;
  Steps::MoveStoringOnly(*this, [&] {
    ResetPosition();
    const Vector3 t = GetItemVirtualLocalPos(dataID);
    const float half = GetItemVisualHalfSize();
    const Vector3 bl = ClipCorner(0), tr = ClipCorner(2);
    if (IsVertical())
      Move(towardsEnd ? bl.y - (t.y - half) : tr.y - (t.y + half));
    else
      Move(towardsEnd ? tr.x - (t.x + half) : bl.x - (t.x - half));
  });
}

// ---- Centring ----

void ScrollViewBase::CenterOnDirectly(int dataID) {
  Steps::MoveStoringOnly(*this, [&] {
    ResetPosition();
    const Vector3 t = GetItemVirtualLocalPos(dataID);
    // The midpoint of two opposite corners is the centre of the clip area.
    const Vector3 centre = (ClipCorner(0) + ClipCorner(2)) * 0.5f;
    Move(IsVertical() ? centre.y - t.y : centre.x - t.x);
  });
  // Comes after the jump, because CenterOn needs a row bound to the record and the jump brings one
  // into place.
  CenterOn(dataID);
}

void ScrollViewBase::CenterOn(int dataID) {
  ScrollViewItemBase* row = RowShowing(dataID);
  ui::UICenterOnChild* centre = centerOnChild.get();
  if (!row || !centre) return;
  centre->CenterOn(row->transform());
}

void ScrollViewBase::CenterOnPrev() {
  // Also covers the state before anything was centred: -1 leads to -2, which is refused before the
  // cast to an unsigned index.
  if (!itemDataList || curCenterDataIndex - 1 < 0 || curCenterDataIndex - 1 >= static_cast<int>(itemDataList->size()))
    return;
  CenterOnDirectly((*itemDataList)[static_cast<size_t>(curCenterDataIndex - 1)]->dataID);
}

void ScrollViewBase::CenterOnNext() {
  // Accepts -1, so that the first call goes to record 0 when nothing has been centred yet.
  if (!itemDataList || curCenterDataIndex < -1 || curCenterDataIndex + 1 >= static_cast<int>(itemDataList->size()))
    return;
  CenterOnDirectly((*itemDataList)[static_cast<size_t>(curCenterDataIndex + 1)]->dataID);
}

// ---- Scroll bar ----

void ScrollViewBase::SetScrollBar(ui::UIScrollBar* bar) { scrollbar = bar; }

float ScrollViewBase::GetScrollbarValue() const { return scrollbar ? scrollbar->value() : 0; }

void ScrollViewBase::SetScrollbarValue(float value) {
  ui::UIScrollBar* bar = scrollbar.get();
  if (!bar) return;
  if (value < 0.001f) value = 0;
  if (value > 0.999f) value = 1;
  bar->SetValue(value);
}

void ScrollViewBase::UpdateScrollbar(bool directly) {
  if (!scrollView) return;
  const Vector3 p = scrollView->transform()->localPosition();
  const float n = static_cast<float>(itemDataList ? itemDataList->size() : 0);
  const float size = static_cast<float>(GetItemSize());
  const engine::Vector2 view = uiPanel ? uiPanel->GetViewSize() : engine::Vector2{};
  float r = 0;
  // A list that does not overflow has no range to count along (and no division by zero).
  const bool vertical = scrollView->movement == ui::UIScrollView::Movement::Vertical;
  const bool horizontal = scrollView->movement == ui::UIScrollView::Movement::Horizontal;
  if (vertical && size * n - view.y > 0) {
    // The begin position cancels out of the range, leaving the overflow. Ten rows of 100 in a view
    // of 400 give 600; a scroll of 150 from the begin position then gives 0.25.
    const float end = size * n - view.y + scrollBeginPos.y;
    r = (p.y - scrollBeginPos.y) / (end - scrollBeginPos.y);
  } else if (horizontal && size * n - view.x > 0) {
    const float end = size * n - view.x - std::abs(scrollBeginPos.x);
    if (scrollBeginPos.x != end) r = (p.x - scrollBeginPos.x) / (scrollBeginPos.x - end);
  }
  r = std::min(std::max(r, 0.0f), 100.0f);
  if (!directly) {
    r = Korvi::ListRows::SmoothedBarValue(GetScrollbarValue(), r);
    // Smoothing covers part of the remaining gap per call and would approach the end without
    // reaching it, so the last hundredth is closed in one step.
    if (1 - r <= 0.01f) r = 1;
  }
  SetScrollbarValue(r);
}

void ScrollViewBase::ShowScrollBar() {
  ui::UIScrollBar* bar = scrollbar.get();
  if (!bar) return;
  int active = 0;
  // Counting rows instead of records is enough, because the spare rows make the rows longer than
  // the clip area as soon as the records are. With a clip size of 500 and rows of 120, 4 records
  // (480) hide the bar and 5 (600) show it.
  for (const auto& ref : itemList)
    if (ref && ref->gameObject()->activeSelf()) ++active;
  bar->gameObject()->SetActive(static_cast<float>(active) * static_cast<float>(GetItemSize()) > ClipSize());
}

// ---- Effects ----

engine::Routine ScrollViewBase::ActItemScale() {
  while (true) {
    const bool vertical = IsVertical();
    for (auto& ref : itemList) {
      ScrollViewItemBase* row = ref.get();
      if (!row) continue;
      engine::Transform* target = row->GetScaleTarget();
      if (!target) continue;
      const Vector3 w = target->position();
      // Distance is measured from the world origin, not from the clip area's centre, so the list
      // must be placed with its focus point there.
      const float d = std::abs(vertical ? w.y : w.x);
      float scale = scaleFactor;
      // Subtracting from the limit turns nearness into the easing's progress: 0 at the limit and
      // the full limit at the origin. Rows farther out get the plain scaleFactor.
      if (d < distLimit) scale = Korvi::EasingUtil::QuadIn(distLimit - d, 1, scaleMax, distLimit) * scaleFactor;
      row->SetScale(scale);
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine ScrollViewBase::ActItemDistance() {
  if (!centerMark || !maxDistanceMark) co_return;
  // Both marks are read once at the start; moving them later has no effect until the routine is
  // started again.
  const Vector3 c = centerMark->position();
  const float span = std::abs(c.x - maxDistanceMark->position().x);
  // Marks at the same x give a factor of 0, so rows stay unshifted and nothing is divided by zero.
  const float k = span > 0 ? 1 / span : 0;
  while (true) {
    for (auto& ref : itemList) {
      ScrollViewItemBase* row = ref.get();
      if (!row) continue;
      const float x = row->transform()->position().x;
      // The share is capped at 1, so a row never shifts by more than its moveLimit. With marks 4
      // apart, a row 2 to the left and a limit of 40, this gives 0.5 * 40 = 20, and the next line
      // makes it -20.
      float shift = std::min(std::abs(x - c.x) * k, 1.0f) * row->moveLimit;
      if (x < c.x) shift = -shift;
      row->MoveVisual(shift);
    }
    co_await engine::NextFrame{};
  }
}

// ---- Built in code ----

engine::GameObject* ScrollViewBase::MakeLayout(engine::Transform* parent, const std::string& name,
                                               engine::Vector2Int viewSize, int itemSize, bool vertical) {
  namespace Make = ui::Make;
  engine::GameObject* list = Make::Child(parent, name);
  int outerDepth = 0;
  // Looks for the nearest panel from the parent upwards; with none, the depth counts from 0.
  for (engine::Transform* t = parent; t; t = t->parent())
    if (auto* p = t->gameObject()->GetComponent<ui::UIPanel>()) {
      outerDepth = p->depth();
      break;
    }
  ui::UISprite* background = Make::Sprite(list, "Background", "Fill_White", viewSize);
  // Invisible through zero alpha, yet still a raycast target, so drags that start between or
  // beyond the rows are caught as well. It sits beside the view object, not inside it, and so
  // stays put while the content scrolls.
  background->color = engine::Color(1, 1, 1, 0);
  background->raycastTarget = true;
  engine::GameObject* viewObject = Make::Child(list, "View");
  auto* panel = viewObject->AddComponent<ui::UIPanel>();
  panel->SetDepth(outerDepth + 1);
  panel->clipping = ui::Clipping::SoftClip;
  panel->clipSoftness = {0, 0};
  panel->baseClipRegion = engine::Vector4(0, 0, static_cast<float>(viewSize.x), static_cast<float>(viewSize.y));
  auto* sv = viewObject->AddComponent<ui::UIScrollView>();
  sv->movement = vertical ? ui::UIScrollView::Movement::Vertical : ui::UIScrollView::Movement::Horizontal;
  sv->contentPivot = vertical ? ui::Pivot::Top : ui::Pivot::Left;
  background->gameObject()->AddComponent<ui::UIDragScrollView>()->scrollView = sv;
  const float half = static_cast<float>(itemSize) / 2;
  // Rows are placed by their centres: a view 600 high with rows of 100 starts at 300 - 50 = 250,
  // which puts the first row's top edge on the view's top.
  const Vector3 first = vertical ? Vector3{0, viewSize.y / 2.0f - half, 0} : Vector3{-viewSize.x / 2.0f + half, 0, 0};
  auto* wrap = Make::Child(viewObject, "Content", first)->AddComponent<CustomWrapContent>();
  wrap->itemSize = itemSize;
  return list;
}

void ScrollViewBase::Wire(const std::string& templatePath) {
  // Built screens are often inactive until shown: look among inactive objects too.
  scrollView = GetComponentInChildren<ui::UIScrollView>(true);
  // Finds the objects MakeLayout built below this one, so it has to run after the layout exists,
  // as Create does.
  wrapContent = GetComponentInChildren<CustomWrapContent>(true);
  itemTemplate = templatePath;
}
