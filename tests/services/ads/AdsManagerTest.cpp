/*
 * Drives the ads manager against the scripted ad network and checks the order, frame by frame, in
 * which its hooks and requesters are called. The hooks and the callbacks from Requester write into
 * one log string, which a test takes and compares after a step. The manager is a singleton that
 * ads() makes and initialises on first use; Fresh destroys it and resets the network where one
 * test needs several runs. Further tests cover consent, reloading after failures, the loading
 * time-out, events from worker threads and the banner.
 */
#include "services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/engine/Subscription.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AdNetwork.h"
#include "shell/data/GameData.h"
#include "tests/support/EngineFixture.h"

using engine::AdFormat;
using engine::AdNetwork;
using engine::ReplyScript;
using engine::ReplyTiming;

namespace {

// Members are public because the steps below reach them through an AdsManagerTest reference; from
// the class that TEST_F derives, protected access through a base reference would not compile.
class AdsManagerTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine::net::Reachability::SetOverride(true);
    SetCountry("US");
  }
  void TearDown() override {
    net().JoinWorkers();
    engine::net::Reachability::SetOverride(std::nullopt);
    Korvi::EngineUtil::SetLocaleSource(nullptr);
    EngineTest::TearDown();
  }

  static void SetCountry(const std::string& country) {
    // The lambda keeps its own copy of the country, since the source is used after this call
    // returns. "DE" gives "en_DE.UTF-8".
    Korvi::EngineUtil::SetLocaleSource([country] { return "en_" + country + ".UTF-8"; });
    Korvi::EngineUtil::CheckLocale();
  }
  static AdNetwork& net() { return AdNetwork::Instance(); }
  static engine::AdScript& script(AdFormat f) { return net().script(f); }

  // Initialises on first use, so a test that watches Init itself goes through
  // AdsManager::instance() instead. The first flag is true, which leaves the stored consent as the
  // test has set it.
  AdsManager* ads() {
    AdsManager* m = AdsManager::instance();
    if (!m->isInited) m->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
    return m;
  }

  // Everything the hooks and requesters hear, as "try,shown,A:true,end".
  std::string log;
  void Note(const std::string& what) { log += (log.empty() ? "" : ",") + what; }
  // Empties the log as it reads it, so each check covers just what was heard since the check
  // before.
  std::string TakeLog() { return std::exchange(log, {}); }
  AdsManager::OnEnd Requester(const std::string& name) {
    return [this, name](bool r) { Note(name + (r ? ":true" : ":false")); };
  }
  std::vector<AdsManager::OnEnd> answerers;  // what the try-showing hook was handed, as the time-out holds it
  // Goes through ads(), so it also makes and initialises the manager if there is none; after Fresh
  // it must be called again.
  void InstallHooks() {
    ads()->SetCallback_TryShowingAD([this](AdsManager::OnEnd answer) {
      // The hook stores the answerer without calling it. Answers in the log therefore come from
      // the manager, unless a test calls an answerer itself.
      answerers.push_back(answer);
      Note("try");
    });
    ads()->SetCallback_ShowingAD([this] { Note("shown"); });
    ads()->SetCallback_HandleADEnd([this] { Note("end"); });
  }
  // A new run's manager and network, inside one test.
  void Fresh() {
    // Destroyed at once and not at a later frame, so that the next ads() makes a new manager.
    // Neither the log nor the answerers are cleared here.
    if (AdsManager::IsExistInstance()) engine::Object::DestroyImmediate(AdsManager::instance()->gameObject());
    net().Reset();
  }
  void CloseAd() {
    // Does nothing when no ad is on screen; a close that was wrongly possible or impossible shows
    // up as a difference in the log.
    if (auto ad = net().showing()) ad->PressClose();
  }
};

// One step: something done, one frame, and what was heard during both.
struct Step {
  std::function<void(AdsManagerTest&)> action;
  // Must match exactly. An empty string means that nothing may be heard in this step.
  std::string heard;
};

