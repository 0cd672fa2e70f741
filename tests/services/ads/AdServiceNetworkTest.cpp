/*
 * Runs the ad service against a scripted ad network inside the process and checks what a show
 * request's callback hears, how often and when. A test sets a script for an ad format, gets a new
 * service from Started, requests an ad and moves time on with StepFrames or StepSeconds. The
 * network is one shared instance, so a script must be in place before the load or show it is to
 * affect, and loops reset the network between cases. Answers are compared as whole vectors, so a
 * missing, wrong or repeated answer fails alike.
 */
#include "services/ads/AdServiceNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Callback.h"
#include "framework/device/EngineUtil.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdControl.h"
#include "tests/support/EngineFixture.h"

using engine::AdFormat;
using engine::AdNetwork;
using engine::ReplyScript;
using Korvi::AdServiceNetwork;

namespace {

/// Every answer a show request gets.
struct Answers {
  // In order of arrival. Comparing with a vector of one element checks the value and also that no
  // second answer came.
  std::vector<bool> heard;
  // The callback holds a pointer to this object, so the Answers must stay in place and outlive the
  // request it is given to.
  Korvi::AdResultCallback Callback() {
    return [this](bool ok) { heard.push_back(ok); };
  }
};

class AdServiceNetworkTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine::net::Reachability::SetOverride(true);
    Korvi::EngineUtil::SetLocaleSource([] { return std::string("en_US.UTF-8"); });
    // Comes after the source is set, so that the check sees en_US and not the locale of the host.
    Korvi::EngineUtil::CheckLocale();
  }
  void TearDown() override {
    // The service goes first and the workers are joined next, so that no worker still runs when
    // the overrides are lifted and the engine is torn down.
    ads.reset();
    net().JoinWorkers();
    engine::net::Reachability::SetOverride(std::nullopt);
    Korvi::EngineUtil::SetLocaleSource(nullptr);
    EngineTest::TearDown();
  }

  static AdNetwork& net() { return AdNetwork::Instance(); }
  static engine::AdScript& script(AdFormat f) { return net().script(f); }

  // Replaces the service of an earlier call, so a reference from that call is dead afterwards.
  // Init with these arguments loads nothing by itself; the request counts in the tests start from
  // zero.
  AdServiceNetwork& Started() {
    ads = std::make_shared<AdServiceNetwork>();
    ads->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, false, true, false);
    return *ads;
  }
  // Any format other than Interstitial goes to the reward video, so a banner must not be passed.
  static void Show(AdServiceNetwork& a, AdFormat f, Answers& answers) {
    if (f == AdFormat::Interstitial)
      a.ShowInterstitial(answers.Callback());
    else
      a.ShowRewardVideo(answers.Callback());
  }
  static void Close() {
    // A failed ASSERT leaves this helper but not the calling test; it keeps the next line from
    // using a null ad.
    ASSERT_NE(net().showing(), nullptr) << "an ad on screen";
    net().showing()->PressClose();
  }

  std::shared_ptr<AdServiceNetwork> ads;
};

TEST_F(AdServiceNetworkTest, AnInterstitialShownWhileLoadedIsTrueOnlyAfterItsCloseAndReportsItsOpeningOnce) {
  AdServiceNetwork& a = Started();
  a.FetchInterstitial();
  StepFrames(2);
  std::vector<float> opened;
  a.onOpenedAd().AddListener(Korvi::Callback<float>::Anonymous([&](float s) { opened.push_back(s); }));

  Answers answers;
  a.ShowInterstitial(answers.Callback());
  StepFrames(3);
  EXPECT_TRUE(answers.heard.empty()) << "nothing while it is on screen";
  EXPECT_EQ(opened.size(), 1u);

  Close();
  StepFrames(3);
  EXPECT_EQ(answers.heard, std::vector<bool>{true});
  EXPECT_EQ(opened.size(), 1u) << "the relay forgets its listeners at the opening";
  // Two is the fetch at the start plus the load that follows the close.
  EXPECT_EQ(a.reqCountInterstitial(), 2) << "the close loads the next one";
}

