#pragma once
// The player's account with the account service: adopts the account still
// signed in from an earlier launch, else signs in as a guest; on request signs
// in through the phone's games service, linking that credential to the guest
// account, or, when the credential already has an account and the player
// agrees, switching to it. The account's user id is the player id the backend
// knows.
//
// All state is static. Operations are awaitable and run on the main thread;
// waits are per-frame checks in the Update phase, and every wait on another
// service ends after `waitTimeoutSeconds` (real time) with AuthTimeoutError,
// so the title flow never hangs on a service that does not answer. Only the
// player's own answer to the account-exists question is waited for without
// limit. No code, credential or token is ever written to the log.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/core/Relay.h"
#include "framework/core/Singleton.h"
#include "platform/engine/Hook.h"
#include "platform/engine/Task.h"
#include "platform/sdk/AccountService.h"
#include "shell/storage/StorageKeys.h"

/// A service did not answer within the time-out.
class AuthTimeoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The account service or the games service refused an operation.
class AuthServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AuthService : public Korvi::SingletonMB<AuthService> {
 public:
  static constexpr const char* LAST_USER_ID = StorageKeys::LastUserId;

  /// Longest wait on a service's answer (seconds of real time).
  static inline double waitTimeoutSeconds = 30.0;

  /// Installed by the analytics layer: true once its dependency check has
  /// finished. Without it there is nothing to wait for.
  static void SetDependencyCheck(std::function<bool()> finished) { DependencyCheck().Install(std::move(finished)); }
  /// Installed by the game: opens the account-exists warning and calls
  /// `answer` with the player's choice (true: switch to that account).
  using AccountExistPrompt = std::function<void(std::function<void(bool)> answer)>;
  static void SetAccountExistPrompt(AccountExistPrompt prompt) { Prompt().Install(std::move(prompt)); }

  static bool isInitialized() { return isInitialized_; }
  static bool signedIn();
  static bool isGuest();
  static std::optional<std::string> playerId();
  static std::optional<std::string> playerName();
  static std::optional<std::string> identities();
  static const std::optional<engine::AccountUser>& user() { return user_; }

  static Korvi::IRelayLink<bool, std::string>& onSignedIn() { return SignedInRelay().link(); }
  static Korvi::IRelayLink<>& onSignedOut() { return SignedOutRelay().link(); }

  static engine::Task<> Init();
  static engine::Task<> SignIn();
  static engine::Task<> SignInGuest();
  static engine::Task<> SignInDeviceGameService(bool checkExistAccount, std::function<void()> onCanceled);
  static engine::Task<> SignInWithGameService(bool checkExistAccount, std::function<void()> onCanceled);
  static engine::Task<> SignOut();
  static engine::Task<> DeleteAccount();
  static engine::Task<> ClearSession() { co_return; }
  static engine::Task<> UnlinkPlatform() { co_return; }

  /// Forgets every run state (for tests and a restart of the engine).
  static void ResetState();

 private:
  static void AuthStateChanged();
  static void KeepUser(const engine::AccountUser& account);

  static engine::Task<bool> _GS_AuthenticateAsync();
  static engine::Task<std::string> _GS_RequestServerSideAccessAsync(bool forceRefreshToken);
  static engine::AccountCredential _GS_GetCredential(const std::string& authCode);
  static engine::Task<std::optional<engine::AccountUser>> _GS_LinkWithCredentialAsync(
      const engine::AccountCredential& credential);
  static engine::Task<std::optional<engine::AccountUser>> _GS_SignInWithCredentialAsync(
      const engine::AccountCredential& credential);

  static engine::Hook<bool()>& DependencyCheck();
  static engine::Hook<void(std::function<void(bool)>)>& Prompt();
  static Korvi::Relay<bool, std::string>& SignedInRelay();
  static Korvi::Relay<>& SignedOutRelay();

  static inline bool isInitialized_ = false;
  static inline engine::AccountService* auth_ = nullptr;
  static inline std::optional<engine::AccountUser> user_;
  static inline int stateHandler_ = 0;
};
