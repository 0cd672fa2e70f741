#pragma once
// The popup shown while a sign-in runs: it signs in (as a guest or with the
// phone's games service), obtains the backend token with the launch link's
// wallet, fetches the player's status and reports the outcome once to its
// opener, after asking itself to close. The player cannot close it; a failed
// token or status call shows the error popup and ends the flow false when the
// player closes that. A sign-in that throws (a refusal, a time-out) or that
// the player cancels ends false without the error popup.

#include <functional>
#include <string>

#include "platform/engine/Task.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelLoginFlow : public PopupBase {
 public:
  using Completion = std::function<void(bool success)>;

  static PanelLoginFlow* Create(engine::Transform* parent);

  bool CanClose() override { return false; }

  /// Starts one independent flow; `onComplete` runs at most once, after this
  /// popup was asked to close.
  void Set(bool guest, Completion onComplete);
  /// Opens the sign-in flow with Set(guest, onComplete); null while it is open already.
  static PanelLoginFlow* Show(bool guest, Completion onComplete, Action onClose);

  engine::Task<> SignInAsync(bool guest, Completion onComplete);
  void FlowSignIn_Token(Completion onComplete);
  void FlowSignIn_FetchData(Completion onComplete);
  /// Awaits `task`; when it fails, `onComplete(false)`.
  static engine::Task<> RunApiHandlingErrorAsync(engine::Task<> task, Completion onComplete);
  static void RunApiHandlingError(engine::Task<> task, Completion onComplete);
  /// Signs out, then runs `onNext`. Nothing in the game calls it.
  static engine::Task<> SignOutAsync(std::function<void()> onNext);

  /// The value under "wallet" of the launch link's query (later duplicates
  /// win), else the empty text. The wallet is outside input: it is never
  /// logged and only ever sent as the token request's wallet field.
  static std::string WalletOf(const std::string& launchUrl);
  /// What a failed sign-in leaves: the next title entry signs in again and
  /// the login popup comes back ("__FIRST_LAUNCH" 0, then "__PASS_LOGIN" 0).
  static void ForgetLogin();
};
