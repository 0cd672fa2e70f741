/*
 * Runs a popup's life cycle: Init gathers panels and tweeners, Open and Close play the tweeners,
 * and OnFinishOpening and OnCloseEnd update isOpened and run the stored callbacks. With tweeners,
 * the finish callback of the longest one carries control from the first half to the second. Those
 * callbacks and the waits hold weak references, since the popup can be destroyed before they run.
 * Waits made for one opening share a cancellation source, which is cancelled when the popup
 * finishes closing or is destroyed.
 */
#include "shell/popup/PopupBase.h"

#include <algorithm>

#include "framework/core/EventBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/core/GameEventType.h"

using engine::Ref;
using engine::ui::UIPanel;
using engine::ui::UITweener;

void PopupBase::Init(Korvi::PopupType type) {
  popupType = type;
  CollectPanels();
  CollectOpeningTweeners();
}

void PopupBase::CollectPanels() {
  std::vector<UIPanel*> found = GetComponentsInChildren<UIPanel>(true);
  // Stable, so panels of equal depth keep the order they were found in, which SetDepth then makes
  // explicit: depths 3, 3, 7 become 100, 101, 102 after SetDepth(100).
  std::stable_sort(found.begin(), found.end(), [](UIPanel* a, UIPanel* b) { return a->depth() < b->depth(); });
  panels.assign(found.begin(), found.end());
}

void PopupBase::CollectOpeningTweeners() {
  openingTweeners.clear();
  maxDurationTweener.reset();
  if (auto* own = gameObject()->GetComponent<UITweener>()) openingTweeners.emplace_back(own);
  for (engine::Transform* child : transform()->children())
    for (UITweener* t : child->gameObject()->GetComponents<UITweener>()) openingTweeners.emplace_back(t);
  // The strict comparison keeps the first of equals: with durations 0.2, 0.5 and 0.5 the second
  // tweener marks the end.
  for (const auto& t : openingTweeners)
    if (!maxDurationTweener || t->duration > maxDurationTweener->duration) maxDurationTweener = t;
}

void PopupBase::Open(Action finishOpening, Action close) {
  onFinishOpening = std::move(finishOpening);
  onClose = std::move(close);
  gameObject()->SetActive(true);
  if (openingTweeners.empty() || !maxDurationTweener) {
    OnFinishOpening();
    return;
  }
  Ref<PopupBase> self(this);
  maxDurationTweener->SetOnFinished([self] {
    if (auto* p = self.get()) p->OnFinishOpening();
  });
  // Copied: a zero-length tweener finishes inside PlayForward, and its
  // callback may reopen or close this popup.
  auto tweeners = openingTweeners;
  for (const auto& t : tweeners)
    if (auto* tw = t.get()) tw->PlayForward();
}

void PopupBase::OnFinishOpening() {
  isOpened = true;
  // A copy: the callback may open this popup again, which replaces the member.
  if (Action cb = onFinishOpening) cb();
}

void PopupBase::Close(bool tween) {
  if (!tween) {
    for (const auto& t : openingTweeners)
      if (auto* tw = t.get()) {
        tw->ResetToBeginning();
        tw->SetEnabled(false);
      }
    gameObject()->SetActive(false);
    OnCloseEnd();
    return;
  }
  if (openingTweeners.empty() || !maxDurationTweener) {
    gameObject()->SetActive(false);
    OnCloseEnd();
    return;
  }
  Ref<PopupBase> self(this);
  maxDurationTweener->SetOnFinished([self] {
    if (auto* p = self.get()) {
      p->gameObject()->SetActive(false);
      p->OnCloseEnd();
    }
  });
  auto tweeners = openingTweeners;
  for (const auto& t : tweeners)
    if (auto* tw = t.get()) tw->PlayReverse();
}

void PopupBase::OnCloseEnd() {
  isOpened = false;
  // Comes before onClose, because that callback may reopen the popup, and cancelling afterwards
  // would also end waits made for the new opening.
  CancelStartWaits();
  const Korvi::PopupType type = popupType;
  if (Action cb = onClose) cb();
  Korvi::EventBus::Dispatch(Korvi::GameEventType::CloseEndPanel, Korvi::Value(type));
}

void PopupBase::SetDepth(int depth) {
  for (std::size_t k = 0; k < panels.size(); ++k)
    if (auto* p = panels[k].get()) p->SetDepth(depth + static_cast<int>(k));
}

engine::Task<> PopupBase::WaitStartAsync(Action next) {
  if (!startWaits_) startWaits_ = std::make_shared<engine::CancellationTokenSource>();
  const engine::CancellationToken token = startWaits_->Token();
  Ref<PopupBase> self(this);
  // Named rather than temporaries of the co_await expressions: the compiler
  // destroys such temporaries twice.
  std::function<bool()> opened = [self] {
    // With the popup gone this stays false; the cancel in OnDestroy is what ends the wait.
    PopupBase* p = self.get();
    return p && p->isOpened;
  };
  engine::Task<> untilOpened = engine::Task<>::WaitUntil(std::move(opened), engine::PlayerLoopTiming::Update, token);
  co_await untilOpened;
  engine::Task<> lastPhase = engine::Task<>::Yield(engine::PlayerLoopTiming::PostLateUpdate, token);
  co_await lastPhase;
  // Nothing of this popup is touched from here: `next` is the frame's own copy.
  if (next) next();
}

// `act` is taken by value, so the coroutine's own copy lives across the suspension; a reference
// could dangle.
engine::Routine PopupBase::DoAfterDelay(Action act) {
  co_await engine::NextFrame{};
  if (act) act();
}

void PopupBase::CancelStartWaits() {
  if (!startWaits_) return;
  // Swapped out first: a cancelled wait's continuation may start a new one.
  auto waits = std::move(startWaits_);
  waits->Cancel();
}

void PopupBase::OnDestroy() { CancelStartWaits(); }
