/*
 * Covers G's one-time engine setup, its filter for stale-touch errors and its choice of fonts by
 * language. Log messages enter through OnLogMessageReceived or the engine's log; those that pass
 * the filter and aren't among the recently seen texts come out at two hooks, where the fixture
 * records them. G's state and hooks outlive a single test, so the fixture resets both before and
 * after each one.
 */
#include "shell/run/G.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Font.h"
#include "shell/data/GameData.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;

namespace {

class GSetupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    G::Shutdown();
    G::hooks() = {};
    G::hooks().crashLog = [this](const std::string& line) {
      std::lock_guard lock(m);
      crashLines.push_back(line);
    };
    // Type and condition are joined with a bar for comparison, as in "Error|Stale touch detected";
    // the third argument is dropped. The lock is needed because G calls this on whichever thread
    // logged.
    G::hooks().recordCustomException = [this](const std::string& type, const std::string& condition,
                                              const std::string&) {
      std::lock_guard lock(m);
      reported.push_back(type + "|" + condition);
    };
  }
  void TearDown() override {
    // The hooks capture this fixture, so they must be gone before it is destroyed, or a later log
    // would write into dead vectors.
    G::Shutdown();
    G::hooks() = {};
    EngineTest::TearDown();
  }
  std::mutex m;
  std::vector<std::string> crashLines;
  std::vector<std::string> reported;
};

TEST_F(GSetupTest, TheSetUpRunsOnceAndInstallsOneLogHook) {
  int analyticsStarts = 0;
  G::hooks().initAnalytics = [&] { ++analyticsStarts; };
  // G hands over a question rather than an answer. It is kept and asked again after each change of
  // no-ads, so it has to look up the current state every time.
  std::function<bool()> hasBanner;
  G::hooks().setBannerQuestion = [&](std::function<bool()> q) { hasBanner = std::move(q); };
  // Each setting starts at something other than the value expected after the setup, so a setup
  // that skipped one would fail.
  engine::QualitySettings::SetVSyncCount(1);
  engine::Application::SetTargetFrameRate(30);
  engine::RenderSettings::SetFog(true);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);

  G::InitEngineSetting();
  EXPECT_TRUE(G::isInited());
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(engine::RenderSettings::fog());
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  ASSERT_TRUE(hasBanner);
  GameData::instance().ToggleNoAds(false);
  EXPECT_TRUE(hasBanner()) << "a banner takes space unless the player holds no-ads";
  GameData::instance().ToggleNoAds(true);
  EXPECT_FALSE(hasBanner());
  GameData::instance().ToggleNoAds(false);

  // Had the setup run a second time, it would have put the rate back to 60.
  engine::Application::SetTargetFrameRate(30);
  G::InitEngineSetting();
  EXPECT_EQ(engine::Application::targetFrameRate(), 30) << "the second call changes nothing";
  EXPECT_EQ(analyticsStarts, 1);

  // Logged through the engine rather than by calling G, which shows that the setup connected the
  // two.
  engine::Log::Error("Stale touch detected");
  EXPECT_EQ(reported, std::vector<std::string>{"Error|Stale touch detected"});
  EXPECT_EQ(crashLines.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test; whatever follows
  // the condition is left open.
  EXPECT_EQ(crashLines.at(0).rfind("Error:: Stale touch detected:: ", 0), 0u) << crashLines.at(0);
}

TEST_F(GSetupTest, OnlyErrorsAndExceptionsMentioningAStaleTouchAreReported) {
  struct Case {
    const char* condition;
    LogType type;
    bool reported;
  };
  const Case cases[] = {
      {"Stale touch 1", LogType::Error, true},
      {"Stale touch 2", LogType::Exception, true},
      {"Stale touch 3", LogType::Warning, false},
      {"Stale touch 4", LogType::Info, false},
      {"Null reference", LogType::Error, false},
      {"stale touch (lower case)", LogType::Error, false},
  };
  // Every condition text is different, so the repeat filter can't be what suppresses one. Only the
  // fixture's list is cleared between cases; G's own log keeps growing for the check after the
  // loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    reported.clear();
    G::OnLogMessageReceived(c.condition, "at Somewhere()", c.type);
    EXPECT_EQ(reported.size(), c.reported ? 1u : 0u);
  }
  // Refused messages don't enter G's log at all, and accepted ones are stored in order as type,
  // condition, line break and stack.
  EXPECT_EQ(G::logs(), (std::vector<std::string>{"Error: Stale touch 1\nat Somewhere()",
                                                   "Exception: Stale touch 2\nat Somewhere()"}));
}