// Each case is a list of steps, and the log is compared after each one. In the first case the
// request logs "try" inside the call, the load is served in the same frame, the opening is handled
// one frame end later as "shown,A:true", and the close gives "end". The trailing empty steps catch
// an answer or an "end" that comes a second time.
TEST_F(AdsManagerTest, EventsAreHandledOnePerFrameEndInArrivalOrder) {
  using T = AdsManagerTest;
  auto showI = [](const char* name) { return [name](T& t) { t.ads()->ShowInterstitial(t.Requester(name)); }; };
  auto showV = [](const char* name) { return [name](T& t) { t.ads()->ShowRewardVideo(t.Requester(name)); }; };
  auto nothing = [](T&) {};
  auto close = [](T& t) { t.CloseAd(); };
  struct Case {
    const char* name;
    std::function<void()> script;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"interstitial: loaded, then opening at the next frame end; true at the opening",
       [] {},
       {{showI("A"), "try"}, {nothing, "shown,A:true"}, {close, "end"}, {nothing, ""}}},
      {"interstitial shown while loaded: its stale loaded state cannot show it twice",
       [] {},
       {{[](T& t) {
           // No frame runs between the fetch and the show, so the report of the finished load has
           // not been handled when the ad is shown.
           t.ads()->FetchInterstitial();
           t.ads()->ShowInterstitial(t.Requester("A"));
         },
         "try,shown,A:true"},
        {close, "end"}}},
      {"interstitial closed without opening: a failed show, the requester not called",
       [] { script(AdFormat::Interstitial).showOpens = false; },
       {{showI("A"), "try"}, {nothing, "end"}}},
      {"a second request: the first hears false at once, the second is served",
       [] {},
       {{[](T& t) {
           t.ads()->ShowInterstitial(t.Requester("A"));
           // The first requester hears false inside this call, before the hook hears the second
           // "try". The second one needs no further frame to be shown.
           t.ads()->ShowInterstitial(t.Requester("B"));
         },
         "try,A:false,try,shown,B:true"},
        {close, "end"}}},
      {"video: true at its reward, the close ends the showing",
       [] {},
       {{showV("V"), "try"},
        {nothing, "shown"},
        {[](T& t) { t.StepSeconds(AdNetwork::kVideoCountdownSeconds, 0.1); }, "V:true"},
        {close, "end"}}},
      {"video: a reward after the close is ignored, the requester hears false",
       [] { script(AdFormat::Rewarded).reward = engine::AdReward::AfterClose; },
       {{showV("V"), "try"}, {nothing, "shown"}, {close, "end,V:false"}, {nothing, ""}, {nothing, ""}}},
      {"video: a reward the network reports twice answers true once",
       [] { script(AdFormat::Rewarded).rewardReports = 2; },
       {{showV("V"), "try"},
        {nothing, "shown"},
        {[](T& t) { t.StepSeconds(AdNetwork::kVideoCountdownSeconds, 0.1); }, "V:true"},
        {nothing, ""},
        {close, "end"},
        {nothing, ""}}},
      {"video: a doubled reward after the close is ignored, false once",
       [] {
         // Both reports of the reward come after the close, when the requester has already heard
         // false; the two empty steps show that neither adds an answer.
         script(AdFormat::Rewarded).reward = engine::AdReward::AfterClose;
         script(AdFormat::Rewarded).rewardReports = 2;
       },
       {{showV("V"), "try"}, {nothing, "shown"}, {close, "end,V:false"}, {nothing, ""}, {nothing, ""}}},
      {"a second video request: the first hears false at once, the second is served",
       [] {},
       {{[](T& t) {
           t.ads()->ShowRewardVideo(t.Requester("A"));
           t.ads()->ShowRewardVideo(t.Requester("B"));
         },
         "try,A:false,try,shown"},
        {[](T& t) { t.StepSeconds(AdNetwork::kVideoCountdownSeconds, 0.1); }, "B:true"},
        {close, "end"},
        {nothing, ""}}},
      {"video closed before its countdown's end: false",
       [] {},
       {{showV("V"), "try"}, {nothing, "shown"}, {close, "end,V:false"}}},
      {"video that fails to show: left to the time-out",
       [] { script(AdFormat::Rewarded).showOpens = false; },
       {{showV("V"), "try"}, {nothing, "end"}, {nothing, ""}}},
      {"a failed load with a request waiting: the next load serves it",
       [] { script(AdFormat::Interstitial).load = ReplyScript::Fail(); },
       {{showI("A"), "try,end"},
        {[](T& t) {
           // The script has to change before the reload runs. The requester is still waiting after
           // the failed load's "end", and is served with no second "try".
           script(AdFormat::Interstitial).load = ReplyScript::Succeed();
           t.StepSeconds(AdsManager::kFirstReloadSeconds, 0.1);
         },
         "shown,A:true"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Cleared after Fresh, so that nothing heard while the old manager goes away is counted for
    // the new case.
    log.clear();
    answerers.clear();
    c.script();
    // Comes after the script, because this is where the case's manager is made and initialised.
    InstallHooks();
    int frame = 0;
    for (const Step& s : c.steps) {
      s.action(*this);
      StepFrames(1);
      EXPECT_EQ(TakeLog(), s.heard) << "at step " << frame;
      ++frame;
    }
  }
}

TEST_F(AdsManagerTest, TwoStatesOfOneFrameAreHandledAtTwoSuccessiveFrameEnds) {
  // The video closes by itself as its countdown ends: reward and close arrive together.
  script(AdFormat::Rewarded).close = engine::AdClose::Time;
  // The close falls due at the same time as the reward, so both states come up in one frame.
  script(AdFormat::Rewarded).closeAfterSeconds = AdNetwork::kVideoCountdownSeconds;
  InstallHooks();
  ads()->ShowRewardVideo(Requester("V"));
  StepFrames(2);
  EXPECT_EQ(TakeLog(), "try,shown");
  // Goes one frame at a time and stops at the first frame that logs something, so that the next
  // frame can be checked alone. The limit of 400 frames ends the loop if nothing comes.
  for (int i = 0; i < 400 && log.empty(); ++i) StepFrames(1);
  EXPECT_EQ(TakeLog(), "V:true");
  // The ad has already gone, yet the hook has not heard "end": the close waits behind the reward
  // for the next frame end.
  EXPECT_EQ(net().showing(), nullptr) << "both arrived in the frame before";
  StepFrames(1);
  EXPECT_EQ(TakeLog(), "end");
}

TEST_F(AdsManagerTest, RefusedInterstitialsAnswerFalseBeforeReturningAndCallNoHook) {
  struct Case {
    const char* name;
    bool noAds;
    bool online;
  };
  for (const Case& c : {Case{"no-ads", true, true}, Case{"offline", false, false}}) {
    SCOPED_TRACE(c.name);
    // Set for each case, so the offline case runs with no-ads turned off and is refused for the
    // missing connection alone.
    GameData::instance().ToggleNoAds(c.noAds);
    engine::net::Reachability::SetOverride(c.online);
    // Installing again replaces the hooks of the case before; if both sets were active, the video
    // below would log "try" twice.
    InstallHooks();
    ads()->ShowInterstitial(Requester("A"));
    EXPECT_EQ(TakeLog(), "A:false");
    StepFrames(3);
    // The whole log stays empty, so a refusal leads to no "try", "shown" or "end" later either.
    EXPECT_EQ(TakeLog(), "");
  }
  // A rewarded video checks neither: it tries to load even offline.
  ads()->ShowRewardVideo(Requester("V"));
  // The connection is still overridden to offline by the last case of the loop.
  EXPECT_EQ(TakeLog(), "try");
  EXPECT_FALSE(ads()->IsRewardVideoAvailable());
}

TEST_F(AdsManagerTest, RequestsCarryNpaOnlyInConsentCountriesWithoutConsent) {
  struct Case {
    const char* country;
    // Without a value the key is deleted, which in DE counts the same as a stored 0.
    std::optional<int> stored;
    bool npa;
  };
  const Case cases[] = {
      {"DE", 0, true},  {"DE", std::nullopt, true},  {"DE", 1, false},
      {"US", 0, false}, {"US", std::nullopt, false}, {"US", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " consent " + (c.stored ? std::to_string(*c.stored) : "missing"));
    Fresh();
    SetCountry(c.country);
    // Removes the value of the case before; otherwise "missing" would be tested with an old
    // consent.
    Korvi::EncryptedPlayerPrefs::DeleteKey(AdsManager::PF_KEY_GDPR_CONSENT);
    if (c.stored) Korvi::EncryptedPlayerPrefs::SetInt(AdsManager::PF_KEY_GDPR_CONSENT, *c.stored);
    ads()->ShowBanner();
    ads()->FetchAll();
    // One for the banner and two from FetchAll, the interstitial and the video. All three must
    // agree on the extra.
    ASSERT_EQ(net().loads().size(), 3u);
    for (const auto& load : net().loads()) {
      auto npa = load.request.extras.find("npa");
      // A missing key and a value other than "1" both count as no npa.
      EXPECT_EQ(npa != load.request.extras.end() && npa->second == "1", c.npa);
    }
  }
}

TEST_F(AdsManagerTest, ConsentGoesToTheFivePartnersOnlyInConsentCountries) {
  SetCountry("US");
  ads()->SetGDPRConsent(false);
  EXPECT_TRUE(net().partnerConsents().empty());
  // The default of -1 tells a stored refusal from a key that was not written. It is stored
  // although no partner was told.
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetInt(AdsManager::PF_KEY_GDPR_CONSENT, -1), 0);

  SetCountry("FR");
  ads()->SetGDPRConsent(true);
  ads()->SetGDPRConsent(false);
  std::vector<std::string> told;
  for (const auto& p : net().partnerConsents()) told.push_back(std::to_string(p.partner) + "=" + p.value);
  // Partners hear in the order 1 to 5, first for the consent and then for the refusal. Their
  // values differ: partner 1 gets 1 or 0, partners 2 to 4 get true or false, and partner 5 gets 1
  // or 2.
  EXPECT_EQ(told, (std::vector<std::string>{"1=1", "2=true", "3=true", "4=true", "5=1", "1=0", "2=false", "3=false",
                                            "4=false", "5=2"}));
  EXPECT_EQ(net().partnerConsents().back().messageVersion, net().PartnerMessageVersion(5));
  EXPECT_FALSE(ads()->GetGDPRConsent());
}

TEST_F(AdsManagerTest, InitStoresConsentOnlyWhenNotAskedToCheckAndReportsOnce) {
  SetCountry("DE");
  Korvi::EncryptedPlayerPrefs::SetInt(AdsManager::PF_KEY_GDPR_CONSENT, 0);
  int heard = 0;
  // Taken directly, because ads() would already have run Init.
  AdsManager* m = AdsManager::instance();
  net().initScript = ReplyScript::FromWorker();
  // Adds 1 for true and 100 for false, so a total of 1 means exactly one answer, and that it was
  // true.
  m->Init({}, true, false, Korvi::Callback<bool>::Anonymous([&](bool ok) { heard += ok ? 1 : 100; }));
  EXPECT_TRUE(m->isInited) << "inited at once";
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetInt(AdsManager::PF_KEY_GDPR_CONSENT), 0) << "left as stored";
  EXPECT_TRUE(net().appPauseOnAd());
  net().JoinWorkers();
  // The worker has finished and its report has been made, but no frame has run yet to deliver it.
  EXPECT_EQ(heard, 0) << "the report from the network's thread waits for the main thread";
  StepFrames(2);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(m->onInitialized().listenerCount(), 0u) << "every listener hears it once";

  // With the first flag false, Init writes consent itself and overwrites the stored 0.
  m->Init({}, false, false);
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetInt(AdsManager::PF_KEY_GDPR_CONSENT), 1);
}

