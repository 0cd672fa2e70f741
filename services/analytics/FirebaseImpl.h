#pragma once
// The twin back end for the crash-logging service. The game uses only its
// static dependency check, whose finished flag releases the sign-in.

#include <memory>

#include "services/analytics/EventCatalogueImpl.h"

namespace Korvi {

class FirebaseImpl : public EventCatalogueImpl {
 public:
  static bool isFinishedCheckAndFixDependenciesAsync() { return isFinished_; }
  static bool isWatingInitialize() { return isWaiting_; }
  static bool isInitializedStatic() { return isInitializedStatic_; }
  /// Starts the dependency check unless one is pending or one has succeeded.
  static void InitOnly();
  /// Forgets the static check (for tests).
  static void ResetStatic();

  FirebaseImpl() = default;
  FirebaseImpl(const FirebaseImpl&) = delete;
  FirebaseImpl& operator=(const FirebaseImpl&) = delete;
  AnalyticsImpl* Init(const StringOptions& options) override;
  void TrackClientError(const std::string& code, const std::string& where, const std::string& desc) override;
  void TrackServerError(const std::string& code, const std::string& where, const std::string& desc) override;
  void SetUserId(const std::string& uid, const std::string& name) override;
  void TrackLogin(const std::string& uid, const std::string& platformType) override;
  bool CanLogging() const { return isInitialized; }

 protected:
  void SendCustomEvent(const std::string& name, const StringParams& params) override;

 private:
  static inline bool isFinished_ = false;
  static inline bool isWaiting_ = false;
  static inline bool isInitializedStatic_ = false;
  bool instancePending_ = false;
  // The check may answer after this back end was replaced and freed.
  std::shared_ptr<FirebaseImpl*> self_ = std::make_shared<FirebaseImpl*>(this);
};

}  // namespace Korvi
