/*
 * Opens and closes registered popups and keeps the stack of open ones, the last entry being the
 * top. A type sits in pendingOpens_ while the popup's own Open runs; after that it joins
 * openPopups, depths are renumbered and OpenPanel is dispatched. The block object is activated
 * before each opening or closing and deactivated by the popup's finish callback, or by its
 * destruction through the registration in blockHolds_.
 */
#include "shell/popup/PopupControl.h"

#include <algorithm>

#include "framework/core/EventBus.h"
#include "shell/core/GameEventType.h"

using Korvi::PopupType;

// Null has two causes: the type has no entry, or its reference no longer leads to a popup.
PopupBase* PopupControl::Registered(PopupType type) const {
  auto it = panels.find(type);
  return it == panels.end() ? nullptr : it->second.get();
}

bool PopupControl::IsOpen(PopupType type) const {
  return std::find(openPopups.begin(), openPopups.end(), type) != openPopups.end();
}

void PopupControl::Init() {
  // A copy: a popup's Init may touch the registry.
  const PanelDict entries = panels;
  for (const auto& [type, ref] : entries) {
    PopupBase* popup = ref.get();
    if (!popup) continue;
    popup->Init(type);
    popup->gameObject()->SetActive(false);
  }
}

PopupBase* PopupControl::Open(PopupType type, Action onOpened, Action onClose) {
  if (IsOpen(type)) return nullptr;
  // Searched anew on each use, since the popup's Open can run callbacks that open others, and
  // growth or erasure in pendingOpens_ invalidates iterators.
  auto inFlight = [&] {
    return std::find_if(pendingOpens_.begin(), pendingOpens_.end(),
                        [type](const PendingOpen& p) { return p.type == type; });
  };
  if (inFlight() != pendingOpens_.end()) return nullptr;
  PopupBase* popup = Registered(type);
  if (!popup) return nullptr;
  engine::Ref<PopupBase> popupRef(popup);

  // Has to come before popup->Open: a popup without tweeners finishes inside that call, and a
  // block raised afterwards would have no finish callback left to lift it.
  HoldBlockUntilTweenEnds(type, popup);
  engine::Ref<PopupControl> self(this);
  auto finishOpening = [self, type, onOpened = std::move(onOpened)] {
    if (auto* c = self.get()) c->ReleaseBlock(type);
    if (onOpened) onOpened();
  };
  auto closeEnd = [self, type, onClose = std::move(onClose)] {
    if (auto* c = self.get()) c->ReleaseBlock(type);
    if (onClose) onClose();
  };
  pendingOpens_.push_back({type});
  popup->Open(std::move(finishOpening), std::move(closeEnd));
  auto pending = inFlight();
  const PendingOpen done = *pending;
  pendingOpens_.erase(pending);

  if (!popupRef) return nullptr;  // destroyed by its own callback
  openPopups.push_back(type);
  SetPopupDepth();
  Korvi::EventBus::Dispatch(Korvi::GameEventType::OpenPanel, Korvi::Value(type));
  // Runs last so that OpenPanel is dispatched before ClosePanel even when onOpened asked for the
  // close.
  if (done.closeAsked) Close(type, done.closeTween);
  return popupRef.get();
}

void PopupControl::Close(PopupType type, bool tween) {
  if (!IsOpen(type)) {
    // Asked from inside its own opening: honoured once the open is announced.
    for (auto& p : pendingOpens_)
      if (p.type == type) {
        p.closeAsked = true;
        p.closeTween = tween;
      }
    return;
  }
  PopupBase* popup = Registered(type);
  if (!popup) return;
  HoldBlockUntilTweenEnds(type, popup);
  // Leaves the stack before the popup closes: without tweeners onClose runs inside popup->Close,
  // and an Open of the same type from there would be refused while IsOpen still held.
  openPopups.erase(std::find(openPopups.begin(), openPopups.end(), type));
  popup->Close(tween);
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ClosePanel, Korvi::Value(type));
}

void PopupControl::OpenBlock() {
  if (auto* b = block.get()) b->SetActive(true);
}

void PopupControl::CloseBlock() {
  if (auto* b = block.get()) b->SetActive(false);
}

void PopupControl::HoldBlockUntilTweenEnds(PopupType type, PopupBase* popup) {
  OpenBlock();
  // A popup destroyed while its tween plays never reports the tween's end,
  // which is what lifts the block: its destruction lifts the block instead.
  engine::Ref<PopupControl> self(this);
  // Drops the registration of an earlier tween of the same type, such as an opening cut short by
  // Close, so one hold per type remains.
  blockHolds_[type].Dispose();
  blockHolds_[type] = popup->GetCancellationTokenOnDestroy().Register([self, type] {
    if (auto* c = self.get()) c->ReleaseBlock(type);
  });
}

void PopupControl::ReleaseBlock(PopupType type) {
  if (auto it = blockHolds_.find(type); it != blockHolds_.end()) {
    it->second.Dispose();
    blockHolds_.erase(it);
  }
  CloseBlock();
}

bool PopupControl::IsBlocked() const {
  const engine::GameObject* b = block.get();
  return (b && b->activeSelf()) || IsOpen(PopupType::loading) || IsOpen(PopupType::transition);
}

PopupBase* PopupControl::GetOpeningPopup(PopupType type) const { return IsOpen(type) ? Registered(type) : nullptr; }

PopupType PopupControl::GetTopPopupType() const { return openPopups.empty() ? PopupType::none : openPopups.back(); }

void PopupControl::SetPopupDepth() {
  // A copy: SetDepth is the popup's, and the stack must not move under the walk.
  const std::vector<PopupType> stack = openPopups;
  int place = 0;
  for (PopupType type : stack) {
    // Counts a missing popup too, and the special ones: in a stack of three whose second is
    // loading, the third still gets 3 * DEPTH_BASE.
    ++place;
    PopupBase* popup = Registered(type);
    if (!popup) continue;
    int depth = place * DEPTH_BASE;
    if (type == PopupType::loading) depth = DEPTH_LOADING;
    else if (type == PopupType::transition) depth = DEPTH_TRANSITION;
    popup->SetDepth(depth);
  }
}

void PopupControl::ReloadPopupTypes() {
  // try_emplace leaves an existing entry and its popup alone and adds an empty reference for a
  // type not yet listed.
  for (const Korvi::PopupTypeName& row : Korvi::kPopupTypes)
    if (row.value != PopupType::none) panels.try_emplace(row.value);
}
