#pragma once
// The choice between playing as a guest and signing in with the phone's games
// service, shown by the title flow until the player has confirmed it. Picking
// the kind of account already signed in only confirms it ("__PASS_LOGIN" 1
// when the popup has closed); any other pick runs the sign-in flow, whose end
// always returns to the title view. The back key cannot close it.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelLogin : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnGuest;     // weak
  engine::Ref<engine::ui::UIButton> btnLoginAOS;  // weak
  engine::Ref<engine::ui::UIButton> btnLoginIOS;  // weak
  engine::Ref<engine::GameObject> widButtons;     // weak
  /// A press is being handled; later presses are ignored until a sign-in fails.
  bool wait = false;
  /// The player picked the kind of account already signed in.
  bool successLogin = false;

  static PanelLogin* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  bool CanClose() override { return false; }
  /// Each opening asks afresh: the title shows this popup again to a guest
  /// after a sign-in that succeeded, and that press must count.
  void Open(Action onFinishOpening, Action onClose) override;
  void OnCloseEnd() override;

  void OnClick_Guest();
  void OnClick_Login();
  /// Opens the sign-in flow popup (closing this one when it closes) and starts
  /// it. When the flow popup cannot open, `wait` is cleared again so the
  /// buttons keep working.
  void SignIn(bool guest);
};