TEST_F(AdServiceNetworkTest, AShowingEndsWithOneAnswerThatIsTrueOnlyForAnAdSeenToItsEnd) {
  struct Case {
    const char* name;
    AdFormat format;
    // Runs after the network's reset and before the service is made. An empty one leaves the
    // network at its defaults.
    std::function<void()> script;
    bool close;       // the player presses the close button once it is on screen
    double thenWait;  // real seconds that follow
    bool expected;
  } cases[] = {
      {"interstitial closed after opening", AdFormat::Interstitial, [] {}, true, 0.1, true},
      {"interstitial closed without opening", AdFormat::Interstitial,
       [] { script(AdFormat::Interstitial).showOpens = false; }, false, 0.1, false},
      {"interstitial that fails to load", AdFormat::Interstitial,
       [] { script(AdFormat::Interstitial).load = ReplyScript::Fail(); }, false, 0.1, false},
      {"interstitial whose every event comes from a worker thread", AdFormat::Interstitial,
       [] {
         script(AdFormat::Interstitial).load = ReplyScript::FromWorker();
         script(AdFormat::Interstitial).events = engine::ReplyTiming::OtherThread;
       },
       true, 0.1, true},
      {"video watched to its reward, then closed", AdFormat::Rewarded, [] {}, false,
       AdNetwork::kVideoCountdownSeconds + 0.1, true},
      {"video reward 0.3 s after the close", AdFormat::Rewarded,
       [] {
         // The wait for a late reward ends between this 0.3 s, which still counts, and the 0.7 s
         // of the next case, which does not.
         script(AdFormat::Rewarded).reward = engine::AdReward::AfterClose;
         script(AdFormat::Rewarded).rewardAfterCloseSeconds = 0.3f;
       },
       true, 1, true},
      {"video reward 0.7 s after the close", AdFormat::Rewarded,
       [] {
         // The reward comes at 0.7 s, inside the 1.5 s waited, so the case also shows that it adds
         // no second answer after the false.
         script(AdFormat::Rewarded).reward = engine::AdReward::AfterClose;
         script(AdFormat::Rewarded).rewardAfterCloseSeconds = 0.7f;
       },
       true, 1.5, false},
      {"video closed with no reward ever", AdFormat::Rewarded,
       [] { script(AdFormat::Rewarded).reward = engine::AdReward::Never; }, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net().Reset();
    c.script();
    AdServiceNetwork& a = Started();
    Answers answers;
    Show(a, c.format, answers);
    for (int frame = 0; frame < 3; ++frame) {
      // Joined before each frame, so that what a worker reports is already waiting when the frame
      // runs, whatever the thread timing.
      net().JoinWorkers();
      StepFrames(1);
    }
    if (c.close) Close();
    net().JoinWorkers();
    StepSeconds(c.thenWait);
    // A video watched past its countdown is still on screen here; its showing ends with this
    // close.
    if (!c.close && net().showing()) Close();
    StepSeconds(1);
    EXPECT_EQ(answers.heard, std::vector<bool>{c.expected});
    ads.reset();
  }
}

TEST_F(AdServiceNetworkTest, OfflineOrBeforeInitAShowHearsFalseBeforeItReturns) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    AdServiceNetwork notStarted;
    Answers before;
    Show(notStarted, f, before);
    // No frame has run since the request, so the answer came inside the call.
    EXPECT_EQ(before.heard, std::vector<bool>{false});

    AdServiceNetwork& a = Started();
    engine::net::Reachability::SetOverride(false);
    Answers offline;
    Show(a, f, offline);
    EXPECT_EQ(offline.heard, std::vector<bool>{false});
    EXPECT_FALSE(a.isRequestInterstitialTimeout());
    EXPECT_FALSE(a.isRequestVideoTimeout());
    EXPECT_EQ(a.reqCountInterstitial() + a.reqCountRewardVideo(), 0) << "offline nothing loads";
    engine::net::Reachability::SetOverride(true);
  }
}

TEST_F(AdServiceNetworkTest, AShowWhoseLoadOutlastsTheTimeOutHearsFalseAtTheTimeOutOnly) {
  script(AdFormat::Interstitial).load = ReplyScript::Late(12 * 60);
  AdServiceNetwork& a = Started();
  Answers answers;
  a.ShowInterstitial(answers.Callback());
  // 9.9 s and then 0.2 s more bracket the time-out: silence at 9.9 s, the answer by 10.1 s.
  StepSeconds(9.9);
  EXPECT_TRUE(answers.heard.empty());
  StepSeconds(0.2);
  EXPECT_EQ(answers.heard, std::vector<bool>{false});
  EXPECT_TRUE(a.isRequestInterstitialTimeout());
  // The show's own load is the first, the replacement made at the time-out the second.
  EXPECT_EQ(a.reqCountInterstitial(), 2) << "the slow load is replaced";

  StepSeconds(15);
  EXPECT_EQ(answers.heard, std::vector<bool>{false}) << "the late load answers nobody";
  EXPECT_EQ(net().showing(), nullptr) << "and shows nothing";
  a.ShowInterstitial(answers.Callback());
  EXPECT_FALSE(a.isRequestInterstitialTimeout()) << "each request clears it";
}

