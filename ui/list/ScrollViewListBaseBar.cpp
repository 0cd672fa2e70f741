// The scroll bar, the page buttons and the scroll view's notifications of the recycling list.

#include "ui/list/ScrollViewListBase.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollView.h"
#include "ui/list/ListRows.h"

namespace Korvi {

using engine::Vector3;
namespace ui = engine::ui;

namespace {

constexpr float kBarSpringStrength = 8;
constexpr float kEdgeTolerance = 0.01f;

}  // namespace

// ---- Scroll view notifications and event lists ----

void ScrollViewListBase::RunEvent(ui::EventDelegateList& list, std::shared_ptr<DataBase> record) {
  eventRecord = std::move(record);
  if (!list.empty()) ui::EventDelegate::Execute(list);
}

void ScrollViewListBase::OnScrollViewMoveFinished() {
  if (useFocusIndexUpdater) CheckFocusedItemIndex();
  RunEvent(onMoveFinished, nullptr);
}

void ScrollViewListBase::BindScrollViewEvents() {
  ui::UIScrollView* sv = scrollView.get();
  if (!sv) return;
  // The scroll view has one slot per notification: each handler does the
  // scroll bar's part (when there is a bar) and, once started, the event list's.
  engine::Ref<ScrollViewListBase> self = this;
  sv->onDragStarted = [self] {
    if (!self) return;
    if (self->scrollbar) {
      self->StopRoutine(self->scrollBarRoutine_);
      self->scrollBarRoutine_ = self->StartCoroutine(self->TrackScrollBar());
    }
    if (self->started) self->RunEvent(self->onDragStarted, nullptr);
  };
  sv->onDragFinished = [self] {
    if (!self) return;
    self->StopRoutine(self->scrollBarRoutine_);
    if (!self->started) return;
    if (self->useFocusIndexUpdater) self->CheckFocusedItemIndex();
    self->RunEvent(self->onDragFinished, nullptr);
  };
  sv->onMomentumMove = [self] {
    if (!self) return;
    if (self->scrollbar) self->UpdateScrollBar(false);
    if (self->started) self->RunEvent(self->onMoveStarted, nullptr);
  };
  sv->onStoppedMoving = [self] {
    if (!self) return;
    self->StopRoutine(self->scrollBarRoutine_);
    if (self->started) self->OnScrollViewMoveFinished();
  };
}

void ScrollViewListBase::StopRoutine(engine::Coroutine& handle) {
  if (handle && !handle.IsDone()) StopCoroutine(handle);
  handle = {};
}

// ---- Scroll bar ----

void ScrollViewListBase::InitScrollBar() {
  ui::UIScrollBar* bar = scrollbar.get();
  ui::UIPanel* p = clipPanel();
  if (!bar || !p) return;
  const float length = RowLength();
  engine::Vector2 view = p->GetViewSize();
  bar->SetBarSize(length > 0 ? (IsVertical() ? view.y : view.x) / length : 1);
  bar->SetValue(0);
  engine::Ref<ScrollViewListBase> self = this;
  for (ui::UIWidget* w : {bar->foregroundWidget.get(), bar->backgroundWidget.get()}) {
    if (!w) continue;
    ui::UIEventListener* listener = ui::UIEventListener::Get(w->gameObject());
    listener->onPress = [self](engine::GameObject*, bool pressed) {
      if (self && !pressed) self->OnScrollBarChanged();
    };
    listener->onDrag = engine::ui::WeakCall(this, &ScrollViewListBase::OnScrollBarChanged);
  }
  BindScrollViewEvents();
}

engine::Routine ScrollViewListBase::TrackScrollBar() {
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    UpdateScrollBar(false);
  }
}

