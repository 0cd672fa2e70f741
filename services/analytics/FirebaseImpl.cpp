/*
 * Connects the event catalogue to the secondary SDK and runs its dependency check, which answers
 * through a callback. There are two separate starts: InitOnly records its progress in static
 * flags, while Init readies one back-end object. Both raise the shared finished flag whatever the
 * answer, so a failed check does not hold up the sign-in. Events are sent only after the object's
 * own Init has succeeded.
 */
#include "services/analytics/FirebaseImpl.h"

#include "foundation/text/CompositeFormat.h"
#include "online/auth/AuthService.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace Korvi {

namespace {
const bool registered = engine::StaticState::Register(&FirebaseImpl::ResetStatic);
engine::AnalyticsSdk& Sdk() { return engine::AnalyticsSdk::Secondary(); }
}  // namespace

void FirebaseImpl::InitOnly() {
  // The sign-in waits for this check before it touches the account service.
  AuthService::SetDependencyCheck(&FirebaseImpl::isFinishedCheckAndFixDependenciesAsync);
  if (isWaiting_ || isInitializedStatic_) return;
  // Set before the call: if the callback ran at once, setting it afterwards would leave the check
  // marked as pending.
  isWaiting_ = true;
  Sdk().CheckDependencies([](std::string status) {
    isWaiting_ = false;
    if (status == "Available") {
      Sdk().SetCollectionEnabled(true);
      // Stays false after a failure, so a later InitOnly checks again although the finished flag
      // is already up.
      isInitializedStatic_ = true;
    } else {
      engine::Log::Error(Format("[KORVI:FirebaseImpl] Could not resolve all Firebase dependencies: {0}", status));
    }
    isFinished_ = true;
  });
}

void FirebaseImpl::ResetStatic() {
  isFinished_ = false;
  isWaiting_ = false;
  isInitializedStatic_ = false;
}

AnalyticsImpl* FirebaseImpl::Init(const StringOptions& options) {
  if (instancePending_ || isInitialized) return this;
  instancePending_ = true;
  // The callback holds a weak reference to the object's `self_` box. The box goes with the object,
  // so lock() then yields null and the instance fields are left untouched.
  std::weak_ptr<FirebaseImpl*> weak = self_;
  Sdk().CheckDependencies([weak](std::string status) {
    auto alive = weak.lock();
    // Cleared on failure too, which lets Init be tried again.
    if (alive) (*alive)->instancePending_ = false;
    if (status == "Available") {
      Sdk().SetCollectionEnabled(true);
      if (alive) (*alive)->isInitialized = true;
    } else {
      engine::Log::Error(Format("[KORVI:FirebaseImpl] Could not resolve all Firebase dependencies: {0}", status));
    }
    isFinished_ = true;
  });
  return this;
}

void FirebaseImpl::SendCustomEvent(const std::string& name, const StringParams& params) {
  // Events that come before the check has succeeded are dropped, not stored.
  if (!isInitialized) return;
  Sdk().LogEvent(name, {params.entries().begin(), params.entries().end()});
}

void FirebaseImpl::TrackClientError(const std::string& code, const std::string& where, const std::string& desc) {
  SendCustomEvent(EVENT_ERROR_CLIENT, ErrorParams(code, where, desc));
  // Exceptions arrive here as well, through the catalogue. For where "Shop", code "E1" and desc
  // "no stock" the line reads "Shop:: E1:: no stock".
  Sdk().CrashLog(where + ":: " + code + ":: " + desc);
}

void FirebaseImpl::TrackServerError(const std::string& code, const std::string& where, const std::string& desc) {
  SendCustomEvent(EVENT_ERROR_SEREVR, ErrorParams(code, where, desc));
}

void FirebaseImpl::SetUserId(const std::string& uid, const std::string& name) {
  if (!isInitialized) return;
  Sdk().SetUserId(uid);
  Sdk().SetCrashUserId(uid);
}

void FirebaseImpl::TrackLogin(const std::string& uid, const std::string& platformType) {
  if (!isInitialized) return;
  Sdk().SetUserProperty("platform", platformType);
  // The qualified name runs the catalogue's version; without it this method would call itself
  // endlessly.
  EventCatalogueImpl::TrackLogin(uid, platformType);
  Sdk().SetCrashUserId(uid);
}

}  // namespace Korvi
