/*
 * Sends each log entry to stderr, an optional file and the registered listeners. The four level
 * methods funnel into Write with their caller's source location, and one mutex guards the shared
 * listeners, file and stderr threshold. It is held during the output but released before listeners
 * run. CurrentStackTrace stands apart and touches none of that state.
 */
#include "platform/engine/Log.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  // Ordered by id, and ids only grow, so listeners are called in the order they were added.
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  std::FILE* file = nullptr;
  LogType stderrLevel = LogType::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* TypeName(LogType type) {
  switch (type) {
    case LogType::Info:
      return "info";
    case LogType::Warning:
      return "warning";
    case LogType::Error:
      return "error";
    case LogType::Exception:
      return "exception";
  }
  return "?";
}

std::string ShortFile(const char* path) {
  std::string_view p(path);
  auto slash = p.find_last_of('/');
  return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

}  // namespace

void Log::Info(std::string_view m, std::source_location w) { Write(LogType::Info, m, w); }
void Log::Warning(std::string_view m, std::source_location w) { Write(LogType::Warning, m, w); }
void Log::Error(std::string_view m, std::source_location w) { Write(LogType::Error, m, w); }
void Log::Exception(std::string_view m, std::source_location w) { Write(LogType::Exception, m, w); }

void Log::Write(LogType type, std::string_view message, std::source_location where) {
  LogEntry entry{type, std::string(message), ShortFile(where.file_name()), static_cast<int>(where.line()),
                 where.function_name()};
  std::vector<Listener> listeners;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The threshold applies to stderr only; the file and the listeners get every entry.
    if (type >= s.stderrLevel)
      std::fprintf(stderr, "[%s] %s (%s:%d)\n", TypeName(type), entry.message.c_str(), entry.file.c_str(), entry.line);
    if (s.file) {
      std::fprintf(s.file, "[%s] %s (%s:%d)\n", TypeName(type), entry.message.c_str(), entry.file.c_str(), entry.line);
      std::fflush(s.file);
    }
    listeners.reserve(s.listeners.size());
    // Copies, so a listener removed by another thread, or by an earlier listener in this round, is
    // still called for this entry.
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  // Outside the lock, so that a listener may add or remove listeners.
  for (auto& l : listeners) l(entry);
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, even if the new one then can't be opened; an empty path just
  // ends file logging and counts as success.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  // Private to the user, like the other files of the data folder; a log of an
  // older run made with wider rights is narrowed too.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    // On success the FILE owns fd, and fclose closes both; on failure fd is still ours to close.
    s.file = ::fdopen(fd, "a");
    if (!s.file) ::close(fd);
  }
  if (!s.file) std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
  return s.file != nullptr;
}

std::string Log::CurrentStackTrace() {
  void* frames[64];
  int n = backtrace(frames, 64);
  // Null when memory runs out; the loop is then skipped and the result is empty.
  char** symbols = backtrace_symbols(frames, n);
  std::string out;
  for (int i = 1; i < n && symbols; ++i) {  // 0 is this function
    std::string line = symbols[i];
    // "binary(mangled+0x12) [0x...]": demangle the part between '(' and '+'.
    auto open = line.find('('), plus = line.find('+', open);
    // Lines without a mangled name, such as "binary(+0x12)", stay as they are.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string mangled = line.substr(open + 1, plus - open - 1);
      int status = 0;
      char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
      if (status == 0 && name) line = name;
      std::free(name);
    }
    out += line;
    out += '\n';
  }
  // One block holds the array and its strings, so a single free releases both.
  std::free(symbols);
  return out;
}

void Log::SetStderrLevel(LogType minimum) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = minimum;
}

}  // namespace engine
