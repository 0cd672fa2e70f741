#pragma once
// The calls the foundation makes into higher layers. The foundation declares
// the hook; the higher layer installs it at start-up. No library links upward.
// Install and call on the main thread.
//
// A hook that has not been installed behaves as its service does before it is
// set up: the call raises NullReferenceError (the game installs every hook in
// its first frame, before any caller runs; tests install fakes).
// The other seams: the CSV table loader is CSVUtil::SetTableLoader
// (foundation/data/CSVUtil.h); the level table and the display-text resolver
// that the framework reads are installed on the framework's own classes
// (EnumUtil::SetLevelTable, TimeUtil::displayTextResolver).

#include <functional>
#include <string>

#include "foundation/runtime/Errors.h"

namespace Korvi {

/// What the foundation calls of the analytics front.
class AnalyticsHooks {
 public:
  /// AnalyticControl::RecordCustomException(name, reason, stackTrace).
  using ExceptionRecorder =
      std::function<void(const std::string& name, const std::string& reason, const std::string& stackTrace)>;
  static void SetExceptionRecorder(ExceptionRecorder recorder) { Recorder() = std::move(recorder); }
  static bool HasExceptionRecorder() { return static_cast<bool>(Recorder()); }
  /// Raises NullReferenceError when analytics has not been set up.
  static void RecordCustomException(const std::string& name, const std::string& reason, const std::string& stackTrace) {
    if (!Recorder()) throw NullReferenceError("[AnalyticsHooks] analytics is not initialised");
    Recorder()(name, reason, stackTrace);
  }

 private:
  static ExceptionRecorder& Recorder() {
    static ExceptionRecorder r;
    return r;
  }
};

}  // namespace Korvi
