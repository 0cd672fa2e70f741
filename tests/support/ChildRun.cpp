/*
 * Starts the running test binary again with a filter and a changed environment, then waits for its
 * exit status. In that child, ChildEngineTest finds its data folder in the environment and starts
 * the engine there.
 */
#include "tests/support/ChildRun.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Runtime.h"
#include "tests/support/ChildProgram.h"

int RunThisProgramOn(const std::string& filter, const std::vector<std::string>& variables) {
  // On Linux this link names the running executable, whatever the current directory is.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filterArgument = "--gtest_filter=" + filter;
  std::vector<std::string> env = EnvironmentWith(variables);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {self.data(), filterArgument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildEngineTest::SetUp() {
  const char* d = std::getenv(kDirVariable);
  if (d == nullptr) GTEST_SKIP() << "runs only as a child of another test";
  dir = d;
  engine::Engine::Start(engine::EngineOptions{&clock, dir, "", false});
}

void ChildEngineTest::TearDown() {
  // A skipped test leaves dir empty and never started the engine, so there is nothing to shut
  // down.
  if (!dir.empty()) engine::Engine::Shutdown();
}
