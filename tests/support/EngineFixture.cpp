/*
 * Gives each test its own data folder, a running engine on a fake clock and a captured log. Time
 * moves only when a test steps frames, so results do not depend on the machine's speed.
 */
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Runtime.h"
#include "platform/engine/StaticState.h"

void EngineTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cushion-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  ASSERT_NE(mkdtemp(buf.data()), nullptr);
  dataDir = buf.data();
  setenv("CUSHION_DATA_DIR", dataDir.c_str(), 1);
  // Listening begins before the engine starts and ends after it shuts down, so lines from both are
  // captured.
  listener_ = engine::Log::AddListener([this](const engine::LogEntry& e) {
    std::lock_guard lock(logsMutex_);
    logs_.push_back(e);
  });
  engine::EngineOptions options;
  options.clock = &clock;
  options.dataPath = dataDir;
  engine::Engine::Start(options);
  engine::StaticState::ResetAll();
}

void EngineTest::TearDown() {
  engine::Engine::Shutdown();
  engine::StaticState::ResetAll();
  engine::Log::RemoveListener(listener_);
  // With an error code, remove_all reports a failure without throwing.
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void EngineTest::StepFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) {
    clock.Advance(dt);
    engine::Engine::Step();
  }
}

void EngineTest::StepSeconds(double seconds, double dt) {
  // The small margin absorbs rounding: 0.5 seconds at 1/60 takes 30 frames, and a sum a hair short
  // of 0.5 must not add another.
  double end = clock.Now() + seconds - 1e-9;
  while (clock.Now() < end) StepFrames(1, dt);
}

void EngineTest::RestartEngine(const std::string& assetsPath) {
  engine::Engine::Shutdown();
  // The folder is remembered, so a later restart without an argument keeps it.
  if (!assetsPath.empty()) assetsPath_ = assetsPath;
  engine::EngineOptions options;
  options.clock = &clock;
  options.dataPath = dataDir;
  options.assetsPath = assetsPath_;
  engine::Engine::Start(options);
  engine::StaticState::ResetAll();
}

int EngineTest::CountLogs(std::string_view text, engine::LogType minimum) const {
  std::lock_guard lock(logsMutex_);
  int n = 0;
  for (auto& e : logs_)
    if (e.type >= minimum && e.message.find(text) != std::string::npos) ++n;
  return n;
}
