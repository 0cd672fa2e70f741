#pragma once
// A debug log that writes each message to the engine's log and also keeps
// it, with the local time and the caller's stack, in memory; when the log
// object is destroyed at the end of the run the kept text is written to
// "<data folder>/logs/yyyy-MM-dd HHmmss.log". The file is created new (a
// second run in the same second gets " (2)" and so on), never through a
// symbolic link, readable by the user only. After that the log is silent.

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"

namespace Korvi {

class DX : public SingletonMB<DX> {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void Clear();

  /// The kept text so far.
  static const std::string& text() { return sb_; }
  static bool disposed() { return disposed_; }
  /// The call stack as text, one frame per line (replaceable for tests).
  static std::function<std::string()> stackText;
  /// Where the last file was written ("" when none).
  static const std::string& lastFile() { return lastFile_; }

  void OnDestroy() override;

  /// Starts collecting again after the log was written: for a second engine
  /// run inside one process (tests). A run of the game never calls it.
  static void Reopen() {
    disposed_ = false;
    sb_.clear();
  }

 private:
  static void Entry(std::string_view message);
  static inline std::string sb_;
  static inline bool disposed_ = false;
  static inline std::string lastFile_;
};

}  // namespace Korvi
