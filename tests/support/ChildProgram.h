#pragma once
// A program run in a child process with pipes on its stdin and stdout: the
// test writes a command line and reads the answer line, with a time limit, and
// may stop the child politely or kill it outright. Its stderr goes to a file.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

/// The current environment with `variables` ("NAME=value") replacing those of the same name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& variables);

class ChildProgram {
 public:
  /// Starts `argv[0]` with `argv` and EnvironmentWith(`variables`); running() tells whether it started.
  ChildProgram(const std::vector<std::string>& argv, const std::vector<std::string>& variables,
               const std::string& stderrFile);
  /// Kills a child still running.
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool running() const { return pid_ > 0; }
  /// The child's process id while it runs (for reading its clocks in /proc).
  pid_t pid() const { return pid_; }

  /// Writes `line` and answers the next line that starts with '{' (others are skipped),
  /// or std::nullopt when the child does not answer in `limit` or has ended.
  std::optional<std::string> Ask(const std::string& line,
                                 std::chrono::milliseconds limit = std::chrono::milliseconds(60000));

  /// Closes the child's stdin and waits up to `limit` for its end: its exit status,
  /// or -1 when it had to be killed or ended by a signal.
  int Finish(std::chrono::milliseconds limit = std::chrono::milliseconds(30000));
  /// SIGKILL, then reaps it.
  void Kill();
  /// Sends `signal` to a running child; Finish then tells how it ended.
  void Signal(int signal);

 private:
  std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);
  int Reap(bool wait);

  pid_t pid_ = -1;
  int toChild_ = -1, fromChild_ = -1;
  std::string buffered_;
};
