/*
 * Collects the log text in one string in memory and writes it out in a single pass at the end. Log
 * and LogWarning pass the message to the engine's log and then to Entry, which appends the time,
 * the message and an indented stack. OnDestroy raises the flag that silences both, then looks for
 * a free file name and writes the string there.
 */
#include "framework/core/DX.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/stacktrace.hpp>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "framework/time/DateTime.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace Korvi {
namespace {

std::string DefaultStackText() {
  std::ostringstream out;
  out << boost::stacktrace::stacktrace();
  return out.str();
}

// Creates `dir` if needed; refuses anything that is not a real directory (a link included).
bool EnsureDirectory(const std::string& dir) {
  struct stat st {};
  if (lstat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  // Makes one level only, so the parent folder must already exist.
  return mkdir(dir.c_str(), 0700) == 0;
}

}  // namespace

std::function<std::string()> DX::stackText = DefaultStackText;

void DX::Log(std::string_view message) {
  if (disposed_) return;
  engine::Log::Info(message);
  Entry(message);
}

void DX::LogWarning(std::string_view message) {
  if (disposed_) return;
  engine::Log::Warning(message);
  Entry(message);
}

void DX::Clear() { sb_.clear(); }

void DX::Entry(std::string_view message) {
  instance();  // the log object exists from the first message on
  sb_ += DateTime::Now().Format("HH:mm:ss fffff");
  sb_ += "] ";
  sb_.append(message);
  sb_ += "\n";
  // The first three frames are the log's own.
  const std::string stack = stackText ? stackText() : "";
  std::string joined;
  std::size_t start = 0;
  int index = 0;
  for (;;) {
    auto end = stack.find('\n', start);
    // After a trailing newline start equals the length, which substr accepts, giving an empty last
    // piece.
    std::string_view piece = std::string_view(stack).substr(start, end == std::string::npos ? end : end - start);
    // The test sees the old index, the lines below the raised one: the fourth frame arrives with
    // index 4 and joined still empty, so no newline precedes it, while the fifth gets one.
    if (index++ >= 3) {
      if (!joined.empty() || index > 4) joined += "\n";
      joined += "\t";
      joined.append(piece);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  sb_ += joined;
  sb_ += "\n";
}

void DX::OnDestroy() {
  // From here Log would drop messages, so the failures below go straight to the engine's log.
  disposed_ = true;
  const std::string dir = engine::Application::persistentDataPath() + "/logs";
  if (!EnsureDirectory(dir)) {
    engine::Log::Error("[KORVI::DX] OnDestroy:: the log folder cannot be used: " + dir);
    return;
  }
  const std::string stem = dir + "/" + DateTime::Now().Format("yyyy-MM-dd HHmmss");
  for (int attempt = 1; attempt < 100; ++attempt) {
    const std::string path = stem + (attempt == 1 ? "" : " (" + std::to_string(attempt) + ")") + ".log";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a taken name leads to the next attempt, up to " (99)"; any other error ends the search.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      engine::Log::Error("[KORVI::DX] OnDestroy:: cannot write " + path + ": " + std::strerror(errno));
      return;
    }
    std::size_t done = 0;
    // write may take only part of the text: if 4096 of 10000 bytes go out, the next call starts at
    // offset 4096 with 5904 left.
    while (done < sb_.size()) {
      ssize_t n = write(fd, sb_.data() + done, sb_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        engine::Log::Error("[KORVI::DX] OnDestroy:: cannot write " + path + ": " + std::strerror(errno));
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    close(fd);
    lastFile_ = path;
    return;
  }
  engine::Log::Error("[KORVI::DX] OnDestroy:: no free log file name under " + dir);
}

}  // namespace Korvi
