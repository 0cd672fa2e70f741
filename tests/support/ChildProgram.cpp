/*
 * Runs a program as a child and talks to it line by line over two pipes. The constructor spawns
 * it, Ask writes a line and reads through ReadLine until an answer comes, and Finish or Kill ends
 * it. A positive pid_ means the child has not been reaped yet, even if it has already exited. Reap
 * is the one place that collects the exit status and resets pid_.
 */
#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& variables) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    // The compared prefix includes the '=', so "HOME=/x" replaces HOME but leaves a variable such
    // as HOMEPATH alone.
    for (const auto& v : variables) replaced = replaced || entry.rfind(v.substr(0, v.find('=') + 1), 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), variables.begin(), variables.end());
  return env;
}

namespace {

// The pointers refer into `texts`, which must stay alive and unchanged while they are used. The
// closing null is the end mark that posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildProgram::ChildProgram(const std::vector<std::string>& argv, const std::vector<std::string>& variables,
                           const std::string& stderrFile) {
  int in[2], out[2];
  // Close-on-exec keeps the original pipe ends out of the child. The copies made by dup2 below do
  // not inherit the flag, so its stdin and stdout stay open.
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  std::vector<std::string> args = argv, env = EnvironmentWith(variables);
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  pid_t pid = 0;
  if (!args.empty() && posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up the child's ends. If it kept out[1] open, reading would never report the
  // end of the stream after the child exits.
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  // A child that dies must not take the test down with SIGPIPE on the next write.
  signal(SIGPIPE, SIG_IGN);
}

ChildProgram::~ChildProgram() {
  if (running()) Kill();
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
}

std::optional<std::string> ChildProgram::Ask(const std::string& line, std::chrono::milliseconds limit) {
  if (!running() || toChild_ < 0) return std::nullopt;
  const std::string text = line + "\n";
  if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The deadline is fixed once, so skipped lines do not extend the limit.
    std::optional<std::string> answer = ReadLine(deadline);
    if (!answer || answer->rfind('{', 0) == 0) return answer;
  }
}

std::optional<std::string> ChildProgram::ReadLine(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // One read may bring several lines or half of one. The rest stays in buffered_ for the next
    // call.
    if (const auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fromChild_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the deadline check decides.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;  // the child has ended
    buffered_.append(chunk, static_cast<std::size_t>(n));
  }
}

// Gives the exit status, -1 for a child ended by a signal, or -2 when there is nothing to collect
// yet. Clearing pid_ stops later calls from signalling a process number that the system may have
// reused.
int ChildProgram::Reap(bool wait) {
  int status = 0;
  const pid_t done = waitpid(pid_, &status, wait ? 0 : WNOHANG);
  if (done != pid_) return -2;  // still running
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProgram::Finish(std::chrono::milliseconds limit) {
  if (!running()) return -1;
  // Closing the pipe gives the child end of file on stdin, its cue to leave by itself.
  if (toChild_ >= 0) {
    close(toChild_);
    toChild_ = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const int status = Reap(false); status != -2) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Kill();
  return -1;
}

void ChildProgram::Signal(int signal) {
  if (running()) kill(pid_, signal);
}

void ChildProgram::Kill() {
  if (!running()) return;
  kill(pid_, SIGKILL);
  Reap(true);
}