void ScrollViewListBase::UpdateScrollBar(bool directly) {
  ui::UIScrollBar* bar = scrollbar.get();
  ui::UIPanel* p = clipPanel();
  engine::Transform* svT = scrollViewTransform_.get();
  if (!bar || !p || !svT) return;
  const Vector3 o = originScrollViewLocalPos, pos = svT->localPosition();
  const engine::Vector2 view = p->GetViewSize();
  const float length = RowLength();
  float value = 0;
  // Content that fits has nothing to scroll: the bar stays at the start
  // (dividing by the zero or negative overflow would give NaN or nonsense).
  if (IsVertical()) {
    const float overflow = length - view.y;
    if (overflow > 0) value = (pos.y - o.y) / overflow;
  } else if (length > view.x) {
    const float end = length - view.x - std::abs(o.x);
    const float range = o.x - end;
    if (range != 0) value = (pos.x - o.x) / range;
  }
  value = std::clamp(value, 0.0f, 100.0f);
  if (!directly) value = ListRows::SmoothedBarValue(bar->value(), value);
  if (value < 0.001f) value = 0;
  if (value > 0.999f) value = 1;
  bar->SetValue(value);
}

void ScrollViewListBase::OnScrollBarChanged() {
  ui::UIScrollBar* bar = scrollbar.get();
  ui::UIPanel* p = clipPanel();
  engine::Transform* svT = scrollViewTransform_.get();
  if (!bar || !p || !svT) return;
  const float b = bar->value();
  const Vector3 o = originScrollViewLocalPos, pos = svT->localPosition();
  const engine::Vector2 view = p->GetViewSize();
  const float length = RowLength();
  Vector3 target = IsVertical() ? Vector3{pos.x, b * (length - view.y) + o.y, pos.z}
                                : Vector3{o.x - b * (length - view.x), pos.y, pos.z};
  if (ui::SpringPanel* running = scrollbarSP.get()) running->onFinished = nullptr;
  ui::SpringPanel* spring = ui::SpringPanel::Begin(svT->gameObject(), target, kBarSpringStrength);
  scrollbarSP = spring;
  engine::Ref<ScrollViewListBase> self = this;
  spring->onFinished = [self] {
    if (!self) return;
    if (ui::SpringPanel* sp = self->scrollbarSP.get()) sp->onFinished = nullptr;
    if (ui::UIScrollView* sv = self->scrollView.get()) sv->RestrictWithinBounds(false);
  };
}

// ---- Page buttons (vertical lists) ----

bool ScrollViewListBase::PageOffset(bool up, float& found) const {
  engine::Transform* svT = scrollViewTransform_.get();
  if (!IsVertical() || !svT) return false;
  // A row's offset from the first row's place at the start: 0 at the top of the view,
  // -(clip - row) at the last place shown whole.
  const float shift = originScrollViewLocalPos.y - svT->localPosition().y;
  const float lowest = -(ClipSize() - static_cast<float>(GetItemSize()));
  bool any = false;
  for (const auto& ref : itemList)
    if (ScrollViewItemBase* row = ref.get()) {
      const float offset = row->transform()->localPosition().y - shift;
      // Up: the largest offset at or below the top; down: the smallest at or above the last place.
      const bool candidate = up ? offset <= kEdgeTolerance : offset >= lowest - kEdgeTolerance;
      if (candidate && (!any || (up ? offset > found : offset < found))) {
        found = offset;
        any = true;
      }
    }
  return any;
}

void ScrollViewListBase::OnClick_ScrollUp() {
  float o = 0;
  if (!PageOffset(true, o)) return;
  Move(-((ClipSize() - static_cast<float>(GetItemSize())) + o));
  if (scrollView) scrollView->RestrictWithinBounds(true);
  UpdateScrollBar(true);
}

void ScrollViewListBase::OnClick_ScrollDn() {
  float o = 0;
  if (!PageOffset(false, o)) return;
  Move(-o);
  if (scrollView) scrollView->RestrictWithinBounds(true);
  UpdateScrollBar(true);
}

}  // namespace Korvi
