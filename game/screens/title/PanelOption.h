#pragma once
// The settings popup of the title, level and stage views and the inventory:
// music, effects and vibration switches (written through at once), the store
// page, the language popup, the publisher's page, the games-service login and
// logout, and, opened from the title, the games-service account sign-in.

#include "game/screens/common/CustomToggle.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelOption : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnPrev;          // weak
  engine::Ref<engine::ui::UIButton> btnReview;        // weak
  engine::Ref<engine::ui::UIButton> btnLanguage;      // weak
  engine::Ref<engine::ui::UIButton> btnGood;          // weak
  engine::Ref<engine::ui::UIButton> btnSocialLogin;   // weak
  engine::Ref<engine::ui::UIButton> btnSocialLogout;  // weak
  engine::Ref<CustomToggle> toggleBgm;                // weak
  engine::Ref<CustomToggle> toggleSfx;                // weak
  engine::Ref<CustomToggle> toggleTaptic;             // weak
  // The account widgets per platform; each may be missing.
  engine::Ref<engine::ui::UIButton> btnLoginAOS;   // weak
  engine::Ref<engine::GameObject> widLoggedInAOS;  // weak
  engine::Ref<engine::ui::UIButton> btnLoginIOS;   // weak
  engine::Ref<engine::GameObject> widLoggedInIOS;  // weak
  /// The popup may offer the account sign-in; the last opener's choice.
  bool useLogin = true;

  static PanelOption* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  /// The base opening, then the switches from user storage and the social and account widgets.
  void Open(Action onFinishOpening, Action onClose) override;

  /// Stores the flag, then UpdateLoginState.
  void Set(bool useLoginFlag);
  /// Opens the options with Set(useLoginFlag); null while they are open already.
  static PanelOption* Show(bool useLoginFlag, Action onClose = nullptr);
  /// The sign-in button for a guest when useLogin is set; otherwise the
  /// signed-in mark exactly when the account is not a guest. The other
  /// platform's widgets stay hidden.
  virtual void UpdateLoginState();
  void SetSocialButton();
  void SetSocialButton(bool isLoggedIn);
  void HideAllSocialButton();

  void OnClick_Bgm(bool on);
  void OnClick_Sfx(bool on);
  void OnClick_Taptic(bool on);
  void OnClick_Prev();
  void OnClick_Rate();
  void OnClick_Language();
  void OnClick_Good();
  void OnClick_SocialLogin();
  void OnClick_SocialLogout();
  /// Runs the games-service account sign-in; its end returns to the title view.
  void OnClick_Login();
};
