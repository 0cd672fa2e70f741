/*
 * Drives the AdControl facade with no back end, with one it makes itself, and with an
 * AdServiceEditor, and checks what callers hear. The fixture ties the wall clock to the stepped
 * engine clock, so StepSeconds moves both the delayed answers and the banner's first delay. Tests
 * that need the time before initialisation install the editor with SetImpl and call its Init
 * later; the others hand it to the facade's Init. The clock, reachability and no-ads hook are
 * global settings, which TearDown puts back.
 */
#include "services/ads/AdControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/time/DateTime.h"
#include "framework/time/TimeSpan.h"
#include "platform/net/Reachability.h"
#include "services/ads/AdServiceEditor.h"
#include "shell/data/GameData.h"
#include "tests/support/EngineFixture.h"

namespace {

using Korvi::AdControl;
using Korvi::AdServiceEditor;
using Korvi::AdServiceImpl;

/// Every answer a show request gets.
struct Answers {
  std::vector<bool> heard;
  // Keeps each call, so a missing answer and a second one both show up. The callback holds a
  // pointer to this object, which must outlive the pending show.
  Korvi::AdResultCallback Callback() {
    return [this](bool ok) { heard.push_back(ok); };
  }
};

class AdControlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The current time is the fixed start plus the engine seconds converted to ticks. The lambda
    // captures the fixture, so TearDown has to remove it before the fixture is gone.
    Korvi::DateTime::SetClock([this] { return start + static_cast<std::int64_t>(clock.Now() * kTicksPerSecond); });
  }
  void TearDown() override {
    Korvi::DateTime::SetClock(nullptr);
    engine::net::Reachability::SetOverride(std::nullopt);
    GameData::SetNoAdsHook(nullptr);
    EngineTest::TearDown();
  }
  static AdControl& ads() { return *AdControl::instance(); }

  static constexpr std::int64_t kTicksPerSecond = Korvi::TimeSpan::TicksPerSecond;
  const std::int64_t start = Korvi::DateTime(2026, 3, 1, 12, 0, 0, Korvi::DateTimeKind::Utc).Ticks();
};

TEST_F(AdControlTest, WithoutABackEndEveryQueryIsFalseAndEveryShowHearsFalseBeforeReturning) {
  // With consent stored as 1, a false from GetGDPRConsent shows that the stored value is not
  // consulted while there is no back end.
  Korvi::EncryptedPlayerPrefs::SetInt(AdServiceImpl::PF_KEY_GDPR_CONSENT, 1);
  // Kept as functions so they can be asked after the operations below have run.
  struct Query {
    const char* name;
    std::function<bool()> ask;
  } queries[] = {
      {"available", [] { return ads().available(); }},
      {"isInited", [] { return ads().isInited(); }},
      {"isVisibleBanner", [] { return ads().isVisibleBanner(); }},
      {"isRequestInterstitialTimeout", [] { return ads().isRequestInterstitialTimeout(); }},
      {"isRequestVideoTimeout", [] { return ads().isRequestVideoTimeout(); }},
      {"CanShowInterstitial", [] { return ads().CanShowInterstitial(); }},
      {"CanShowRewardVideo", [] { return ads().CanShowRewardVideo(); }},
      {"GetGDPRConsent, although the stored consent is 1", [] { return ads().GetGDPRConsent(); }},
      {"a relay link", [] { return ads().onInitialized() || ads().onOpenedAd(); }},
      {"a load counted",
       [] { return ads().reqCountBanner() + ads().reqCountInterstitial() + ads().reqCountRewardVideo() != 0; }},
  };
  // The operations without an answer do nothing, and change no query.
  ads().SetGDPRConsent(false);
  ads().SetFirstBannerDelay(5);
  ads().SetBannerPosition(Korvi::AdBannerPositionType::Top);
  ads().ShowBanner(true);
  ads().HideBanner(true);
  ads().CancelInterstitial();
  ads().FetchInterstitial();
  ads().CancelRewardVideo();
  ads().FetchRewardVideo();
  ads().FetchAll();
  ads().SetNoAdsPurchased(true);
  ads().OpenTestSuite();
  for (const auto& q : queries) EXPECT_FALSE(q.ask()) << q.name;
  // SetGDPRConsent(false) did not reach the stored value either.
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetInt(AdServiceImpl::PF_KEY_GDPR_CONSENT, 0), 1);

  Answers interstitial, video;
  ads().ShowInterstitial(interstitial.Callback());
  ads().ShowRewardVideo(video.Callback(), 3);
  EXPECT_EQ(interstitial.heard, std::vector<bool>{false});
  EXPECT_EQ(video.heard, std::vector<bool>{false});
  ads().ShowInterstitial();  // no callback: nothing to answer
  // Gives a late or repeated answer the chance to arrive; the total must stay at two.
  StepFrames(3);
  EXPECT_EQ(interstitial.heard.size() + video.heard.size(), 2u);
}

TEST_F(AdControlTest, InitWithoutABackEndMakesOneAndTheSecondInitReusesIt) {
  ads().Init();
  AdServiceImpl* first = ads().impl();
  ASSERT_NE(first, nullptr);
  // Even with options, an Init that names no back end keeps the one already there.
  ads().Init({{"BANNER", "b"}});
  EXPECT_EQ(ads().impl(), first);
  engine::net::Reachability::SetOverride(false);
  Answers answers;
  ads().ShowRewardVideo(answers.Callback());
  EXPECT_EQ(answers.heard, std::vector<bool>{false}) << "offline the back end answers false at once";
}

