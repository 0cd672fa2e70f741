// Frame time on the fake clock, the order of the frame's phases, and the
// global random source.

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
class TimeTest : public EngineTest {};
}  // namespace

TEST_F(TimeTest, ScaledAndUnscaledTimeFollowTheClockAndTheScale) {
  StepFrames(1, 0.1);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  Time::SetTimeScale(0.5f);
  StepFrames(2, 0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::time(), 0.2f, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 0.3f, 1e-6);
  EXPECT_EQ(Time::frameCount(), 3);
  clock.Advance(0.25);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.55f, 1e-6) << "read now, not at the frame's start";
  EXPECT_NEAR(Time::unscaledTime(), 0.3f, 1e-6);
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeTest, AStallIsCappedAtTheMaximumDelta) {
  StepFrames(1, 5.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
}

TEST_F(TimeTest, PhasesRunInOrderWithBehavioursAndRenderingInTheirPlace) {
  std::vector<std::string> order;
  const std::pair<PlayerLoopTiming, const char*> hooks[] = {
      {PlayerLoopTiming::EndOfFrame, "EndOfFrame"},
      {PlayerLoopTiming::Initialization, "Initialization"},
      {PlayerLoopTiming::PreUpdate, "PreUpdate"},
      {PlayerLoopTiming::EarlyUpdate, "EarlyUpdate"},
      {PlayerLoopTiming::FixedUpdate, "FixedUpdate"},
      {PlayerLoopTiming::Update, "Update hook"},
      {PlayerLoopTiming::PreLateUpdate, "PreLateUpdate hook"},
      {PlayerLoopTiming::PostLateUpdate, "PostLateUpdate"},
  };
  for (auto& [t, name] : hooks) PlayerLoop::AddHook(t, [&order, name = std::string(name)] { order.push_back(name); });
  PlayerLoop::SetRenderer([&] { order.push_back("render"); });
  struct B : Behaviour {
    std::vector<std::string>* order;
    void Update() override { order->push_back("Update"); }
    void LateUpdate() override { order->push_back("LateUpdate"); }
  };
  GameObject::Create("B")->AddComponent<B>()->order = &order;
  StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"Initialization", "EarlyUpdate", "FixedUpdate", "PreUpdate", "Update",
                                             "Update hook", "LateUpdate", "PreLateUpdate hook", "PostLateUpdate",
                                             "render", "EndOfFrame"}));
}

TEST_F(TimeTest, AHookThatRemovesItselfOrThrowsDoesNotStopTheFrame) {
  int a = 0, b = 0, id = 0;
  id = PlayerLoop::AddHook(PlayerLoopTiming::Update, [&] {
    ++a;
    PlayerLoop::RemoveHook(id);
  });
  PlayerLoop::AddHook(PlayerLoopTiming::Update, [] { throw std::runtime_error("hook failed"); });
  PlayerLoop::AddHook(PlayerLoopTiming::Update, [&] { ++b; });
  StepFrames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(CountLogs("hook failed", LogType::Exception), 3);
}

TEST_F(TimeTest, RandomIsRepeatableAfterReseedingAndStaysInRange) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 6));
  Random::InitState(42);
  std::set<int> seen;
  for (int i = 0; i < 20; ++i) {
    int v = Random::Range(0, 6);
    EXPECT_EQ(v, first[static_cast<size_t>(i)]);
    seen.insert(v);
  }
  EXPECT_GT(seen.size(), 3u);
  EXPECT_EQ(*seen.begin() >= 0 && *seen.rbegin() < 6, true);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    float f = Random::value();
    EXPECT_TRUE(f >= 0.0f && f <= 1.0f);
    int big = Random::Range(-2000000000, 2000000000);
    EXPECT_TRUE(big >= -2000000000 && big < 2000000000);
  }
}

TEST_F(TimeTest, TheLogCanDescribeTheCurrentStack) {
  std::string trace = Log::CurrentStackTrace();
  EXPECT_FALSE(trace.empty());
  EXPECT_NE(trace.find('\n'), std::string::npos);
}

TEST_F(TimeTest, LayerNamesAndMasksFollowTheBuiltInTable) {
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(0), "Default");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_FALSE(LayerMask::SetLayerName(5, "Mine"));
  EXPECT_TRUE(LayerMask::SetLayerName(8, "Blocks"));
  EXPECT_EQ(LayerMask::GetMask({"UI", "Blocks", "Nope"}), (1u << 5) | (1u << 8));
}

TEST_F(TimeTest, ALinkIsLoggedByItsHostAloneAndWithoutAnOpenerNothingElseOfItIsLogged) {
  const std::pair<const char*, const char*> rows[] = {
      {"https://vask.games/back?token=abc123", "vask.games"},
      {"https://user:secret@vask.games:8443/x#token=abc123", "vask.games"},
      {"https://[::1]:443/?token=abc123", "[::1]"},
      {"https://vask.games?token=abc123", "vask.games"},
      {"mailto:help@example.com?body=abc123", ""},
      {"", ""},
  };
  for (auto& [url, host] : rows) EXPECT_EQ(UrlOpener::HostOf(url), host) << url;
  UrlOpener::InstallHook(nullptr);
  ClearLogs();
  EXPECT_FALSE(UrlOpener::Open("https://vask.games/back?token=abc123"));
  EXPECT_FALSE(UrlOpener::Open("file:///x?token=abc123"));
  for (const LogEntry& line : logs()) EXPECT_EQ(line.message.find("abc123"), std::string::npos) << line.message;
  EXPECT_TRUE(LogContains("vask.games"));
}

TEST_F(TimeTest, OnlyWebAndMailLinksAreHandedToTheDesktop) {
  std::vector<std::string> opened;
  UrlOpener::InstallHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const std::pair<const char*, bool> rows[] = {
      {"https://example.com/store?id=1", true}, {"http://example.com", true},
      {"mailto:help@example.com", true},        {"file:///etc/passwd", false},
      {"-oProxyCommand=evil", false},           {"https://x\n--flag", false},
      {"javascript:alert(1)", false},
  };
  for (auto& [url, allowed] : rows) {
    SCOPED_TRACE(url);
    EXPECT_EQ(UrlOpener::Open(url), allowed);
  }
  EXPECT_EQ(opened.size(), 3u);
  UrlOpener::InstallHook(nullptr);
  Clipboard::Set("copied");
  EXPECT_EQ(Clipboard::Get(), "copied");
  EXPECT_FALSE(SystemInfo::deviceModel().empty());
  EXPECT_FALSE(SystemInfo::operatingSystem().empty());
}
