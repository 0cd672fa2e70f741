#pragma once
// PopupControl: every popup of the lobby by PopupType, the stack of open
// popups, their depths and the full-screen input block. The rest of the game
// reaches it through the game manager's popup operations.
//
// Depths: the popup at place i of the stack (from 1) gets i x DEPTH_BASE and
// its panels that depth plus 0, 1, 2, ...; loading and transition always lie
// above at DEPTH_LOADING and DEPTH_TRANSITION. Only Open re-layers, so after a
// close the remaining popups keep their depths until the next open.
//
// The block is one on/off switch shared by popups, backend calls and block
// drags; it is not counted, so whichever user finishes first lifts it. A popup
// lifts it at the end of its opening or closing, or when it is destroyed
// before that end.
//
// Callbacks of a popup may open and close popups, this one included. A popup
// without opening tweeners finishes opening inside Open, before its type is
// on the stack and before OpenPanel; a close asked for from there is carried
// out once the open has been announced, so it is not lost.

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "shell/core/PopupType.h"
#include "shell/popup/PopupBase.h"

class PopupControl : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  /// The registry; an entry may hold no popup.
  using PanelDict = std::map<Korvi::PopupType, engine::Ref<PopupBase>>;

  int DEPTH_BASE = 10;
  int DEPTH_TRANSITION = 1000;
  int DEPTH_LOADING = 1100;

  PanelDict panels;
  /// While active it lies over everything and swallows touches.
  engine::Ref<engine::GameObject> block;  // weak
  /// Open popups in opening order; the last is the top. A type occurs at most once.
  std::vector<Korvi::PopupType> openPopups;

  /// Inits every registered popup with its key and deactivates it.
  void Init();

  /// The opened popup, or null when `type` is already open (or opening), not
  /// registered, or registered without a popup; a refusal leaves no trace.
  PopupBase* Open(Korvi::PopupType type, Action onOpened, Action onClose);
  PopupBase* Open(Korvi::PopupType type) { return Open(type, nullptr, nullptr); }
  PopupBase* Open(Korvi::PopupType type, Action onClose) { return Open(type, nullptr, std::move(onClose)); }
  /// Does nothing for a type that is not open.
  void Close(Korvi::PopupType type, bool tween);

  void OpenBlock();
  void CloseBlock();
  void OpenLoading() { Open(Korvi::PopupType::loading); }
  void CloseLoading() { Close(Korvi::PopupType::loading, false); }
  void OpenAdLoading() { Open(Korvi::PopupType::adLoading); }
  void CloseAdLoading() { Close(Korvi::PopupType::adLoading, false); }

  /// The block is on, or loading or transition is open.
  bool IsBlocked() const;
  /// Any popup is open (not only one still playing its opening).
  bool IsPopupOpening() const { return !openPopups.empty(); }
  /// The popup of an open, registered type, else null.
  PopupBase* GetOpeningPopup(Korvi::PopupType type) const;
  /// The top of the stack, or none.
  Korvi::PopupType GetTopPopupType() const;
  void SetPopupDepth();

  /// Scene preparation: adds an entry without popup for every type but none
  /// that has none yet.
  void ReloadPopupTypes();

  /// Registers `popup` under `type` (replacing the entry).
  void Register(Korvi::PopupType type, PopupBase* popup) { panels[type] = popup; }

 private:
  PopupBase* Registered(Korvi::PopupType type) const;
  bool IsOpen(Korvi::PopupType type) const;
  /// Turns the block on until ReleaseBlock(type), or until `popup` is destroyed.
  void HoldBlockUntilTweenEnds(Korvi::PopupType type, PopupBase* popup);
  void ReleaseBlock(Korvi::PopupType type);

  /// Per popup in its opening or closing: lifts the block if it is destroyed first.
  std::map<Korvi::PopupType, engine::CancellationTokenRegistration> blockHolds_;

  struct PendingOpen {
    Korvi::PopupType type;
    bool closeAsked = false;
    bool closeTween = false;
  };
  /// Types inside step 3 of Open (the popup's own Open call), innermost last.
  std::vector<PendingOpen> pendingOpens_;
};
