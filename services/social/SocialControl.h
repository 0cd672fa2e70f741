#pragma once
// Keeps the player logged in to the phone's games service: a login check at
// start-up and on every entry to the title, plus the options popup's login and
// logout. The login state survives restarts in three preference entries.
//
// A login that the games service does not answer within 13 seconds (game
// time) answers its caller with false once; an answer that comes later only
// updates the stored state.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/core/Singleton.h"
#include "framework/time/TaskManager.h"

namespace Korvi {

class SocialControl : public SingletonMB<SocialControl> {
 public:
  static constexpr const char* SOCIAL_ACCESSED = "_SOCIAL_ACCESSED";
  static constexpr const char* SOCIAL_LOGGED_IN = "_SOCIAL_LOGGED_IN";
  static constexpr const char* SOCIAL_FIRST_LOGIN = "_SOCIAL_FIRST_LOGIN";
  static constexpr float LOGIN_TIMEOUT_SECONDS = 13.0f;

  struct AchievementInfo {
    float progress = 0;
    bool completed = false;
  };

  using ResultCallback = std::function<void(bool)>;

  void Awake() override;

  void Check(ResultCallback callback, bool forceRetry);
  void Login(ResultCallback callback);
  void Logout(ResultCallback callback);
  void RegistLoginHandle(std::function<void()> onStartLogin, ResultCallback onFinishLogin);
  void ClearLoginHandle();
  void UpdateLoginState();

  bool canUse() const { return isInitialized && isLoggedIn; }
  bool isFirstAccess() const;
  bool isLogInSuccessed() const;
  bool isFirstLogin() const;
  std::string type() const { return canUse() ? "7" : "99"; }
  std::string userId() const;
  std::string userName() const;

  std::string sceneName;
  bool isInitialized = false;
  bool isLoggedIn = false;
  std::map<std::string, AchievementInfo> syncedAchievements;

 private:
  void OnAuthenticated(bool success);
  void OnTimeout();

  std::function<void()> onStartLogin_;
  ResultCallback onFinishLogin_;
  ResultCallback onLoginCallback_;
  Task checkTimeout_;
  int loginSerial_ = 0;
};

}  // namespace Korvi
