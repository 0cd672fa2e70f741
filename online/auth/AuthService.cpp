/*
 * Turns the callback answers of the account and games services into awaitable steps: an operation
 * shares an answer object with its callback, then checks its flag frame by frame until it is set
 * or the time runs out. Init comes first, because it sets the service pointer that the sign-ins
 * need. A successful sign-in goes through KeepUser before the signed-in relay is dispatched, so
 * listeners already find the new account in place. Prompt and dependency check are hooks, which
 * keeps this code independent of the layers that install them.
 */
#include "online/auth/AuthService.h"

#include <atomic>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/sdk/GamesService.h"

namespace {

const bool registered = engine::StaticState::Register(&AuthService::ResetState);

// An answer that may be written on a worker thread: the value first, then the
// flag with release order, so the main thread sees the value once it sees the flag.
struct AnswerFlag {
  std::atomic<bool> done{false};
  bool ready() const { return done.load(std::memory_order_acquire); }
};
template <class T>
struct Answer : AnswerFlag {
  T value{};
  void Set(T v) {
    value = std::move(v);
    done.store(true, std::memory_order_release);
  }
};

// Arguments are references to state the awaiting caller owns: the caller is
// suspended for the whole wait, and no temporary with a destructor sits in
// its co_await expression.
engine::Task<> WaitAnswer(const AnswerFlag& flag, const char* what) {
  // The deadline is fixed once, on entry: a wait begun at 100.0 with the limit at 30 throws at the
  // first check at or after 130.0. The flag is tested before the clock, so an answer that arrived
  // during the last frame still counts.
  double deadline = engine::Time::realtimeSinceStartupAsDouble() + AuthService::waitTimeoutSeconds;
  while (!flag.ready()) {
    if (engine::Time::realtimeSinceStartupAsDouble() >= deadline)
      throw AuthTimeoutError(std::string(what) + " did not answer in time");
    co_await engine::Task<>::NextFrame(engine::PlayerLoopTiming::Update);
  }
}

// The same wait for a condition that has to be asked instead of a flag that gets set. The function
// is held by reference across frames, so the caller must keep it alive.
engine::Task<> WaitCheck(const std::function<bool()>& ready, const char* what) {
  double deadline = engine::Time::realtimeSinceStartupAsDouble() + AuthService::waitTimeoutSeconds;
  while (!ready()) {
    if (engine::Time::realtimeSinceStartupAsDouble() >= deadline)
      throw AuthTimeoutError(std::string(what) + " did not answer in time");
    co_await engine::Task<>::NextFrame(engine::PlayerLoopTiming::Update);
  }
}

// Rethrows the stored exception to get its type back. The two specific types are caught before
// std::exception, their base, or their prefixes would be lost. A null pointer gives an empty text.
std::string ErrorText(const std::exception_ptr& error) {
  if (!error) return "";
  try {
    std::rethrow_exception(error);
  } catch (const AuthTimeoutError& e) {
    return std::string("AuthTimeoutError: ") + e.what();
  } catch (const AuthServiceError& e) {
    return std::string("AuthServiceError: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("Error: ") + e.what();
  } catch (...) {
    return "Error: unknown";
  }
}

}  // namespace

namespace {
// Without the analytics layer there is nothing to wait for; without the game's prompt the
// switch is declined, as a player who closes the warning would.
engine::Hook<bool()> dependencyCheck{"AuthService::SetDependencyCheck", [] { return true; }};
engine::Hook<void(std::function<void(bool)>)> accountExistPrompt{
    "AuthService::SetAccountExistPrompt", [](const std::function<void(bool)>& answer) { answer(false); }};
}  // namespace

engine::Hook<bool()>& AuthService::DependencyCheck() { return dependencyCheck; }
engine::Hook<void(std::function<void(bool)>)>& AuthService::Prompt() { return accountExistPrompt; }
// A local static is built on first use, so the relay is ready whatever the order in which the
// files' globals are initialised.
Korvi::Relay<bool, std::string>& AuthService::SignedInRelay() {
  static Korvi::Relay<bool, std::string> relay;
  return relay;
}
Korvi::Relay<>& AuthService::SignedOutRelay() {
  static Korvi::Relay<> relay;
  return relay;
}

// Asks the service, not the kept account. After Init this can be true for an account from an
// earlier launch while playerId() is still empty, until SignIn keeps that account.
bool AuthService::signedIn() { return auth_ && auth_->currentUser().has_value(); }

bool AuthService::isGuest() {
  if (!auth_) return false;
  auto current = auth_->currentUser();
  return current && current->isAnonymous;
}

std::optional<std::string> AuthService::playerId() {
  if (!user_) return std::nullopt;
  return user_->userId;
}

// Takes the name from the last linked provider other than the account service itself, then the
// account's own name, then the user id. With a linked entry named "Mia" the result is "Mia"; if
// that entry's name is empty, the account's name is tried next.
std::optional<std::string> AuthService::playerName() {
  if (!user_) return std::nullopt;
  std::string name;
  const engine::AccountProviderEntry* last = nullptr;
  for (const auto& p : user_->providerData)
    if (p.providerId != engine::AccountService::ProviderId) last = &p;
  if (last) name = last->displayName;
  if (name.empty()) name = user_->displayName;
  if (name.empty()) return playerId();
  return name;
}

std::optional<std::string> AuthService::identities() {
  if (!user_) return std::nullopt;
  std::string text;
  for (const auto& p : user_->providerData) text += p.providerId + " : " + p.uid + " : " + p.displayName + " /";
  return text;
}

void AuthService::AuthStateChanged() {
  // The kept account changes only through the operations of this class.
  if (!auth_) return;
  auto current = auth_->currentUser();
  bool same = current && user_ && current->userId == user_->userId;
  (void)same;
}

// The id is also written to the preferences, so a later launch can name the player before its
// sign-in has finished.
void AuthService::KeepUser(const engine::AccountUser& account) {
  user_ = account;
  Korvi::EncryptedPlayerPrefs::SetString(LAST_USER_ID, account.userId);
}

engine::Task<> AuthService::Init() {
  // A named local, because WaitCheck keeps only a reference to it while suspended.
  std::function<bool()> check = [] { return DependencyCheck()(); };
  co_await WaitCheck(check, "The analytics dependency check");
  auth_ = &engine::AccountService::DefaultInstance();
  // A repeated Init replaces the earlier handler, so state changes are not delivered twice.
  if (stateHandler_) auth_->RemoveStateChanged(stateHandler_);
  stateHandler_ = auth_->AddStateChanged(&AuthService::AuthStateChanged);
  isInitialized_ = true;
}

engine::Task<> AuthService::SignIn() {
  // An account that is still signed in is adopted without a call to the service, which keeps the
  // same player id across launches.
  if (signedIn()) {
    KeepUser(*auth_->currentUser());
    SignedInRelay().Dispatch(true, "");
    co_return;
  }
  co_await SignInGuest();
}

engine::Task<> AuthService::SignInGuest() {
  if (!auth_) throw AuthServiceError("the account service is not initialised");
  // Shared with the callback, so an answer that comes after the time-out still has a live object
  // to write to.
  auto answer = std::make_shared<Answer<engine::AccountResult>>();
  auth_->SignInAnonymously([answer](engine::AccountResult r) { answer->Set(std::move(r)); });
  co_await WaitAnswer(*answer, "The account service");
  engine::AccountResult& r = answer->value;
  // Cancellation has its own exception type, so a caller can tell it from a refusal.
  if (r.canceled) throw engine::OperationCanceledException();
  if (!r.user) throw AuthServiceError(r.error.empty() ? "the anonymous sign-in failed" : r.error);
  KeepUser(*r.user);
  SignedInRelay().Dispatch(true, "");
}

engine::Task<> AuthService::SignInDeviceGameService(bool checkExistAccount, std::function<void()> onCanceled) {
  co_await SignInWithGameService(checkExistAccount, std::move(onCanceled));
}

// A status other than Success becomes false, while a missing answer is thrown as a time-out.
engine::Task<bool> AuthService::_GS_AuthenticateAsync() {
  auto answer = std::make_shared<Answer<bool>>();
  engine::GamesService::Instance().Authenticate(
      [answer](engine::SignInStatus status) { answer->Set(status == engine::SignInStatus::Success); });
  co_await WaitAnswer(*answer, "The games service");
  co_return answer->value;
}

engine::Task<std::string> AuthService::_GS_RequestServerSideAccessAsync(bool forceRefreshToken) {
  auto answer = std::make_shared<Answer<std::string>>();
  engine::GamesService::Instance().RequestServerSideAccess(
      forceRefreshToken, [answer](std::string code) { answer->Set(std::move(code)); });
  co_await WaitAnswer(*answer, "The games service");
  co_return answer->value;
}

engine::AccountCredential AuthService::_GS_GetCredential(const std::string& authCode) {
  return engine::AccountService::GamesServiceCredential(authCode);
}

// A refusal by the service comes back as nullopt without its error text; a missing account or a
// time-out is thrown. The caller has to handle both forms.
engine::Task<std::optional<engine::AccountUser>> AuthService::_GS_LinkWithCredentialAsync(
    const engine::AccountCredential& credential) {
  if (!auth_) throw AuthServiceError("the account service is not initialised");
  if (!auth_->currentUser()) throw AuthServiceError("there is no signed-in account to link to");
  auto answer = std::make_shared<Answer<std::optional<engine::AccountUser>>>();
  auth_->LinkWithCredential(credential, [answer](engine::AccountResult r) { answer->Set(std::move(r.user)); });
  co_await WaitAnswer(*answer, "The account service");
  co_return answer->value;
}

// Unlike linking, this needs no current account, since the credential's own account becomes the
// signed-in one.
engine::Task<std::optional<engine::AccountUser>> AuthService::_GS_SignInWithCredentialAsync(
    const engine::AccountCredential& credential) {
  if (!auth_) throw AuthServiceError("the account service is not initialised");
  auto answer = std::make_shared<Answer<std::optional<engine::AccountUser>>>();
  auth_->SignInWithCredential(credential, [answer](engine::AccountResult r) { answer->Set(std::move(r.user)); });
  co_await WaitAnswer(*answer, "The account service");
  co_return answer->value;
}

// Tries to link first, because that keeps the guest's account, and switches accounts only when no
// account came back. Failures before the link attempt are thrown and dispatch nothing; link and
// sign-in failures are caught here and reported through the signed-in relay.
engine::Task<> AuthService::SignInWithGameService(bool checkExistAccount, std::function<void()> onCanceled) {
  if (!co_await _GS_AuthenticateAsync()) throw AuthServiceError("the games-service authentication failed");
  std::string code = co_await _GS_RequestServerSideAccessAsync(false);
  if (code.empty()) throw AuthServiceError("the games-service authorisation code was not obtained");
  engine::AccountCredential credential = _GS_GetCredential(code);
  code.clear();

  std::exception_ptr lastError;
  std::optional<engine::AccountUser> account;
  try {
    account = co_await _GS_LinkWithCredentialAsync(credential);
  } catch (...) {
    // The error is only stored here, since co_await is not allowed inside a handler; the prompt
    // and the second attempt follow after the try block.
    lastError = std::current_exception();
    account.reset();
  }

  // With checkExistAccount false, a failed link moves on to the switch without asking the player.
  if (checkExistAccount && !account) {
    auto answered = std::make_shared<bool>(false);
    auto allowed = std::make_shared<bool>(false);
    // The answer may come inside this call or many frames later; the shared flags cover both
    // cases.
    Prompt()([answered, allowed](bool yes) {
      if (yes) *allowed = true;
      *answered = true;
    });
    // The player's own answer: no time-out.
    while (!*answered) co_await engine::Task<>::NextFrame(engine::PlayerLoopTiming::Update);
    // Declining leaves user_ untouched, so the guest stays the kept account even though the relay
    // reports false.
    if (!*allowed) {
      if (onCanceled) onCanceled();
      SignedInRelay().Dispatch(false, ErrorText(lastError));
      co_return;
    }
  }

  if (!account) {
    try {
      // The first code has already gone into the link credential, so the sign-in requests another.
      std::string fresh = co_await _GS_RequestServerSideAccessAsync(true);
      engine::AccountCredential other = _GS_GetCredential(fresh);
      fresh.clear();
      account = co_await _GS_SignInWithCredentialAsync(other);
    } catch (...) {
      // Replaces the link's error, so the later failure is the one reported. A refusal that
      // returns nullopt does not throw and leaves the link's error in place.
      lastError = std::current_exception();
      account.reset();
    }
  }

  if (account) {
    KeepUser(*account);
    SignedInRelay().Dispatch(true, "");
  } else {
    user_.reset();
    SignedInRelay().Dispatch(false, ErrorText(lastError));
  }
}

// The service is called only when an account is kept, but listeners are told in either case.
engine::Task<> AuthService::SignOut() {
  if (user_ && auth_) auth_->SignOut();
  SignedOutRelay().Dispatch();
  co_return;
}

engine::Task<> AuthService::DeleteAccount() {
  // With no kept account there is nothing to delete, yet listeners still get the signed-out
  // signal.
  if (!user_) {
    SignedOutRelay().Dispatch();
    co_return;
  }
  if (!auth_) throw AuthServiceError("the account service is not initialised");
  auto answer = std::make_shared<Answer<engine::AccountResult>>();
  auth_->DeleteCurrentUser([answer](engine::AccountResult r) { answer->Set(std::move(r)); });
  co_await WaitAnswer(*answer, "The account service");
  if (answer->value.canceled) throw engine::OperationCanceledException();
  if (!answer->value.user) throw AuthServiceError(answer->value.error);
  // Cleared before the dispatch, so listeners no longer see the deleted player. A failed or
  // cancelled deletion throws earlier and keeps the account.
  user_.reset();
  SignedOutRelay().Dispatch();
}

void AuthService::ResetState() {
  // Must run before auth_ is cleared, as the handler can only be removed through that pointer.
  if (auth_ && stateHandler_) auth_->RemoveStateChanged(stateHandler_);
  stateHandler_ = 0;
  isInitialized_ = false;
  auth_ = nullptr;
  user_.reset();
  SignedInRelay().RemoveAll();
  SignedOutRelay().RemoveAll();
}