TEST_F(AdsManagerTest, OnlyTheLastOfFourFetchesInARowSurvives) {
  // Keeps the loads pending, so that each fetch in the loop meets an unfinished one.
  script(AdFormat::Interstitial).load = ReplyScript::Late(2);
  script(AdFormat::Rewarded).load = ReplyScript::Late(2);
  for (int i = 0; i < 4; ++i) ads()->FetchAll();
  // Four rounds of two formats: a fetch starts a new load even while one is under way.
  EXPECT_EQ(net().loads().size(), 8u);
  StepFrames(3);
  EXPECT_TRUE(ads()->IsLoadedInterstitial());
  EXPECT_TRUE(ads()->IsLoadedVideo());
  engine::net::Reachability::SetOverride(false);
  ads()->FetchAll();
  EXPECT_EQ(net().loads().size(), 8u) << "offline a fetch does nothing";
}

TEST_F(AdsManagerTest, TheTimeOutYieldsToAQueuedOpening) {
  InstallHooks();
  ads()->ShowRewardVideo(Requester("V"));
  StepFrames(1);  // loaded, shown: the opening is queued for this frame's end
  ASSERT_NE(net().showing(), nullptr);
  // False means that the destroy was refused. At this point the manager has not yet handled the
  // opening, so "shown" is still to come.
  EXPECT_FALSE(ads()->DestroyVideo()) << "the ad opened: the time-out must not destroy it";
  EXPECT_NE(net().showing(), nullptr);
  StepFrames(1);
  EXPECT_EQ(TakeLog(), "try,shown");
  StepSeconds(AdNetwork::kVideoCountdownSeconds, 0.1);
  EXPECT_EQ(TakeLog(), "V:true");
}

