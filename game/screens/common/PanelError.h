#pragma once
// The error popup through which every screen reports a failed backend call:
// one message panel per failure state, a close button and a button that
// copies the player's details for support.
//
// The back key never closes it. Closing runs the caller's follow-up once
// (it is taken out of the popup before it runs, so a second press cannot run
// it again). An outdated client cannot get past it: its close button opens
// the store page each time and the popup stays.

#include <functional>
#include <string>

#include "online/service/ResponseState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelError : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;       // weak
  engine::Ref<engine::ui::UIButton> btnCopy;        // weak
  engine::Ref<engine::GameObject> widAccessDenied;  // weak
  engine::Ref<engine::GameObject> widNetworkError;  // weak
  engine::Ref<engine::GameObject> widRequestError;  // weak
  engine::Ref<engine::GameObject> widServerError;   // weak
  engine::Ref<engine::GameObject> widUpdateClient;  // weak
  ResponseState state = ResponseState::OK;
  /// Run at most once, when the player closes the popup.
  Action onNext;

  void Init(Korvi::PopupType type) override;
  bool CanClose() override { return false; }

  /// Stores both and shows the message panel of `state` only (none for OK or
  /// any value without a panel).
  void Set(ResponseState state, Action onNext);
  /// Opens the error popup (its close runs `onClose`) and sets it; null while
  /// it is open already.
  static PanelError* Show(ResponseState state, Action onNext, Action onClose = nullptr);
  void OnClick_Close();
  /// Puts UserInfo() on the system clipboard; the popup stays open.
  void OnClick_Copy();

  /// The lines for support, joined with "\n": the title, the client version,
  /// the user id when signed in, the last error's log id when above 0.
  static std::string UserInfo();

  /// The message panel shown for `state`, or null.
  engine::GameObject* PanelOf(ResponseState state) const;

  static PanelError* Create(engine::Transform* parent);
};
