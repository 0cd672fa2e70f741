/*
 * Drives a scripted ad network through loading, showing, rewards and closing, and checks the order
 * of the events an ad reports. A test sets the script of a format, makes an ad whose handlers
 * append to one trace, then steps frames, lets seconds pass or taps, and compares the trace text.
 * The network is a single shared instance, so scripts are set before the call they should affect,
 * and loops over cases reset it between rows. Other tests use a game button, captured frames and
 * recorded calls to check touch handling, draw order and bookkeeping.
 */
#include "platform/sdk/AdNetwork.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Display.h"
#include "platform/widgets/Make.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;

namespace {

// Records the events of one ad as a comma-separated trace, from any thread.
struct Trace {
  // Guards text, which handlers append to from worker threads as well as the main one.
  std::mutex mutex;
  std::string text;
  std::atomic<bool> offMainThread{false};
  std::thread::id main = std::this_thread::get_id();

  // The returned handler keeps pointers to this trace and to the characters of what, so both must
  // outlive any ad that can still report. Two events give "loaded,opening": the comma goes in only
  // once there is text.
  std::function<void()> Note(const char* what) {
    return [this, what] {
      std::lock_guard lock(mutex);
      if (std::this_thread::get_id() != main) offMainThread = true;
      if (!text.empty()) text += ",";
      text += what;
    };
  }
  AdEvents Events() {
    return {Note("loaded"), Note("failed"), Note("opening"), Note("failedToShow"), Note("reward"), Note("closed")};
  }
  std::string Read() {
    std::lock_guard lock(mutex);
    return text;
  }
};

class AdNetworkTest : public WidgetTest {
 public:
  static constexpr double kStep = 0.1;  // coarse frames where only real time matters
  AdNetwork& net = AdNetwork::Instance();
  Trace trace;

