#pragma once
// A simulated ad back end that needs no network: it initialises at once,
// shows a banner (as a flag) once the first-banner delay has passed, and
// answers every show request true half a second of real time later.
//
// A show request before Init is answered false at once, so that no requester
// waits for an answer that never comes.

#include <cstdint>

#include "framework/time/TaskManager.h"
#include "services/ads/AdServiceImpl.h"

namespace Korvi {

class AdServiceEditor : public AdServiceImpl {
 public:
  /// Real seconds from a show request to its answer.
  static constexpr float kShowDelay = 0.5f;

  ~AdServiceEditor() override;

  bool isInited() const override { return _isInited; }
  void set_isInited(bool value) override { _isInited = value; }
  /// Keeps the options and the no-ads flag, then reports true to onInitialized
  /// (and every listener of the relay) at once and forgets the listeners.
  void Init(const AdOptions& options, bool isPurchasedNoAds = false, bool checkGDPRConsent = false,
            bool autoFetch = true, AdResultCallback onInitialized = nullptr) override;
  bool isVisibleBanner() const override { return bannerVisible; }
  void SetFirstBannerDelay(int duration) override;
  void SetBannerPosition(AdBannerPositionType) override {}
  /// Nothing before Init or with no-ads. Before the first-banner delay has
  /// passed, one per-frame check (however often this is called) shows the
  /// banner when it has.
  void ShowBanner(bool forceReload = false) override;
  /// Hides the banner and drops a pending delayed show.
  void HideBanner(bool forceDestroy = false) override;
  void ShowInterstitial(AdResultCallback onComplete = nullptr, int timeout = kDefaultTimeout) override;
  void ShowRewardVideo(AdResultCallback onComplete = nullptr, int timeout = kDefaultTimeout) override;
  void SetNoAdsPurchased(bool purchased) override { isPurchasedNoAds = purchased; }
  void OpenTestSuite() override {}

  AdOptions options;
  bool isPurchasedNoAds = false;
  bool bannerVisible = false;
  /// Unix seconds before which no banner shows; 0 for no delay.
  std::int64_t bannerAvailableTime = 0;
  Task taskLazyShowBanner;

 private:
  bool BannerTimeHasCome() const;
  engine::Routine LazyShowBanner();
  void StopLazyShowBanner();
  void AnswerLater(AdResultCallback onComplete);

  bool _isInited = false;
};

}  // namespace Korvi
