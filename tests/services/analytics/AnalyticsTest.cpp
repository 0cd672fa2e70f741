/*
 * Drives the analytics layer through the static AnalyticControl calls, the Firebase back end and
 * game events on EventBus, then reads back what the SDK objects recorded. The Flurry path is read
 * from AnalyticsSdk::Primary(), the Firebase path from AnalyticsSdk::Secondary(). Both are shared
 * between tests, so the fixture resets them before a test body runs. FlurryControlTest builds on
 * that fixture: a dispatched event reaches FlurryControl, becomes a tracked event and ends up in
 * the list that Sent() returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime/ServiceHooks.h"
#include "framework/core/EventBus.h"
#include "online/auth/AuthService.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "services/analytics/AnalyticControl.h"
#include "services/analytics/FirebaseImpl.h"
#include "services/analytics/FlurryControl.h"
#include "services/analytics/FlurryImpl.h"
#include "services/analytics/MultiAnalyticsImpl.h"
#include "shell/run/GlobalData.h"
#include "tests/support/EngineFixture.h"

using namespace Korvi;
using Events = std::vector<std::pair<std::string, engine::AnalyticsParams>>;

namespace {

class AnalyticsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::AnalyticsSdk::Primary().Reset();
    engine::AnalyticsSdk::Secondary().Reset();
    AuthService::SetDependencyCheck(nullptr);
  }
  void TearDown() override {
    // Starting Flurry installs a recorder in these static hooks; taking it out keeps later
    // exceptions from being sent to this test's back end.
    AnalyticsHooks::SetExceptionRecorder(nullptr);
    AuthService::SetDependencyCheck(nullptr);
    EngineTest::TearDown();
  }
  static Events Sent() { return engine::AnalyticsSdk::Primary().Events(); }
  static std::vector<nlohmann::ordered_json> Records(const char* kind) {
    std::vector<nlohmann::ordered_json> out;
    for (auto& r : engine::AnalyticsSdk::Primary().Records())
      if (r["kind"] == kind) out.push_back(r);
    return out;
  }
  static void StartFlurry() { AnalyticControl::Init({{"API_KEY", "ABCDEFGHIJ0123456789"}}); }
};

// A back end that records the calls it gets, in the object form.
class ObjectFormImpl : public AnalyticsImpl {
 public:
  // Keeps a reference to the caller's vector, which has to outlive the calls made here. Two
  // instances sharing one log show the order between them.
  explicit ObjectFormImpl(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  AnalyticParameterType parameterType() const override { return AnalyticParameterType::StringObject; }
  using AnalyticsImpl::TrackCustomEvent;
  void TrackCustomEvent(const std::string& e) override { log_.push_back(name_ + ":" + e); }
  // The count tells this overload from the plain one: X without parameters logs a:X, Y with one
  // entry logs a:Y:1. A null map would log 0.
  void TrackCustomEvent(const std::string& e, ObjectParams* p) override {
    log_.push_back(name_ + ":" + e + ":" + std::to_string(p ? p->size() : 0));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// A second Init has to keep the running service. Equal pointers alone could also come from a
// reused address, so the single start record confirms that the SDK was started once.
TEST_F(AnalyticsTest, InitTwiceStartsOneServiceWithoutLocationOrKeyInTheRecord) {
  StartFlurry();
  AnalyticsImpl* first = AnalyticControl::impl();
  StartFlurry();
  EXPECT_EQ(AnalyticControl::impl(), first);
  auto starts = Records("start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["crashReporting"], true);
  EXPECT_EQ(starts[0]["logging"], true);
  EXPECT_EQ(starts[0]["logLevel"], "warning");
  EXPECT_EQ(starts[0]["apiKeySet"], true);
  EXPECT_FALSE(engine::AnalyticsSdk::Primary().locationReporting());
  std::ifstream in(engine::AnalyticsSdk::Primary().path());
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all.find("ABCDEFGHIJ0123456789"), std::string::npos);
}

// Init keeps a back end that is running, as above, but replaces one that was set without coming
// up, here a GoogleImpl given empty settings.
TEST_F(AnalyticsTest, AnUninitialisedBackEndIsReplacedByInit) {
  AnalyticControl::Init(std::make_shared<GoogleImpl>(), {});
  StartFlurry();
  EXPECT_NE(dynamic_cast<FlurryImpl*>(AnalyticControl::impl()), nullptr);
}

// Comparing the full list makes a missing, extra or reordered event fail. Values travel as text,
// so 12.5f becomes 12.50, and an empty optional argument leaves its key out: the first login has
// no platform.
TEST_F(AnalyticsTest, CatalogueSendsFixedNamesAndKeysInOrder) {
  StartFlurry();
  AnalyticControl::TrackLogin("u1", "");
  AnalyticControl::TrackLogin("u1", "7");
  AnalyticControl::TrackView("Title", "");
  AnalyticControl::TrackSocial("share", 3);
  AnalyticControl::TrackBuy("coin", 5, "");
  AnalyticControl::TrackBuyComplete("coin", 5, "shop");
  AnalyticControl::TrackUse("hint", 1, "game");
  AnalyticControl::TrackTutorial(2);
  AnalyticControl::TrackTutorialStart(3);
  AnalyticControl::TrackTutorialEnd(3);
  AnalyticControl::TrackPlaying(4);
  AnalyticControl::TrackPlayingStart(4);
  AnalyticControl::TrackPlayingEnd(7, 12.5f, true);
  AnalyticControl::TrackPlayingEnd(7, 12.5f, false);
  AnalyticControl::TrackWatchAds("clear");
  AnalyticControl::TrackPromotionClickDownload("app9");
  AnalyticControl::TrackCustomEvent("REVIEW_ACTION");
  Events expected = {
      {"LOGIN", {{"user_id", "u1"}}},
      {"LOGIN", {{"user_id", "u1"}, {"platform", "7"}}},
      {"PAGE_VIEW", {{"cid", "Title"}}},
      {"SOCIAL", {{"cid", "share"}, {"amount", "3"}}},
      {"BUY", {{"cid", "coin"}, {"amount", "5"}}},
      {"BUY_COMPLETE", {{"cid", "coin"}, {"success", "1"}, {"where", "shop"}, {"amount", "5"}}},
      {"USE", {{"cid", "hint"}, {"success", "1"}, {"where", "game"}, {"amount", "1"}}},
      {"TUTORIAL_COMPLETE", {{"cid", "TUTO_2"}, {"success", "1"}}},
      {"TUTORIAL_COMPLETE", {{"cid", "TUTO_SE_3"}, {"success", "0"}}},
      {"TUTORIAL_COMPLETE", {{"cid", "TUTO_SE_3"}, {"success", "1"}}},
      {"GAME_PLAYING", {{"cid", "PLAYING_4"}, {"success", "1"}}},
      {"GAME_PLAYING", {{"cid", "PLAYING_4"}}},
      {"GAME_CLEAR", {{"cid", "PLAYING_7"}, {"success", "1"}, {"score", "12.50"}}},
      {"GAME_CLEAR", {{"cid", "PLAYING_7"}, {"success", "0"}, {"score", "12.50"}}},
      {"WATCH", {{"cid", "clear"}}},
      {"PROMOTION_CLICK", {{"cid", "app9"}}},
      {"REVIEW_ACTION", {}},
  };
  EXPECT_EQ(Sent(), expected);
}

// The event is built in the caller's own map. Existing keys get new values at their old position,
// so score stays first and cid second; extra is carried along and the missing success is appended.
TEST_F(AnalyticsTest, KeysSetIntoTheCallersMapReplaceItsEntries) {
  StartFlurry();
  StringParams p{{"score", "old"}, {"cid", "old"}, {"extra", "x"}};
  AnalyticControl::TrackPlayingEnd(1, 3.0f, true, &p);
  Events expected = {{"GAME_CLEAR", {{"score", "3.00"}, {"cid", "PLAYING_1"}, {"extra", "x"}, {"success", "1"}}}};
  EXPECT_EQ(Sent(), expected);
  // Index 1 held cid with the value old, so a caller that reuses its map sees the changes.
  EXPECT_EQ(p.entries()[1].second, "PLAYING_1");
}

// Boxed values are turned into text for this back end; a null Value becomes an empty text, but its
// key stays.
TEST_F(AnalyticsTest, ObjectMapsArriveAsText) {
  StartFlurry();
  ObjectParams p{{"n", Value(3)}, {"none", Value()}, {"t", Value("x")}};
  AnalyticControl::TrackCustomEvent("E", &p);
  Events expected = {{"E", {{"n", "3"}, {"none", ""}, {"t", "x"}}}};
  EXPECT_EQ(Sent(), expected);
}

TEST_F(AnalyticsTest, ErrorsGoToTheErrorReportWithOptionalDescription) {
  StartFlurry();
  AnalyticControl::TrackClientError("E1", "Title", "");
  AnalyticControl::TrackServerError("500", "Shop", "down");
  auto errors = Records("error");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]["id"], "ERROR_CLIENT");
  EXPECT_EQ(errors[0]["message"], "E1");
  EXPECT_EQ(errors[0]["class"], "Title");
  // The exact dump also proves that an empty description adds no key.
  EXPECT_EQ(errors[0]["params"].dump(), R"({"cid":"E1","where":"Title"})");
  EXPECT_EQ(errors[1]["id"], "ERROR_SEREVR");
  EXPECT_EQ(errors[1]["params"]["description"], "down");
  EXPECT_TRUE(Sent().empty());
}

// Init is what connects AnalyticsHooks to the back end. Name and text are joined with a colon in
// where, while message is the same fixed word for such reports.
TEST_F(AnalyticsTest, FoundationExceptionHookReportsACustomException) {
  StartFlurry();
  ASSERT_TRUE(AnalyticsHooks::HasExceptionRecorder());
  AnalyticsHooks::RecordCustomException("WriteFailure", "disk full", "");
  auto errors = Records("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["message"], "CUSTOM_EXCEPTION");
  EXPECT_EQ(errors[0]["params"]["where"], "WriteFailure: disk full");
}

TEST_F(AnalyticsTest, CompositeForwardsInOrderAndObjectFormNeedsItsOwnOverload) {
  std::vector<std::string> log;
  auto multi = std::make_shared<MultiAnalyticsImpl>();
  multi->AddImpl(std::make_shared<ObjectFormImpl>(log, "a"))->AddImpl(std::make_shared<ObjectFormImpl>(log, "b"));
  AnalyticControl::Init(multi, {});
  AnalyticControl::TrackCustomEvent("X");
  StringParams p{{"k", "v"}};
  AnalyticControl::TrackCustomEvent("Y", &p);  // boxed for the object form
  EXPECT_EQ(log, (std::vector<std::string>{"a:X", "b:X", "a:Y:1", "b:Y:1"}));
  // Events were forwarded although this flag is false, so forwarding must not be made to depend on
  // it.
  EXPECT_FALSE(multi->isInitialized);
  AnalyticControl::Init(std::make_shared<MultiAnalyticsImpl>(), {});
  AnalyticControl::TrackCustomEvent("Z");  // no members: nothing happens
}

// Sign-in waits for the Firebase check to finish, not to succeed; otherwise a failed check would
// block AuthService::Init for good. Both cases complete and differ in isInitializedStatic().
TEST_F(AnalyticsTest, DependencyCheckReleasesSignInWhateverItsOutcome) {
  struct Case {
    engine::ReplyScript script;
    bool available;
  };
  for (const Case& c : {Case{engine::ReplyScript::Late(2), true},
                        Case{engine::ReplyScript::Late(2, engine::ReplyOutcome::Fail), false}}) {
    // The check state is static, so the second case would otherwise start from the first one's
    // finished result.
    FirebaseImpl::ResetStatic();
    engine::AnalyticsSdk::Secondary().dependencyScript = c.script;
    FirebaseImpl::InitOnly();
    FirebaseImpl::InitOnly();  // pending: no second check
    EXPECT_TRUE(FirebaseImpl::isWatingInitialize());
    auto init = AuthService::Init();
    // After one frame the delayed reply is still outstanding and sign-in must be held; four more
    // leave room for it to arrive.
    StepFrames(1);
    EXPECT_FALSE(init.IsCompleted());
    StepFrames(4);
    ASSERT_TRUE(init.IsCompleted());
    init.GetResult();
    EXPECT_TRUE(FirebaseImpl::isFinishedCheckAndFixDependenciesAsync());
    EXPECT_EQ(FirebaseImpl::isInitializedStatic(), c.available);
  }
  EXPECT_EQ(CountLogs("Could not resolve all Firebase dependencies: UnavailableOther", engine::LogType::Error), 1);
}

// Readiness belongs to the instance. Events sent before its own Init are dropped, not queued, so
// one of the three is left.
TEST_F(AnalyticsTest, FirebaseDropsEventsUntilItsOwnCheckSucceeded) {
  auto fb = std::make_shared<FirebaseImpl>();
  fb->TrackCustomEvent("EARLY");
  FirebaseImpl::InitOnly();  // the static check does not count
  fb->TrackCustomEvent("STILL_EARLY");
  fb->Init({});
  fb->TrackCustomEvent("LATE");
  auto events = engine::AnalyticsSdk::Secondary().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "LATE");
}

// The delayed reply arrives after fb was destroyed. It must not touch the instance, yet the static
// state still has to record that the check finished.
TEST_F(AnalyticsTest, FirebaseCheckAnsweringAfterTheBackEndWentIsHarmless) {
  engine::AnalyticsSdk::Secondary().dependencyScript = engine::ReplyScript::Late(2);
  auto fb = std::make_shared<FirebaseImpl>();
  fb->Init({});
  fb.reset();
  StepFrames(3);
  EXPECT_TRUE(FirebaseImpl::isFinishedCheckAndFixDependenciesAsync());
}

class FlurryControlTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    StartFlurry();
    control = FlurryControl::instance();
    control->Init();
    control->Init();  // a second call replaces the subscriptions
  }
  // The event carries no payload: level and stage come from GlobalData, so both must be set before
  // the dispatch.
  void StartPuzzle(int level, int stage) {
    GlobalData::CurLevelID = level;
    GlobalData::CurPuzzleID = stage;
    EventBus::Dispatch(GameEventType::CreatePuzzle);
  }
  int Count(const std::string& name) {
    int n = 0;
    for (auto& e : Sent()) n += e.first == name;
    return n;
  }
  FlurryControl* control = nullptr;
};

TEST_F(FlurryControlTest, EveryStartOfTheFirstFiveStagesCountsAsAStageStart) {
  for (int stage : {1, 2, 3}) StartPuzzle(1, stage);
  Events expected;
  for (std::string stage : {"1", "2", "3"}) {
    engine::AnalyticsParams p{{"level", "1"}, {"stage", stage}};
    expected.push_back({"PLAY_GAME", p});
    expected.push_back({"START_STAGE", p});
  }
  EXPECT_EQ(Sent(), expected);
}

// PLAY_GAME is sent per start, START_STAGE on the fifth start outside the first five stages of
// level 1. The 4 + 1 + 1 + 4 + 1 = 11 starts yield three START_STAGE events.
TEST_F(FlurryControlTest, ElsewhereEveryFifthStartCountsAcrossLevels) {
  for (int i = 0; i < 4; ++i) StartPuzzle(1, 6);
  EXPECT_EQ(Count("START_STAGE"), 0);
  StartPuzzle(1, 6);
  EXPECT_EQ(Count("START_STAGE"), 1);
  StartPuzzle(1, 5);  // counted at once, resets the count
  EXPECT_EQ(Count("START_STAGE"), 2);
  // A low stage number is not enough in level 2. Had the previous start left a one in the count,
  // the fourth of these would already be the fifth.
  for (int i = 0; i < 4; ++i) StartPuzzle(2, i + 1);
  EXPECT_EQ(Count("START_STAGE"), 2);
  StartPuzzle(2, 5);
  EXPECT_EQ(Count("START_STAGE"), 3);
  EXPECT_EQ(Count("PLAY_GAME"), 11);
}

// Init ran twice in SetUp, so a doubled subscription would show here as repeated events.
TEST_F(FlurryControlTest, NamedEventsCarryTheirParameterOnce) {
  EventBus::Dispatch(GameEventType::OpenPause);
  EventBus::Dispatch(GameEventType::ClickIngameButton, Value("UnDo"));
  EventBus::Dispatch(GameEventType::CLICK_AD, Value("clear_Coin"));
  EventBus::Dispatch(GameEventType::AD_END, Value("ingame_Hint"));
  EventBus::Dispatch(GameEventType::ChangeCoinCount, Value(5));
  Events expected = {{"CLICK_PAUSE", {}},
                     {"CLICK_BUTTONS", {{"name", "UnDo"}}},
                     {"CLICK_AD", {{"name", "clear_Coin"}}},
                     {"AD_END", {{"name", "ingame_Hint"}}}};
  EXPECT_EQ(Sent(), expected);
}

}  // namespace
