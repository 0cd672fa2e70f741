#pragma once
// The framework's ad facade: one component in front of an interchangeable
// back end (AdServiceImpl). With no back end set every operation has a safe
// answer: queries false or 0, no relays, and every show request answered
// false before the call returns.
//
// The game gives it no back end; only the no-ads switch reaches it
// (SetNoAdsPurchased), and then nothing follows. The game's own ads go
// through AdsManager, which shares only the stored consent with this facade.

#include <memory>

#include "framework/core/Singleton.h"
#include "services/ads/AdServiceImpl.h"

namespace Korvi {

class AdControl : public SingletonMB<AdControl> {
 public:
  /// The states the back ends queue from their ad events.
  enum class AdState : int {
    None = 0,
    AdLoaded = 1,
    AdFailedToLoad = 2,
    AdOpening = 3,
    AdFailedToShow = 4,
    UserEarnedReward = 5,
    AdClosed = 6,
    AdWaitReward = 7,  // a rewarded video closed before its reward arrived
  };

  /// The back end, or null.
  AdServiceImpl* impl() const { return _impl.get(); }
  void SetImpl(std::shared_ptr<AdServiceImpl> impl);
  /// Makes `impl` the back end and initialises it (`disabledDefaultAd` is its isPurchasedNoAds).
  void Init(std::shared_ptr<AdServiceImpl> impl, const AdOptions& options = {}, bool disabledDefaultAd = false,
            bool checkGDPRConsent = false, bool autoFetch = true, AdResultCallback onInitialized = nullptr);
  /// Initialises the back end, first making the network back end when none is set.
  void Init(const AdOptions& options = {}, bool disabledDefaultAd = false, bool checkGDPRConsent = false,
            bool autoFetch = true, AdResultCallback onInitialized = nullptr);

  bool available() const;
  bool isInited() const;
  bool isVisibleBanner() const;
  bool isRequestInterstitialTimeout() const;
  bool isRequestVideoTimeout() const;
  bool CanShowInterstitial() const;
  bool CanShowRewardVideo() const;
  bool GetGDPRConsent() const;
  int reqCountBanner() const;
  int reqCountInterstitial() const;
  int reqCountRewardVideo() const;
  /// The back end's relay links; null without a back end.
  IRelayLink<bool>* onInitialized() const;
  IRelayLink<float>* onOpenedAd() const;

  void SetGDPRConsent(bool confirm);
  void SetFirstBannerDelay(int duration);
  void SetBannerPosition(AdBannerPositionType position);
  void ShowBanner(bool forceReload = false);
  void HideBanner(bool forceDestroy = false);
  void ShowInterstitial(AdResultCallback onComplete = nullptr, int timeout = AdServiceImpl::kDefaultTimeout);
  void CancelInterstitial();
  void FetchInterstitial();
  void ShowRewardVideo(AdResultCallback onComplete = nullptr, int timeout = AdServiceImpl::kDefaultTimeout);
  void CancelRewardVideo();
  void FetchRewardVideo();
  void FetchAll();
  void SetNoAdsPurchased(bool purchased);
  void OpenTestSuite();

 private:
  std::shared_ptr<AdServiceImpl> _impl;
};

}  // namespace Korvi
