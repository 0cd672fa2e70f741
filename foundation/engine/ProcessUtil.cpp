#include "foundation/engine/ProcessUtil.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/engine/Log.h"

extern char** environ;

namespace Korvi {
namespace {

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

struct Pipe {
  int fd[2] = {-1, -1};
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) close(f);
  }
  void Open() {
    if (pipe(fd) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  void CloseEnd(int i) {
    if (fd[i] >= 0) close(fd[i]);
    fd[i] = -1;
  }
};

/// Runs the program and collects both streams; throws on failure to start.
void Run(const std::string& program, const std::vector<std::string>& arguments, std::string& out, std::string& err) {
  Pipe o, e;
  o.Open();
  e.Open();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, o.fd[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, e.fd[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, o.fd[0]);
  posix_spawn_file_actions_addclose(&actions, e.fd[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("Cannot start '" + program + "': " + std::strerror(rc));
  o.CloseEnd(1);
  e.CloseEnd(1);

  pollfd fds[2] = {{o.fd[0], POLLIN, 0}, {e.fd[0], POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buf[4096];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; i++) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;
        open--;
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // posix_spawnp reports a missing program through the child on some systems.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && out.empty())
    throw std::runtime_error("Cannot start '" + program + "': " + (err.empty() ? "not found" : Trim(err)));
}

}  // namespace

void ProcessUtil::CallExternalProgram(const std::string& program, const std::vector<std::string>& arguments) {
  std::string joined;
  for (const auto& a : arguments) joined += (joined.empty() ? "" : " ") + a;
  engine::Log::Warning("[CALL External Program] " + program + " " + joined);
  try {
    std::string out, err;
    Run(program, arguments, out, err);
    out = Trim(out);
    err = Trim(err);
    if (!err.empty()) engine::Log::Error(err + "\n\n");
    if (out == "1")
      engine::Log::Warning("SUCCESS");
    else
      engine::Log::Warning("FAIL\n\n" + out + "\n\n");
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

}  // namespace Korvi