TEST_F(AdsManagerTest, ADestroyedAdsRequestIsAnsweredOnceByTheTimeOutAndNeverAgain) {
  InstallHooks();
  script(AdFormat::Rewarded).load = ReplyScript::Never();
  ads()->ShowRewardVideo(Requester("A"));
  StepSeconds(5);
  // The loading time-out, as the game manager runs it.
  ASSERT_TRUE(ads()->DestroyVideo());
  ASSERT_TRUE(ads()->DestroyInterstitial());
  // Answers the way the time-out does, through what the hook was handed. The request has been
  // destroyed and answered by hand, and still the log holds a single false.
  answerers.at(0)(false);
  EXPECT_EQ(TakeLog(), "try,A:false");
  EXPECT_FALSE(ads()->IsVideoRequested());
  script(AdFormat::Rewarded).load = ReplyScript::Succeed();
  ads()->ShowRewardVideo(Requester("B"));
  // Index 0 belongs to A; B's own answerer is at index 1. The call comes while B is waiting, the
  // moment at which a mix-up of the two would show.
  answerers.at(0)(true);  // a late answer through the old answerer
  StepFrames(2);
  EXPECT_EQ(TakeLog(), "try,shown") << "A is not answered again, and B is not answered by A's answerer";
}

TEST_F(AdsManagerTest, ADroppedRequestWithNobodyToTimeItOutHearsFalseOnce) {
  script(AdFormat::Interstitial).load = ReplyScript::Never();
  // No hooks are installed here, so nobody holds an answerer and the manager has to give the
  // answer itself.
  ads()->ShowInterstitial(Requester("A"));
  ASSERT_TRUE(ads()->DestroyInterstitial());
  // A second destroy finds nothing left to answer.
  ads()->DestroyInterstitial();
  StepFrames(2);
  EXPECT_EQ(TakeLog(), "A:false");
}