  std::shared_ptr<Ad> Make(AdFormat format) {
    auto ad = net.Create(format, "unit");
    ad->SetEvents(trace.Events());
    return ad;
  }
  void TapAt(Vector2 at) { Tap(at.x, at.y); }
};

TEST_F(AdNetworkTest, LoadScriptsAnswerAsScripted) {
  struct Case {
    const char* name;
    ReplyScript load;
    int frames;
    std::string trace;
    bool loaded;
  };
  const Case cases[] = {
      {"loaded at once", ReplyScript::Succeed(), 0, "loaded", true},
      {"failed", ReplyScript::Fail(), 0, "failed", false},
      {"late: not before its frames", ReplyScript::Late(3), 2, "", false},
      {"late: after its frames", ReplyScript::Late(3), 3, "loaded", true},
      {"never", ReplyScript::Never(), 30, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net.Reset();
    trace.text.clear();
    net.script(AdFormat::Interstitial).load = c.load;
    auto ad = Make(AdFormat::Interstitial);
    ad->Load({});
    // With Late(3), two frames leave the trace empty and the third brings "loaded", which pins the
    // delay from both sides.
    StepFrames(c.frames);
    EXPECT_EQ(trace.Read(), c.trace);
    EXPECT_EQ(ad->IsLoaded(), c.loaded);
  }
  trace.text.clear();
  auto noUnit = net.Create(AdFormat::Banner, "");
  noUnit->SetEvents(trace.Events());
  // No frame is stepped after this call, so the failure has to come from within Load.
  noUnit->Load({});
  EXPECT_EQ(trace.Read(), "failed") << "an ad without a unit id";
}

TEST_F(AdNetworkTest, WorkerTimingRunsTheHandlerOnTheWorkerItself) {
  net.script(AdFormat::Rewarded).load = ReplyScript::FromWorker();
  net.script(AdFormat::Rewarded).events = ReplyTiming::OtherThread;
  auto ad = Make(AdFormat::Rewarded);
  ad->Load({});
  // Waits for the worker's handler before the trace is read. No frame is stepped, so the event
  // can't have come by way of the frame loop.
  net.JoinWorkers();
  EXPECT_EQ(trace.Read(), "loaded");
  EXPECT_TRUE(trace.offMainThread);
  ad->Show();
  net.JoinWorkers();
  EXPECT_EQ(trace.Read(), "loaded,opening");
}

TEST_F(AdNetworkTest, VideoRewardAndCloseFollowTheScript) {
  struct Case {
    const char* name;
    AdReward reward;
    AdClose close;
    double pressCloseAfter;  // seconds of real time, or < 0 for none
    std::string trace;
  };
  // The presses at 3 and 5.2 seconds fall on either side of the countdown's end: the first closes
  // without a reward, the second comes after it.
  const Case cases[] = {
      {"reward at the countdown's end, then the button", AdReward::CountdownEnd, AdClose::Button, 5.2,
       "loaded,opening,reward,closed"},
      {"closed before the countdown's end", AdReward::CountdownEnd, AdClose::Button, 3, "loaded,opening,closed"},
      {"reward never comes", AdReward::Never, AdClose::Button, 5.2, "loaded,opening,closed"},
      {"reward after the close", AdReward::AfterClose, AdClose::Button, 1, "loaded,opening,closed,reward"},
      {"closes by itself", AdReward::CountdownEnd, AdClose::Time, -1, "loaded,opening,reward,closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net.Reset();
    trace.text.clear();
    AdScript& s = net.script(AdFormat::Rewarded);
    s.reward = c.reward;
    s.close = c.close;
    auto ad = Make(AdFormat::Rewarded);
    ad->Load({});
    ad->Show();
    StepFrames(1);
    EXPECT_TRUE(ad->onScreen());
    if (c.pressCloseAfter >= 0) {
      StepSeconds(c.pressCloseAfter, kStep);
      TapAt(AdNetwork::CloseButtonPosition());
    } else {
      // The extra 0.1 is one coarse frame, which takes the clock past the scripted closing time.
      StepSeconds(s.closeAfterSeconds + 0.1, kStep);
    }
    EXPECT_EQ(trace.Read(), c.trace);
    EXPECT_FALSE(ad->onScreen());
    EXPECT_FALSE(ad->IsLoaded()) << "an ad is shown once";
  }
}

TEST_F(AdNetworkTest, ARewardAfterTheCloseCanComeLater) {
  AdScript& s = net.script(AdFormat::Rewarded);
  s.reward = AdReward::AfterClose;
  s.rewardAfterCloseSeconds = 0.3f;
  auto ad = Make(AdFormat::Rewarded);
  ad->Load({});
  ad->Show();
  StepFrames(1);
  TapAt(AdNetwork::CloseButtonPosition());
  EXPECT_EQ(trace.Read(), "loaded,opening,closed");
  // 0.2 seconds is short of the scripted 0.3; the next 0.15 brings the total to 0.35 and passes
  // it.
  StepSeconds(0.2);
  EXPECT_EQ(trace.Read(), "loaded,opening,closed");
  StepSeconds(0.15);
  EXPECT_EQ(trace.Read(), "loaded,opening,closed,reward");
  StepSeconds(1);
  EXPECT_EQ(trace.Read(), "loaded,opening,closed,reward") << "once";
}

TEST_F(AdNetworkTest, FailedShowsReportAsTheirFormatDoes) {
  net.script(AdFormat::Rewarded).showOpens = false;
  net.script(AdFormat::Interstitial).showOpens = false;
  auto video = Make(AdFormat::Rewarded);
  video->Load({});
  video->Show();
  EXPECT_EQ(trace.Read(), "loaded,failedToShow");
  trace.text.clear();
  auto interstitial = Make(AdFormat::Interstitial);
  interstitial->Load({});
  interstitial->Show();
  EXPECT_EQ(trace.Read(), "loaded,closed") << "an interstitial has no failed-to-show event";
  trace.text.clear();
  // Opening is allowed again so that only the missing load can make the next show fail.
  net.script(AdFormat::Interstitial).showOpens = true;
  auto unloaded = Make(AdFormat::Interstitial);
  unloaded->Show();
  EXPECT_EQ(trace.Read(), "closed") << "showing an ad that is not loaded fails";
}

TEST_F(AdNetworkTest, ADestroyedAdIsSilent) {
  net.script(AdFormat::Interstitial).load = ReplyScript::Late(2);
  auto late = Make(AdFormat::Interstitial);
  late->Load({});
  late->Destroy();
  // One frame more than the reply's delay of two, so a reply that outlived Destroy would have
  // shown up.
  StepFrames(3);
  EXPECT_EQ(trace.Read(), "");

  net.script(AdFormat::Rewarded).events = ReplyTiming::OtherThread;
  auto shown = Make(AdFormat::Rewarded);
  shown->Load({});
  shown->Show();
  // The worker's events must be in before the trace is cleared, or they could land in it
  // afterwards and look like events after Destroy.
  net.JoinWorkers();
  trace.text.clear();
  shown->Destroy();
  // Longer than the 5.2 seconds that bring a reward in the video test, and then the close is
  // pressed by hand, so both later events get their chance.
  StepSeconds(6, kStep);
  shown->PressClose();
  net.JoinWorkers();
  EXPECT_EQ(trace.Read(), "") << "no reward, no close after Destroy";
  EXPECT_EQ(net.showing(), nullptr);
}

TEST_F(AdNetworkTest, AFullScreenAdSwallowsTouchesUntilItsCloseButton) {
  int gameClicks = 0;
  // At 700 by 1260 the button lies under both points tapped below, so a touch the ad let through
  // would be counted.
  ui::Make::Button(Panel("Game", 1), "GameButton", "Button_Green", {700, 1260}, [&] { ++gameClicks; });
  auto ad = Make(AdFormat::Interstitial);
  ad->Load({});
  ad->Show();
  StepFrames(1);
  Tap(0, 0);
  Tap(-200, -400);
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(trace.Read(), "loaded,opening");
  TapAt(AdNetwork::CloseButtonPosition());
  EXPECT_EQ(trace.Read(), "loaded,opening,closed");
  StepFrames(1);
  Tap(0, 0);
  EXPECT_EQ(gameClicks, 1) << "the game takes touches again once the ad is closed";
}

TEST_F(AdNetworkTest, TheBannerIsABottomStripThatOpensOnATap) {
  int gameClicks = 0;
  ui::Make::Button(Panel("Game", 1), "GameButton", "Button_Green", {700, 1260}, [&] { ++gameClicks; });
  auto banner = Make(AdFormat::Banner);
  banner->Load({});
  StepFrames(1);
  // Load alone has put the banner on screen; Show is called only later, after Hide.
  ASSERT_EQ(net.bannerShown(), banner);
  TapAt(AdNetwork::BannerPosition());
  EXPECT_EQ(trace.Read(), "loaded,opening");
  EXPECT_EQ(gameClicks, 0);
  Tap(0, 0);
  EXPECT_EQ(gameClicks, 1) << "above the strip the game is touched";
  banner->Hide();
  StepFrames(1);
  EXPECT_EQ(net.bannerShown(), nullptr);
  EXPECT_TRUE(banner->IsLoaded()) << "a hidden banner stays loaded";
  TapAt(AdNetwork::BannerPosition());
  EXPECT_EQ(gameClicks, 2);
  // The position is changed while the banner is hidden and takes effect on Show, without another
  // Load.
  banner->SetPosition(AdPosition::Top);
  banner->Show();
  StepFrames(1);
  TapAt(AdNetwork::BannerPosition(AdPosition::Top));
  EXPECT_EQ(trace.Read(), "loaded,opening,opening");
  TapAt(AdNetwork::BannerPosition());
  EXPECT_EQ(gameClicks, 3) << "the bottom is the game's again";
}

TEST_F(AdNetworkTest, CapturedFramesShowTheBannerAndTheVideoAboveThePopups) {
  RenderPipeline::SetEnabled(true);
  // A popup-like panel of a very high depth under the ads.
  GameObject* popup = Child("Popup", root);
  popup->AddComponent<ui::UIPanel>()->SetDepth(5000);
  // Green 0.8 is 0.8 * 255 = 204 in the captured pixels, the color the checks below look for.
  Sprite(popup, "white", 720, 1280, 0, Color(0, 0.8f, 0));
  auto banner = Make(AdFormat::Banner);
  banner->Load({});
  StepFrames(2);
  const std::string bannerPng = dataDir + "/ad_banner.png";
  ASSERT_TRUE(RenderPipeline::CaptureScreenshot(bannerPng));
  // The screen spans -640 to 640 in height, so this point is 20 units above its bottom edge,
  // inside the strip.
  const Color32 strip = PixelAt(-300, -640 + 20);
  EXPECT_FALSE(Near(strip, Color32(0, 204, 0, 255))) << "the strip is drawn over the popup";
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(0, 204, 0, 255))) << "only the bottom strip";

  auto video = Make(AdFormat::Rewarded);
  video->Load({});
  video->Show();
  StepSeconds(1.5);
  const std::string videoPng = dataDir + "/ad_video.png";
  ASSERT_TRUE(RenderPipeline::CaptureScreenshot(videoPng));
  EXPECT_FALSE(Near(PixelAt(-340, 600), Color32(0, 204, 0, 255))) << "the whole screen is covered";
  EXPECT_FALSE(Near(PixelAt(-300, -640 + 20), strip)) << "the video covers the banner too";
  // With the variable set, the captures are also copied to that folder; overwriting lets a
  // repeated run replace its own files, where copy_file would otherwise fail.
  if (const char* keep = std::getenv("CUSHION_UI_CAPTURE_DIR")) {
    std::filesystem::copy_file(bannerPng, std::string(keep) + "/ad_banner.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(videoPng, std::string(keep) + "/ad_video.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_NEAR(video->countdown(), AdNetwork::kVideoCountdownSeconds - 1.5, 0.05);
}

TEST_F(AdNetworkTest, InitReportsCompletionAndCallsAreRecorded) {
  std::map<std::string, bool> report;
  int reports = 0;
  net.initScript = ReplyScript::Late(2);
  net.Initialize([&](const std::map<std::string, bool>& r) {
    report = r;
    ++reports;
  });
  // Initialized is true at once, while the report waits the two scripted frames, so one can't be
  // taken for the other.
  EXPECT_TRUE(net.initialized());
  EXPECT_EQ(reports, 0);
  StepFrames(2);
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(report.empty());

  net.SetAppPauseOnAd(true);
  EXPECT_TRUE(net.appPauseOnAd());
  net.SetPartnerConsent(1, "1");
  net.SetPartnerConsent(5, "2", net.PartnerMessageVersion(5));
  ASSERT_EQ(net.partnerConsents().size(), 2u);
  EXPECT_EQ(net.partnerConsents()[1].messageVersion, net.PartnerMessageVersion(5));

  auto ad = Make(AdFormat::Banner);
  ad->Load({{{"npa", "1"}}});
  ASSERT_EQ(net.loads().size(), 1u);
  EXPECT_EQ(net.loads()[0].format, AdFormat::Banner);
  EXPECT_EQ(net.loads()[0].request.extras.at("npa"), "1");
}

}  // namespace
