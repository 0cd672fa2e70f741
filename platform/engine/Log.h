#pragma once
// The engine's log: info, warning and error lines with their call site, written
// to stderr (and, once a file is opened, to the log file), and handed to every
// listener. Safe to call from any thread; listeners run on the calling thread.

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
  LogType type;
  std::string message;
  std::string file;
  int line = 0;
  std::string function;
};

class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message, std::source_location where = std::source_location::current());
  static void Warning(std::string_view message, std::source_location where = std::source_location::current());
  static void Error(std::string_view message, std::source_location where = std::source_location::current());
  static void Exception(std::string_view message, std::source_location where = std::source_location::current());
  static void Write(LogType type, std::string_view message, std::source_location where);

  /// Adds a listener and returns its id for RemoveListener. A listener must not log.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  /// Also append every line to this file (created if missing); an empty path closes it.
  /// Returns false, with an error line on stderr, when the file cannot be opened.
  static bool OpenFile(const std::string& path);

  /// Lines below this level are not written to stderr (listeners still get them).
  static void SetStderrLevel(LogType minimum);

  /// The calling thread's stack as text, one frame a line, innermost first
  /// (names as far as the binary's symbols allow).
  static std::string CurrentStackTrace();
};

}  // namespace engine