TEST_F(AdsManagerTest, FailedLoadsRetryOnlyOnlineBackingOffAndAShowLoadsAtOnce) {
  script(AdFormat::Interstitial).load = ReplyScript::Fail();
  ads()->FetchInterstitial();
  // The delays double up to 32 s and then stop at 60 s. The eighth load comes at about 123 s and a
  // ninth would come at about 183 s, so 130 s leaves room on both sides for rounding to frames.
  StepSeconds(130, 0.25);
  // 0, then after 1, 2, 4, 8, 16, 32, 60 s: 1, 3, 7, 15, 31, 63, 123.
  EXPECT_EQ(net().loads().size(), 8u);

  // Resets the network but keeps the manager, so the load count starts again from zero.
  net().Reset();
  script(AdFormat::Interstitial).load = ReplyScript::Fail();
  engine::net::Reachability::SetOverride(false);
  ads()->FetchInterstitial();
  EXPECT_EQ(net().loads().size(), 0u) << "offline nothing is fetched";
  engine::net::Reachability::SetOverride(true);
  ads()->FetchInterstitial();
  StepFrames(1);
  engine::net::Reachability::SetOverride(false);
  StepSeconds(200, 0.5);
  EXPECT_EQ(net().loads().size(), 1u) << "offline no reload is tried";
  engine::net::Reachability::SetOverride(true);
  // A null requester is accepted. No time passes before the count is checked, so this load does
  // not wait for a reload delay.
  ads()->ShowInterstitial(nullptr);
  EXPECT_EQ(net().loads().size(), 2u) << "a show loads at once";
}

