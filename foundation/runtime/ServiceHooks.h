#pragma once
// The calls the foundation makes into higher layers. The foundation declares
// the hook; the higher layer installs it at start-up. No library links upward.
// Install and call on the main thread.
//
// A hook that has not been installed behaves as every engine::Hook does: one
// error line naming it, and the call is skipped (the program's start-up
// installs every hook before any caller runs; tests install fakes).
// The other seams: the CSV table loader is CSVUtil::SetTableLoader
// (foundation/data/CSVUtil.h); the level table and the display-text resolver
// that the framework reads are installed on the framework's own classes
// (EnumUtil::SetLevelTable, TimeUtil::displayTextResolver).

#include <functional>
#include <string>

#include "platform/engine/Hook.h"

namespace Korvi {

/// What the foundation calls of the analytics front.
class AnalyticsHooks {
 public:
  /// AnalyticControl::RecordCustomException(name, reason, stackTrace).
  using ExceptionRecorder =
      std::function<void(const std::string& name, const std::string& reason, const std::string& stackTrace)>;
  static void SetExceptionRecorder(ExceptionRecorder recorder) { recorder_.Install(std::move(recorder)); }
  static bool HasExceptionRecorder() { return recorder_.installed(); }
  static void RecordCustomException(const std::string& name, const std::string& reason, const std::string& stackTrace) {
    recorder_(name, reason, stackTrace);
  }

 private:
  static inline engine::Hook<void(const std::string&, const std::string&, const std::string&)> recorder_{
      "AnalyticsHooks::SetExceptionRecorder"};
};

}  // namespace Korvi
