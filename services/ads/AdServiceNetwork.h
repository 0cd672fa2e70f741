#pragma once
// The framework's back end over the ad network: a banner, an interstitial
// and a rewarded video, with the consent, the ad requests and the event
// queues the game's AdsManager uses. Where it differs from the manager:
//   - its check routines run as framework Tasks, one per full-screen format;
//   - a show that has to load waits at most its time-out, in real seconds;
//   - a requester hears true only when the ad closed after opening (a video:
//     after its reward; a reward that arrives up to half a second after the
//     close still counts);
//   - the banner has a first-banner delay and a position, and no routine.
//
// Every show request is answered once (AdShowRequest): by the ad's end, the
// time-out, a newer request of the format, or a fetch or cancel that drops it
// (false), so no requester waits forever. Answering a request that ended with
// the ad loads the next one; a failed prefetch loads nothing until the next
// show or fetch.

#include <atomic>
#include <memory>
#include <string>

#include "framework/time/TaskManager.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdControl.h"
#include "services/ads/AdServiceImpl.h"
#include "services/ads/AdShowRequest.h"
#include "services/ads/AdStateQueue.h"

namespace Korvi {

class AdServiceNetwork : public AdServiceImpl {
 public:
  using AdState = AdControl::AdState;
  /// A video closed before its reward: checks for it every step, this many times.
  static constexpr float kRewardWaitStep = 0.1f;
  static constexpr int kRewardWaitChecks = 5;

  AdServiceNetwork() = default;
  AdServiceNetwork(const AdServiceNetwork&) = delete;
  AdServiceNetwork& operator=(const AdServiceNetwork&) = delete;
  ~AdServiceNetwork() override;

  bool isInited() const override { return _isInited; }
  void set_isInited(bool value) override { _isInited = value; }
  void SetGDPRConsent(bool confirm) override;
  /// Keeps the options and the no-ads flag, starts the network (consent
  /// granted in a consent country unless the caller asks it), and fetches
  /// both full-screen formats with `autoFetch`. `onInitialized` hears true
  /// once, when the network reports completion.
  void Init(const AdOptions& options, bool isPurchasedNoAds = false, bool checkGDPRConsent = false,
            bool autoFetch = true, AdResultCallback onInitialized = nullptr) override;

  bool isVisibleBanner() const override { return bannerReady && bannerVisible; }
  void SetFirstBannerDelay(int duration) override;
  /// Taken by the next banner made.
  void SetBannerPosition(AdBannerPositionType position) override { adBannerPositionType = position; }
  /// Nothing before Init or with no-ads. Before the first-banner delay has
  /// passed, one per-frame check (however often this is called) makes the
  /// banner when it has.
  void ShowBanner(bool forceReload = false) override;
  void HideBanner(bool forceDestroy = false) override;
  /// Stores the flag; a purchase takes the banner down. Full-screen ads ignore it.
  void SetNoAdsPurchased(bool purchased) override;

  bool isRequestInterstitialTimeout() const override { return interstitial_.requestTimeout; }
  void set_isRequestInterstitialTimeout(bool value) override { interstitial_.requestTimeout = value; }
  void ShowInterstitial(AdResultCallback onComplete = nullptr, int timeout = kDefaultTimeout) override;
  /// Drops the interstitial and loads a new one; a pending request hears false.
  void CancelInterstitial() override;
  /// Loads an interstitial unless one is loaded; a pending request hears false.
  void FetchInterstitial() override;

  bool isRequestVideoTimeout() const override { return video_.requestTimeout; }
  void set_isRequestVideoTimeout(bool value) override { video_.requestTimeout = value; }
  void ShowRewardVideo(AdResultCallback onComplete = nullptr, int timeout = kDefaultTimeout) override;
  void CancelRewardVideo() override;
  void FetchRewardVideo() override;

  void OpenTestSuite() override {}

  AdOptions options;
  bool isPurchasedNoAds = false;
  /// Unix seconds before which no banner is made; 0 for no delay.
  std::int64_t bannerAvailableTime = 0;
  AdBannerPositionType adBannerPositionType = AdBannerPositionType::Bottom;

 private:
  // One full-screen format: its ad, event queue, check task and pending request.
  struct Slot {
    Slot(engine::AdFormat f, const char* key) : format(f), unitKey(key) {}
    engine::AdFormat format;
    const char* unitKey;
    std::shared_ptr<engine::Ad> ad;
    AdStateQueue<AdState> states;
    Task task;
    int generation = 0;  // a check routine of an older generation ends when it next wakes
    // The interstitial: it has opened. The video: its reward has been earned.
    std::atomic<bool> completed{false};
    Task rewardTask;
    std::shared_ptr<AdShowRequest> request;
    bool checkTimeout = false;
    int loadTimeout = kDefaultTimeout;
    float loadStartedTime = 0;
    bool requestTimeout = false;
  };

  void Show(Slot& slot, AdResultCallback onComplete, int timeout);
  void Fetch(Slot& slot);
  void Cancel(Slot& slot);
  void Create(Slot& slot);
  void Destroy(Slot& slot);
  void StopCheck(Slot& slot);
  engine::Routine DoCheckEvents(Slot& slot, int generation);
  engine::Routine WaitForReward(Slot& slot);
  /// Answers and forgets the pending request; true when there was one.
  static bool AnswerPending(Slot& slot, bool result);
  /// The end of a showing: the requester hears the result, and the next ad loads.
  void Deliver(Slot& slot, bool result);

  bool BannerTimeHasCome() const;
  void CreateBanner();
  void DestroyBanner();
  void StopLazyShowBanner();
  engine::Routine LazyShowBanner();

  std::string Unit(const char* key) const;
  bool Ready() const;

  bool _isInited = false;
  std::shared_ptr<engine::Ad> banner;
  std::atomic<bool> bannerReady{false};
  std::atomic<bool> bannerVisible{false};
  Task taskLazyShowBanner;
  Slot interstitial_{engine::AdFormat::Interstitial, "INTERSTITIAL"};
  Slot video_{engine::AdFormat::Rewarded, "VIDEO"};
  // The network's completion report is posted to the main thread; it finds out here whether this back end is still
  // there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Korvi