TEST_F(AdServiceNetworkTest, AWaitingShowDroppedByAFetchACancelOrANewerShowHearsFalseOnce) {
  using Drop = std::function<void(AdServiceNetwork&, AdFormat)>;
  struct Case {
    const char* name;
    Drop drop;
  } cases[] = {
      {"fetch", [](AdServiceNetwork& a,
                   AdFormat f) { f == AdFormat::Interstitial ? a.FetchInterstitial() : a.FetchRewardVideo(); }},
      {"cancel", [](AdServiceNetwork& a,
                    AdFormat f) { f == AdFormat::Interstitial ? a.CancelInterstitial() : a.CancelRewardVideo(); }},
      {"cancel offline",
       [](AdServiceNetwork& a, AdFormat f) {
         // Offline just for the call itself, to show that a cancel answers the waiting request
         // without a connection.
         engine::net::Reachability::SetOverride(false);
         f == AdFormat::Interstitial ? a.CancelInterstitial() : a.CancelRewardVideo();
         engine::net::Reachability::SetOverride(true);
       }},
  };
  for (const Case& c : cases) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      SCOPED_TRACE(std::string(c.name) + (f == AdFormat::Interstitial ? " interstitial" : " video"));
      net().Reset();
      // With a load that does not come, the request is certain to be still waiting when it is
      // dropped.
      script(f).load = ReplyScript::Never();
      AdServiceNetwork& a = Started();
      Answers answers;
      Show(a, f, answers);
      StepFrames(2);
      c.drop(a, f);
      EXPECT_EQ(answers.heard, std::vector<bool>{false}) << "at once";
      // Long enough to pass the moment, about ten seconds after the show, at which the request
      // would have timed out.
      StepSeconds(12);
      EXPECT_EQ(answers.heard, std::vector<bool>{false}) << "and never again, not by the time-out";
      ads.reset();
    }
  }

  net().Reset();
  AdServiceNetwork& a = Started();
  script(AdFormat::Interstitial).load = ReplyScript::Never();
  Answers first, second;
  a.ShowInterstitial(first.Callback());
  // Replacing the request answers the first one inside this call, before any frame.
  a.ShowInterstitial(second.Callback());
  EXPECT_EQ(first.heard, std::vector<bool>{false}) << "a replaced request";
  StepSeconds(10.1);
  EXPECT_EQ(first.heard, std::vector<bool>{false});
  EXPECT_EQ(second.heard, std::vector<bool>{false}) << "the newer one times out";
}

TEST_F(AdServiceNetworkTest, ANoAdsPurchaseDestroysTheBannerForGoodButInterstitialsStillPlay) {
  AdServiceNetwork& a = Started();
  a.ShowBanner();
  StepFrames(2);
  ASSERT_TRUE(a.isVisibleBanner());
  ASSERT_NE(net().bannerShown(), nullptr);

  a.SetNoAdsPurchased(true);
  EXPECT_FALSE(a.isVisibleBanner());
  EXPECT_EQ(net().bannerShown(), nullptr);
  // The argument true asks for a new banner even if one exists, as the position test shows; after
  // the purchase even that makes none.
  a.ShowBanner(true);
  StepFrames(2);
  EXPECT_EQ(net().bannerShown(), nullptr);
  EXPECT_EQ(a.reqCountBanner(), 1);

  Answers answers;
  a.ShowInterstitial(answers.Callback());
  StepFrames(3);
  Close();
  StepFrames(2);
  EXPECT_EQ(answers.heard, std::vector<bool>{true});
}

TEST_F(AdServiceNetworkTest, TheBannerPositionTakesEffectAtTheNextBannerMade) {
  AdServiceNetwork& a = Started();
  a.ShowBanner();
  StepFrames(2);
  a.SetBannerPosition(Korvi::AdBannerPositionType::Top);
  a.HideBanner();
  a.ShowBanner();
  StepFrames(2);
  ASSERT_NE(net().bannerShown(), nullptr);
  EXPECT_EQ(net().bannerShown()->position(), engine::AdPosition::Bottom) << "the banner made before stays";
  a.ShowBanner(true);
  StepFrames(2);
  ASSERT_NE(net().bannerShown(), nullptr);
  EXPECT_EQ(net().bannerShown()->position(), engine::AdPosition::Top);
  // The first show and the forced one. Hiding and showing in between reused the banner and
  // requested nothing.
  EXPECT_EQ(a.reqCountBanner(), 2);
}

TEST_F(AdServiceNetworkTest, TheFacadeWithoutABackEndMakesTheNetworkOneAndFetchesBothFormats) {
  Korvi::AdControl& control = *Korvi::AdControl::instance();
  Answers initialised;
  control.Init({{"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, false, true, true, initialised.Callback());
  // The cast gives null for any other back end, so this proves which one the facade made.
  ASSERT_NE(dynamic_cast<AdServiceNetwork*>(control.impl()), nullptr);
  StepFrames(3);
  EXPECT_EQ(initialised.heard, std::vector<bool>{true});
  // The test calls no fetch itself, so both loads come from Init.
  EXPECT_EQ(control.reqCountInterstitial(), 1);
  EXPECT_EQ(control.reqCountRewardVideo(), 1);
  EXPECT_TRUE(control.available());
  net().JoinWorkers();
}

}  // namespace