TEST_F(AdControlTest, TheEditorInitialisesAtOnceAndForgetsItsListeners) {
  auto editor = std::make_shared<AdServiceEditor>();
  Answers initialised;
  ads().Init(editor, {{"VIDEO", "v"}}, false, false, true, initialised.Callback());
  EXPECT_EQ(initialised.heard, std::vector<bool>{true});
  EXPECT_EQ(ads().impl(), editor.get());
  EXPECT_TRUE(ads().isInited());
  EXPECT_EQ(editor->options.at("VIDEO"), "v");
  ASSERT_NE(ads().onInitialized(), nullptr);
  // The callback given to Init has been heard and is no longer on the relay, so a later dispatch
  // cannot call it again.
  EXPECT_EQ(ads().onInitialized()->listenerCount(), 0u);
  EXPECT_TRUE(ads().available());
  engine::net::Reachability::SetOverride(false);
  // An initialised back end is still unavailable while offline.
  EXPECT_FALSE(ads().available());

  ads().SetGDPRConsent(true);
  EXPECT_TRUE(ads().GetGDPRConsent());
  ads().SetGDPRConsent(false);
  EXPECT_FALSE(ads().GetGDPRConsent());
}

TEST_F(AdControlTest, EditorShowsAnswerOnceTrueAfterHalfASecondOrFalseAtOnceBeforeInit) {
  auto editor = std::make_shared<AdServiceEditor>();
  // SetImpl installs the editor without initialising it, so both shows are answered false before
  // they return.
  ads().SetImpl(editor);
  Answers early;
  ads().ShowInterstitial(early.Callback());
  ads().ShowRewardVideo(early.Callback());
  EXPECT_EQ(early.heard, (std::vector<bool>{false, false}));

  editor->Init({});
  Answers interstitial, video;
  ads().ShowInterstitial(interstitial.Callback());
  ads().ShowRewardVideo(video.Callback());
  // The two steps bracket the half second: nothing by 0.45, both answers by 0.55.
  StepSeconds(0.45);
  EXPECT_TRUE(interstitial.heard.empty());
  EXPECT_TRUE(video.heard.empty());
  StepSeconds(0.1);
  EXPECT_EQ(interstitial.heard, std::vector<bool>{true});
  EXPECT_EQ(video.heard, std::vector<bool>{true});
  StepSeconds(2);
  // Two early answers and two later ones; after two more seconds no request has been answered
  // twice.
  EXPECT_EQ(interstitial.heard.size() + video.heard.size() + early.heard.size(), 4u);
}

TEST_F(AdControlTest, EditorBannerWaitsForTheFirstDelayWithOneCheckHoweverOftenItIsAskedFor) {
  auto editor = std::make_shared<AdServiceEditor>();
  ads().SetImpl(editor);
  ads().ShowBanner();
  EXPECT_FALSE(ads().isVisibleBanner()) << "nothing before Init";
  editor->Init({});

  ads().SetFirstBannerDelay(10);
  for (int i = 0; i < 3; ++i) {
    ads().ShowBanner();
    StepSeconds(1);
  }
  EXPECT_FALSE(ads().isVisibleBanner());
  // A hide drops the pending check; had each call made one, another would still show the banner.
  ads().HideBanner();
  // Together with the three steps above, 13 seconds have passed, well beyond the delay of 10, so a
  // check left behind would have shown the banner by now.
  StepSeconds(10);
  EXPECT_FALSE(ads().isVisibleBanner());

  // More than 5 seconds have gone by since Init, yet the banner waits again below, so the new
  // delay is not counted from Init.
  ads().SetFirstBannerDelay(5);
  ads().ShowBanner();
  ads().ShowBanner();
  StepSeconds(3.5);  // the clock reads whole seconds
  EXPECT_FALSE(ads().isVisibleBanner());
  // Makes 5.5 seconds in all, past the delay of 5, and the one pending check shows the banner.
  StepSeconds(2);
  EXPECT_TRUE(ads().isVisibleBanner());
  EXPECT_FALSE(editor->taskLazyShowBanner) << "the check ends when the banner shows";

  ads().HideBanner();
  ads().ShowBanner();
  EXPECT_TRUE(ads().isVisibleBanner()) << "once the delay has passed the banner shows at once";
}

TEST_F(AdControlTest, TheNoAdsSwitchReachesTheBackEndThroughTheFacade) {
  auto editor = std::make_shared<AdServiceEditor>();
  ads().Init(editor, {});
  // Connects the game data switch to the facade, so ToggleNoAds reaches whichever back end is
  // installed at that moment.
  GameData::SetNoAdsHook([](bool purchased) { Korvi::AdControl::instance()->SetNoAdsPurchased(purchased); });
  GameData::instance().ToggleNoAds(true);
  EXPECT_TRUE(editor->isPurchasedNoAds);
  ads().ShowBanner();
  EXPECT_FALSE(ads().isVisibleBanner());
  GameData::instance().ToggleNoAds(false);
  // After the switch is turned off, the banner is asked for again and shows at once.
  ads().ShowBanner();
  EXPECT_TRUE(ads().isVisibleBanner());

  auto noAdsFromStart = std::make_shared<AdServiceEditor>();
  // Passing another back end replaces the first. The old editor's banner was showing, so false
  // here is the new one's answer.
  ads().Init(noAdsFromStart, {}, true);
  ads().ShowBanner();
  EXPECT_FALSE(ads().isVisibleBanner()) << "disabledDefaultAd arrives as the back end's no-ads flag";
}

}  // namespace
