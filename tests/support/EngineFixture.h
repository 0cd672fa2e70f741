#pragma once
// EngineTest: a GoogleTest fixture with a running engine on a fake clock, a
// fresh temporary data folder (also exported as CUSHION_DATA_DIR) and every
// log line captured. Each test starts from an empty world and a fresh run (the
// class-wide run state of every layer reset through engine::StaticState);
// nothing leaks into the next test.
//
//   class MyTest : public EngineTest {};
//   TEST_F(MyTest, Blinks) { ...; StepFrames(3); StepSeconds(0.5); ... }
//
// A fixture that overrides SetUp or TearDown must call EngineTest's.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

class EngineTest : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  /// Advances the clock by `dt` and runs one frame, `n` times.
  void StepFrames(int n, double dt = kFrame);
  /// Runs frames of `dt` until at least `seconds` of clock time have passed.
  void StepSeconds(double seconds, double dt = kFrame);

  /// Stops and starts the engine again on the same data folder and clock, as
  /// a second run of the game would: preferences reopen from the file, and
  /// class-wide run state and caches start fresh (installed hooks stay).
  /// A non-empty `assetsPath` replaces the assets folder from then on.
  void RestartEngine(const std::string& assetsPath = "");

  /// Captured lines, oldest first (lines may come from any thread; read this
  /// when no other thread is logging).
  const std::vector<engine::LogEntry>& logs() const { return logs_; }
  /// Lines of at least `minimum` level whose text contains `text`.
  int CountLogs(std::string_view text, engine::LogType minimum = engine::LogType::Info) const;
  bool LogContains(std::string_view text) const { return CountLogs(text) > 0; }
  void ClearLogs() {
    std::lock_guard lock(logsMutex_);
    logs_.clear();
  }

  engine::FakeClock clock;
  std::string dataDir;

 private:
  std::vector<engine::LogEntry> logs_;
  mutable std::mutex logsMutex_;
  std::string assetsPath_;
  int listener_ = 0;
};
