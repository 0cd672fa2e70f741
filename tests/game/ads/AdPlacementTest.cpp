/*
 * Drives the ad flow from start-up to answer: the gate in front of interstitials, the delayed
 * banner, the loading cover with its time-out, and the sound that goes quiet and comes back. A
 * scripted ad network decides when an ad loads, opens and rewards, and a fake wall clock gives the
 * time since the last ad. A test typically writes its script, builds the lobby, sends a request,
 * steps frames and checks the answers the requester heard. The recurring rule is that a request
 * gets one answer, however the ad ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/math/RandomSource.h"
#include "framework/core/EventBus.h"
#include "framework/device/EngineUtil.h"
#include "framework/time/DateTime.h"
#include "game/ads/AdHooks.h"
#include "game/ads/AdsPlayControl.h"
#include "game/ads/PanelAdLoading.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/Subscription.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdsManager.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::AdFormat;
using engine::AdNetwork;
using engine::ReplyScript;
using Korvi::GameEventType;
using Korvi::PopupType;
using Korvi::PuzzleRewardType;

constexpr std::int64_t kStartSecond = 1'800'000'000;

class AdPlacementTest : public gametest::LobbyTest {
 public:
  void SetUp() override {
    LobbyTest::SetUp();
    // Build() initialises the manager only if that has not been done, so one left by an earlier
    // test would carry its old state into this one.
    if (AdsManager::IsExistInstance()) engine::Object::DestroyImmediate(AdsManager::instance()->gameObject());
    AdNetwork::Instance().Reset();
    engine::net::Reachability::SetOverride(true);
    Korvi::EngineUtil::SetLocaleSource([] { return std::string("en_US.UTF-8"); });
    Korvi::EngineUtil::CheckLocale();
    // The clock reads `second` at each call, so a test moves wall time by assigning to it, apart
    // from the stepped game time. The lambda captures the fixture, so TearDown() must remove it
    // before the fixture goes.
    Korvi::DateTime::SetClock(
        [this] { return Korvi::DateTime::UnixEpochTicks + (kStartSecond + second) * Korvi::TimeSpan::TicksPerSecond; });
    GameData::instance().ToggleNoAds(false);
  }
  // Tests that loop over cases call TearDown() and then SetUp() at the top of the loop, so the
  // pair must be repeatable. The first such TearDown() undoes the SetUp() that GoogleTest ran.
  void TearDown() override {
    AdNetwork::Instance().JoinWorkers();
    Korvi::GlobalRandom::SetSource(nullptr);
    Korvi::DateTime::SetClock(nullptr);
    engine::net::Reachability::SetOverride(std::nullopt);
    Korvi::EngineUtil::SetLocaleSource(nullptr);
    GameData::instance().ToggleNoAds(false);
    LobbyTest::TearDown();
  }

  // The lobby with the ads manager initialised as the splash leaves it, and
  // the ad loading cover registered as the lobby registers it.
  void Build(bool start = true) {
    // With `start` false no frame is stepped here, so the caller can find the very frame on which
    // start-up has run.
    AdsManager* ads = AdsManager::instance();
    if (!ads->isInited) ads->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
    BuildLobby(false);
    popups->Register(PopupType::adLoading, PanelAdLoading::Create(popups->block->transform()->parent()));
    if (start) {
      StepFrames(2);
      StepSeconds(1);
    }
  }
  bool Started() { return manager->backButtonControl.get() != nullptr; }
  static engine::AdScript& script(AdFormat f) { return AdNetwork::Instance().script(f); }
  bool LoadingShown() const { return popups->GetOpeningPopup(PopupType::adLoading) != nullptr; }

  std::int64_t second = 0;  // of the fake wall clock, from kStartSecond
};

// What a requester heard: every answer, in order.
struct Heard {
  std::vector<bool> answers;
  // The callback holds a pointer to this object, which must therefore outlive any answer still to
  // come.
  AdsManager::OnEnd Requester() {
    return [this](bool r) { answers.push_back(r); };
  }
};

struct GateCase {
  const char* name;
  bool noAds;
  int clears;
  std::int64_t secondsSinceAd;  // -1: no ad ever opened
  bool online;
  bool asks;  // the ads manager is asked for an interstitial
};

class GateTest : public AdPlacementTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, AGatedInterstitialNeedsThreeClearsAMinuteSinceAnAdAndAds) {
  const GateCase& c = GetParam();
  // The load never replies, so an accepted request stays pending and its cover stays up to be
  // checked.
  script(AdFormat::Interstitial).load = ReplyScript::Never();
  Build();
  ASSERT_NE(manager->adsPlayControl.get(), nullptr);
  engine::net::Reachability::SetOverride(c.online);
  // Switched on only after Build(), because a start-up without ads makes no gate, and the
  // assertion above would fail.
  if (c.noAds) GameData::instance().ToggleNoAds(true);  // bought after start-up
  // 0 stands for no ad yet. Read as a time it would lie decades back and pass the minute, yet the
  // neverWatched case is refused.
  UserStorage::SetAdWatchTime(c.secondsSinceAd < 0 ? 0 : kStartSecond - c.secondsSinceAd);
  for (int i = 0; i < c.clears; ++i) Korvi::EventBus::Dispatch(GameEventType::ClearLevel);

  int ended = 0;
  manager->HandleInterstitial([&] { ++ended; });
  StepFrames(2);
  // Passing the gate and asking for an ad differ when offline: 3 clears and 60 s pass and set the
  // count back to 0, but no ad is requested and the caller is answered at once.
  const bool passed = c.asks || (!c.noAds && c.clears >= 3 && c.secondsSinceAd >= 60 && !c.online);
  EXPECT_EQ(manager->adsPlayControl->clearStageNum, passed ? 0 : c.clears) << "the count restarts only on a pass";
  EXPECT_EQ(LoadingShown(), c.asks);
  EXPECT_EQ(AdsManager::instance()->IsInterstitialRequested(), c.asks);
  EXPECT_EQ(ended, c.asks ? 0 : 1) << "answered at once unless the ad is on its way";
}

// The cases sit on both sides of each limit: 3 clears pass and 2 do not, 60 s pass and 59 do not.
// The names become part of the test names, so they may hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Rules, GateTest,
                         ::testing::Values(GateCase{"open", false, 3, 60, true, true},
                                           GateCase{"moreClears", false, 5, 3600, true, true},
                                           GateCase{"twoClears", false, 2, 60, true, false},
                                           GateCase{"neverWatched", false, 3, -1, true, false},
                                           GateCase{"justUnder", false, 3, 59, true, false},
                                           GateCase{"noAds", true, 3, 60, true, false},
                                           GateCase{"offlinePassesAndResets", false, 3, 60, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdPlacementTest, TheBannerComesThirtySecondsAfterStartUpOnlyWithoutNoAds) {
  struct Case {
    const char* name;
    bool noAdsAtStart;
    bool noAdsLater;
    bool shown;
  } cases[] = {{"ads", false, false, true}, {"noAdsAtStart", true, false, false}, {"noAdsLater", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameData::instance().ToggleNoAds(c.noAdsAtStart);
    Build(false);
    // The clock starts at the set-up; step until it has run.
    for (int i = 0; i < 600 && !Started(); ++i) StepFrames(1);
    ASSERT_TRUE(Started());
    EXPECT_EQ(manager->adsPlayControl.get() != nullptr, !c.noAdsAtStart) << "the gate counts only with ads";
    // Bought within the thirty seconds, so the flag has to be looked at again when the delay ends,
    // not just at start-up.
    if (c.noAdsLater) GameData::instance().ToggleNoAds(true);
    StepSeconds(AdHooks::kBannerDelaySeconds - 0.1);
    EXPECT_EQ(AdNetwork::Instance().bannerShown(), nullptr) << "not at 29.9 s";
    StepSeconds(0.1);
    StepFrames(3);
    EXPECT_EQ(AdNetwork::Instance().bannerShown() != nullptr, c.shown);
  }
}

TEST_F(AdPlacementTest, AnAdThatNeverOpensEndsInTheFailurePopupAndOneFalse) {
  struct Case {
    const char* name;
    bool failPopup;  // the failure popup is registered (else it cannot open)
  } cases[] = {{"failPopup", true}, {"noFailPopup", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    script(AdFormat::Rewarded).load = ReplyScript::Never();
    Build();
    // With no failure popup registered there is nothing whose closing could release the answer, so
    // the time-out has to give it directly.
    gametest::NotedPopup* fail = c.failPopup
                                     ? AddPopup<gametest::NotedPopup>(
                                           popups->block->transform()->parent()->gameObject(), PopupType::adLoadingFail)
                                     : nullptr;
    Heard heard;
    AdsManager::instance()->ShowRewardVideo(heard.Requester());
    StepFrames(1);
    EXPECT_TRUE(LoadingShown());
    // One frame and 4.9 s will have passed, just under the limit; the 0.2 s stepped further down
    // cross it.
    StepSeconds(AdHooks::kLoadingTimeOutSeconds - 0.1);
    EXPECT_TRUE(LoadingShown()) << "five seconds are given";
    EXPECT_TRUE(heard.answers.empty());
    StepSeconds(0.2);
    EXPECT_FALSE(LoadingShown());
    if (fail) {
      EXPECT_NE(popups->GetOpeningPopup(PopupType::adLoadingFail), nullptr);
      EXPECT_TRUE(heard.answers.empty()) << "the answer waits for the popup";
      popups->Close(PopupType::adLoadingFail, false);
      StepFrames(2);
    }
    EXPECT_EQ(heard.answers, std::vector<bool>{false});
    // Longer than a whole loading time-out, so a timer left running would show up as a second
    // answer.
    StepSeconds(6);
    EXPECT_EQ(heard.answers, std::vector<bool>{false}) << "once";
  }
}

TEST_F(AdPlacementTest, AnOpeningNearTheTimeOutIsAnsweredOnceByWhicheverCameFirst) {
  // The load lands on each frame around the time-out: the opening and the
  // time-out meet in one of them.
  int shownEvents = 0;  // outlives every iteration's subscription
  // Five seconds at 60 frames each make 300 frames, so the load lands from four frames before the
  // time-out to four after it.
  for (int lateFrames = 296; lateFrames <= 304; ++lateFrames) {
    SCOPED_TRACE(lateFrames);
    TearDown();
    SetUp();
    script(AdFormat::Rewarded).load = ReplyScript::Late(lateFrames);
    Build();
    AddPopup<gametest::NotedPopup>(popups->block->transform()->parent()->gameObject(), PopupType::adLoadingFail);
    // Moved off the start so that the stored watch time, kStartSecond + 100, shows it was written
    // during this iteration.
    second = 100;
    shownEvents = 0;
    engine::Subscription shown =
        Korvi::EventBus::Subscribe<GameEventType>(Korvi::Callback<GameEventType>::Anonymous([&](GameEventType t) {
          if (t == GameEventType::OnShowAD) ++shownEvents;
        }));
    Heard heard;
    AdsManager::instance()->ShowRewardVideo(heard.Requester());
    bool opened = false, failed = false;
    for (int i = 0; i < 400; ++i) {
      StepFrames(1);
      if (AdNetwork::Instance().showing()) opened = true;
      if (popups->GetOpeningPopup(PopupType::adLoadingFail)) {
        failed = true;
        EXPECT_FALSE(AdNetwork::Instance().showing()) << "no failure under an ad on screen";
        popups->Close(PopupType::adLoadingFail, false);
      }
    }
    StepSeconds(6);  // the video's countdown
    if (auto ad = AdNetwork::Instance().showing()) ad->PressClose();
    StepFrames(5);
    // On two flags this is an exclusive or: either the ad opened or the failure popup came, not
    // both and not neither.
    EXPECT_NE(opened, failed);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(heard.answers, std::vector<bool>{opened}) << "one answer, the reward only from an opened ad";
    EXPECT_EQ(shownEvents, opened ? 1 : 0);
    if (opened) {
      EXPECT_EQ(UserStorage::AdWatchTime(), kStartSecond + 100);
    }
  }
}

struct EndingCase {
  const char* name;
  AdFormat format;
  engine::AdScript ad;
  bool answer;
};

// Applies `change` to a default script, so that a table entry names just what differs from an ad
// that loads, opens and ends normally.
engine::AdScript Scripted(const std::function<void(engine::AdScript&)>& change) {
  engine::AdScript s;
  change(s);
  return s;
}

class AdEndingTest : public AdPlacementTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(AdEndingTest, EveryEndingOfAnAdAnswersOnceAndBringsTheSoundBack) {
  const EndingCase& c = GetParam();
  UserStorage::SetBgm(true);
  UserStorage::SetSFX(true);
  script(c.format) = c.ad;
  Build();
  AddPopup<gametest::NotedPopup>(popups->block->transform()->parent()->gameObject(), PopupType::adLoadingFail);
  engine::SoundKit& kit = engine::SoundKit::Shared();
  Heard heard;
  if (c.format == AdFormat::Rewarded) {
    AdsManager::instance()->ShowRewardVideo(heard.Requester());
  } else {
    AdsManager::instance()->ShowInterstitial(heard.Requester());
  }
  StepFrames(1);
  // Other loads may have replied and moved on within this frame, so the quiet is checked for the
  // one that never replies.
  if (c.ad.load.timing == engine::ReplyTiming::Never) {
    EXPECT_EQ(kit.GetCategoryVolume("BGM"), 0) << "quiet while the ad loads";
    EXPECT_EQ(kit.GetCategoryVolume("SFX"), 0);
  }
  // Long enough for the loading time-out, the late load and the video's countdown.
  for (int i = 0; i < 9 * 60; ++i) {
    StepFrames(1);
    // Joined on each frame, so that events raised on a worker arrive at a steady point, whatever
    // the thread timing.
    AdNetwork::Instance().JoinWorkers();
    // The failure answer is held back until this popup closes; left open, the failing cases would
    // hear nothing.
    if (popups->GetOpeningPopup(PopupType::adLoadingFail)) popups->Close(PopupType::adLoadingFail, false);
    if (i == 7 * 60) {
      if (auto ad = AdNetwork::Instance().showing()) ad->PressClose();
    }
  }
  EXPECT_EQ(heard.answers, std::vector<bool>{c.answer});
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(AdNetwork::Instance().showing(), nullptr);
  EXPECT_EQ(kit.GetCategoryVolume("BGM"), 1) << "the player's music is back";
  EXPECT_EQ(kit.GetCategoryVolume("SFX"), 1);
}

// A video answers true when its reward was reported, so one closed without a report gives false.
// An interstitial has no reward to wait for and answers true on closing. A load that arrives
// around frame 400 is too late to change the false given at the time-out.
INSTANTIATE_TEST_SUITE_P(
    Endings, AdEndingTest,
    ::testing::Values(EndingCase{"videoWatched", AdFormat::Rewarded, {}, true},
                      EndingCase{"videoEventsFromAWorker", AdFormat::Rewarded,
                                 Scripted([](engine::AdScript& s) { s.events = engine::ReplyTiming::OtherThread; }),
                                 true},
                      EndingCase{"videoClosedEarly", AdFormat::Rewarded,
                                 Scripted([](engine::AdScript& s) { s.reward = engine::AdReward::Never; }), false},
                      EndingCase{"videoFailsToLoad", AdFormat::Rewarded,
                                 Scripted([](engine::AdScript& s) { s.load = ReplyScript::Fail(); }), false},
                      EndingCase{"videoFailsToShow", AdFormat::Rewarded,
                                 Scripted([](engine::AdScript& s) { s.showOpens = false; }), false},
                      EndingCase{"videoNeverLoads", AdFormat::Rewarded,
                                 Scripted([](engine::AdScript& s) { s.load = ReplyScript::Never(); }), false},
                      EndingCase{"videoLoadsAfterTheTimeOut", AdFormat::Rewarded,
                                 Scripted([](engine::AdScript& s) { s.load = ReplyScript::Late(400); }), false},
                      EndingCase{"interstitialClosed", AdFormat::Interstitial, {}, true},
                      EndingCase{"interstitialFailsToShow", AdFormat::Interstitial,
                                 Scripted([](engine::AdScript& s) { s.showOpens = false; }), false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(AdPlacementTest, RewardCounts) {
  for (auto type : {PuzzleRewardType::Random, PuzzleRewardType::Hint, PuzzleRewardType::Coin})
    EXPECT_EQ(GameManager::GetRewardNumRandomly(type), 1);

  auto scripted = std::make_shared<Korvi::ScriptedRandomSource>();
  Korvi::GlobalRandom::SetSource(scripted);
  int counts[4] = {};
  // Takes each of the 100 possible draws once, so the counts are exact shares and not estimates:
  // 60 draws give one hint, 30 give two and 10 give three. These add up to 100, so no draw gives
  // zero.
  for (int draw = 0; draw < 100; ++draw) {
    scripted->ints.push_back(draw);
    ++counts[GameManager::GetRewardHintNum()];
  }
  EXPECT_EQ(counts[1], 60);
  EXPECT_EQ(counts[2], 30);
  EXPECT_EQ(counts[3], 10);
  EXPECT_EQ(scripted->rangeCalls.back(), std::make_pair(0, 100));
}

}  // namespace