TEST_F(AdsManagerTest, WorkerEventsReachTheRequesterOnceOnTheMainThread) {
  script(AdFormat::Rewarded).load = ReplyScript::FromWorker();
  script(AdFormat::Rewarded).events = ReplyTiming::OtherThread;
  InstallHooks();
  const std::thread::id main = std::this_thread::get_id();
  bool offMain = false;
  int answers = 0;
  ads()->ShowRewardVideo([&](bool r) {
    // Stays true once set, so one call on another thread is enough to fail the test.
    offMain |= std::this_thread::get_id() != main;
    answers += r ? 1 : 100;
  });
  // Each round joins the workers before it steps, so their events are there to be handled. Stops
  // at the first answer, or after 20 rounds.
  for (int i = 0; i < 20 && answers == 0; ++i) {
    net().JoinWorkers();
    StepSeconds(0.5, 0.1);
  }
  CloseAd();
  for (int i = 0; i < 5; ++i) {
    net().JoinWorkers();
    StepFrames(1);
  }
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(offMain);
  // The requester is a plain lambda here and writes nothing to the log, so only the hooks appear.
  EXPECT_EQ(TakeLog(), "try,shown,end");
}

TEST_F(AdsManagerTest, TheBannerLoadsIsReportedAndGoesWithANoAdsPurchase) {
  int loadedEvents = 0;
  // Declared after loadedEvents, so the subscription is destroyed before the counter that its
  // callback writes to.
  engine::Subscription heard = Korvi::EventBus::Subscribe<Korvi::GameEventType>(
      Korvi::Callback<Korvi::GameEventType>::Anonymous([&](Korvi::GameEventType t) {
        if (t == Korvi::GameEventType::BannerLoaded) ++loadedEvents;
      }));
  ads()->ShowBanner();
  ads()->FetchAll();
  StepFrames(2);
  ASSERT_EQ(net().loads().size(), 3u);
  EXPECT_EQ(net().loads()[0].unit, "b") << "each format loads the unit of its options key";
  EXPECT_EQ(net().loads()[1].unit, "i");
  EXPECT_EQ(net().loads()[2].unit, "v");
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_TRUE(ads()->IsLoadedBanner());
  EXPECT_NE(net().bannerShown(), nullptr);
  ads()->HideBanner();
  StepFrames(1);
  EXPECT_EQ(net().bannerShown(), nullptr);
  ads()->ShowBanner();
  // Checked before the next frame, so it is the call itself that starts no load.
  EXPECT_EQ(net().loads().size(), 3u) << "a loaded banner is shown again, not loaded again";
  StepFrames(1);
  EXPECT_NE(net().bannerShown(), nullptr);

  GameData::instance().ToggleNoAds(true);
  StepFrames(1);
  EXPECT_EQ(net().bannerShown(), nullptr);
  EXPECT_FALSE(ads()->IsLoadedBanner());
  ads()->ShowBanner();
  EXPECT_EQ(net().loads().size(), 3u) << "no banner with no-ads";

  GameData::instance().ToggleNoAds(false);
  script(AdFormat::Banner).load = ReplyScript::Fail();
  ads()->ShowBanner();
  StepFrames(2);
  EXPECT_FALSE(ads()->IsLoadedBanner());
  // Neither showing the loaded banner again nor the failed load was reported.
  EXPECT_EQ(loadedEvents, 1);
}

}  // namespace
