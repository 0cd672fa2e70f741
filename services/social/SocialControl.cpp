#include "services/social/SocialControl.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/ConvertUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/time/TaskUtil.h"
#include "platform/engine/Log.h"
#include "platform/sdk/GamesService.h"

namespace Korvi {

namespace {
engine::GamesService& Games() { return engine::GamesService::Instance(); }
}  // namespace

void SocialControl::Awake() {
  if (!isInitialized) isInitialized = true;  // the desktop games service needs no activation
  UpdateLoginState();
}

void SocialControl::UpdateLoginState() { isLoggedIn = Games().isAuthenticated(); }

bool SocialControl::isFirstAccess() const { return EncryptedPlayerPrefs::GetInt(SOCIAL_ACCESSED) != 1; }
bool SocialControl::isLogInSuccessed() const { return EncryptedPlayerPrefs::GetInt(SOCIAL_LOGGED_IN) == 1; }
bool SocialControl::isFirstLogin() const { return EncryptedPlayerPrefs::GetInt(SOCIAL_FIRST_LOGIN) == 1; }

std::string SocialControl::userId() const {
  return canUse() ? Games().playerId() : EngineUtil::GetAdvertisingIdentifier();
}

std::string SocialControl::userName() const {
  if (canUse() && !Games().playerName().empty()) return Games().playerName();
  return ConvertUtil::CreateNick(userId());
}

void SocialControl::RegistLoginHandle(std::function<void()> onStartLogin, ResultCallback onFinishLogin) {
  onStartLogin_ = std::move(onStartLogin);
  onFinishLogin_ = std::move(onFinishLogin);
}

void SocialControl::ClearLoginHandle() {
  onStartLogin_ = nullptr;
  onFinishLogin_ = nullptr;
}

void SocialControl::Check(ResultCallback callback, bool forceRetry) {
  if (EncryptedPlayerPrefs::GetInt(SOCIAL_ACCESSED) != 1) {
    EncryptedPlayerPrefs::SetInt(SOCIAL_ACCESSED, 1);
    Login(std::move(callback));
  } else if (EncryptedPlayerPrefs::GetInt(SOCIAL_LOGGED_IN) == 1 || forceRetry) {
    Login(std::move(callback));
  } else {
    ClearLoginHandle();
    if (callback) callback(isLoggedIn);
  }
}

void SocialControl::Login(ResultCallback callback) {
  if (isLoggedIn) {
    ClearLoginHandle();
    if (callback) callback(true);
    return;
  }
  if (checkTimeout_) checkTimeout_.Stop();
  checkTimeout_ = TaskUtil::DelayCall(LOGIN_TIMEOUT_SECONDS, [this] { OnTimeout(); });
  if (onStartLogin_) onStartLogin_();
  int serial = ++loginSerial_;
  engine::Ref<SocialControl> self(this);
  EngineUtil::RequestAdvertisingIdentifier([self, serial, callback = std::move(callback)](const std::string&) {
    SocialControl* me = self.get();
    // A login that timed out or was replaced before the id came asks nothing more.
    if (!me || serial != me->loginSerial_ || !me->checkTimeout_) return;
    me->onLoginCallback_ = callback;
    Games().Authenticate([self](engine::SignInStatus status) {
      if (SocialControl* me = self.get()) me->OnAuthenticated(status == engine::SignInStatus::Success);
    });
  });
}

void SocialControl::OnTimeout() {
  engine::Log::Info(Format("[KORVI::SocialControl] ++ {0}:: <TIMEOUT> isLoggedIn={1}", "Login", isLoggedIn));
  checkTimeout_ = Task();
  ++loginSerial_;
  ClearLoginHandle();
  ResultCallback pending = std::move(onLoginCallback_);
  onLoginCallback_ = nullptr;
  if (pending) pending(false);
}

void SocialControl::OnAuthenticated(bool success) {
  if (checkTimeout_) checkTimeout_.Stop();
  checkTimeout_ = Task();
  UpdateLoginState();
  EncryptedPlayerPrefs::SetInt(SOCIAL_LOGGED_IN, isLoggedIn ? 1 : 0);
  int first = EncryptedPlayerPrefs::GetInt(SOCIAL_FIRST_LOGIN, 0);
  if (first <= 1) EncryptedPlayerPrefs::SetInt(SOCIAL_FIRST_LOGIN, first + 1);
  bool result = success && isLoggedIn;
  if (onFinishLogin_) onFinishLogin_(result);
  ClearLoginHandle();
  ResultCallback taken = std::move(onLoginCallback_);
  onLoginCallback_ = nullptr;
  if (taken) taken(result);
}

void SocialControl::Logout(ResultCallback callback) {
  EncryptedPlayerPrefs::SetInt(SOCIAL_LOGGED_IN, 0);
  if (callback) callback(isLoggedIn);
}

}  // namespace Korvi