TEST_F(GSetupTest, ARepeatedTextIsReportedAgainOnlyOnceTenOthersHaveComeBetween) {
  struct Case {
    const char* name;
    int othersBetween;
    std::size_t timesReported;
  };
  // The window holds ten texts. X and nine others fill it exactly, so the second X is still
  // recognised; a tenth other text pushes X out and it is reported again.
  for (const Case& c : {Case{"twice in a row", 0, 1}, Case{"nine between", 9, 1}, Case{"ten between", 10, 2}}) {
    SCOPED_TRACE(c.name);
    // Empties G's window so that no text of the previous case counts; the fixture's own list has
    // to be cleared separately.
    G::Shutdown();
    reported.clear();
    G::OnLogMessageReceived("Stale touch X", "trace", LogType::Error);
    for (int i = 0; i < c.othersBetween; ++i)
      G::OnLogMessageReceived("Stale touch other " + std::to_string(i), "trace", LogType::Error);
    G::OnLogMessageReceived("Stale touch X", "trace", LogType::Error);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "Error|Stale touch X"),
              static_cast<long>(c.timesReported));
    EXPECT_LE(G::logs().size(), G::kMaxLogs);
  }
  // The same condition with another stack is another text.
  G::Shutdown();
  reported.clear();
  G::OnLogMessageReceived("Stale touch", "a", LogType::Error);
  G::OnLogMessageReceived("Stale touch", "b", LogType::Error);
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(GSetupTest, LogsFromManyThreadsAreEachReportedOnce) {
  // Ten texts fit the repeat window, so once reported none may come again,
  // whichever thread logs it and however the threads interleave.
  constexpr int kThreads = 4, kRounds = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // Each thread begins at a different text, thread 3 at number 3, so the same texts arrive
      // from several threads in shifting order. 800 calls must still give ten reports.
      for (int i = 0; i < kRounds; ++i)
        G::OnLogMessageReceived("Stale touch " + std::to_string((i + t) % G::kMaxLogs), "trace", LogType::Error);
    });
  for (auto& th : threads) th.join();
  std::lock_guard lock(m);
  EXPECT_EQ(reported.size(), G::kMaxLogs);
  EXPECT_EQ(crashLines.size(), G::kMaxLogs);
  EXPECT_EQ(G::logs().size(), G::kMaxLogs);
}

TEST_F(GSetupTest, FontSuffixFollowsTheLanguageGroups) {
  const std::pair<const char*, const char*> cases[] = {
      {"ko", "ko"},    {"zh-cn", "no"}, {"zh-tw", "no"}, {"vi", "no"},       {"ru", "no"}, {"ja", "ja"},
      {"th", "th"},    {"en", "latin"}, {"de", "latin"}, {"xx", "latin"},    {"", "latin"},
      {"KO", "latin"},
  };
  // Codes are matched exactly, including case: "KO" isn't Korean here and falls to latin like any
  // unknown code.
  for (auto [language, suffix] : cases) EXPECT_EQ(G::FontSuffix(language), suffix) << language;
}

TEST_F(GSetupTest, SetupFontsRepointsBothReferenceFonts) {
  G::SetupFonts("zh-tw");
  auto header = engine::Font::Load("Fonts/FontRef_Header");
  auto normal = engine::Font::Load("Fonts/FontRef_Normal");
  ASSERT_TRUE(header && normal);
  ASSERT_TRUE(header->replacement() && normal->replacement());
  EXPECT_EQ(header->replacement()->name, engine::Font::Load("Fonts/Local/Font_Header_no")->name);
  EXPECT_EQ(normal->replacement()->name, engine::Font::Load("Fonts/Local/Font_Normal_no")->name);
  // The header font was loaded before this second call and isn't loaded again, so the new
  // replacement has to reach a font object already handed out.
  G::SetupFonts("pt");
  EXPECT_EQ(header->replacement().get(), engine::Font::Load("Fonts/Local/Font_Header_latin").get());
}

}  // namespace
