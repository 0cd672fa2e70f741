#pragma once
// The framework's ad back end: what the facade AdControl forwards to. The
// base answers every operation safely (no banner, every show answered false
// at once), so that a back end overrides only what it offers.
//
// Show requests take a callback that hears the result once: true when the ad
// did its job (an interstitial seen, a video's reward earned), false when it
// could not show. The callback may be null; the default time-out is the load
// time a back end allows, in seconds of real time.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/core/Relay.h"

namespace Korvi {

enum class AdBannerPositionType : int { Bottom = 0, Top = 1 };

using AdOptions = std::map<std::string, std::string>;
using AdResultCallback = std::function<void(bool)>;

class AdServiceImpl {
 public:
  /// 1 given, 0 refused; a missing entry reads as 0.
  static constexpr const char* PF_KEY_GDPR_CONSENT = "_GDPR_CONSENT";
  static constexpr int kDefaultTimeout = 10;

  virtual ~AdServiceImpl() = default;

  /// Initialised and online.
  virtual bool available();
  virtual bool isInited() const { return false; }
  virtual void set_isInited(bool) {}
  /// Stores the answer under PF_KEY_GDPR_CONSENT.
  virtual void SetGDPRConsent(bool confirm);
  virtual void Init(const AdOptions& options, bool isPurchasedNoAds = false, bool checkGDPRConsent = false,
                    bool autoFetch = true, AdResultCallback onInitialized = nullptr) {}
  virtual bool isVisibleBanner() const { return false; }
  /// No banner before `duration` seconds from now.
  virtual void SetFirstBannerDelay(int duration) {}
  virtual void SetBannerPosition(AdBannerPositionType position) {}
  virtual void ShowBanner(bool forceReload = false) {}
  virtual void HideBanner(bool forceDestroy = false) {}
  virtual bool isRequestInterstitialTimeout() const { return false; }
  virtual void set_isRequestInterstitialTimeout(bool) {}
  virtual bool CanShowInterstitial() { return true; }
  /// The base answers false at once.
  virtual void ShowInterstitial(AdResultCallback onComplete = nullptr, int timeout = kDefaultTimeout);
  virtual void CancelInterstitial() {}
  virtual void FetchInterstitial() {}
  virtual bool isRequestVideoTimeout() const { return false; }
  virtual void set_isRequestVideoTimeout(bool) {}
  virtual bool CanShowRewardVideo() { return true; }
  /// The base answers false at once.
  virtual void ShowRewardVideo(AdResultCallback onComplete = nullptr, int timeout = kDefaultTimeout);
  virtual void CancelRewardVideo() {}
  virtual void FetchRewardVideo() {}
  /// FetchInterstitial, then FetchRewardVideo.
  virtual void FetchAll();
  virtual void SetNoAdsPurchased(bool purchased) {}
  virtual void OpenTestSuite() {}

  /// The stored consent is 1.
  bool GetGDPRConsent() const;
  /// Loads started per format.
  int reqCountBanner() const { return _reqCountBanner; }
  int reqCountInterstitial() const { return _reqCountInterstitial; }
  int reqCountRewardVideo() const { return _reqCountRewardVideo; }
  IRelayLink<bool>& onInitialized() { return _onInitialized.link(); }
  /// Seconds from the load's start to an interstitial or video opening.
  IRelayLink<float>& onOpenedAd() { return _onOpenedAd.link(); }

 protected:
  int _reqCountBanner = 0;
  int _reqCountInterstitial = 0;
  int _reqCountRewardVideo = 0;
  Relay<bool> _onInitialized;
  Relay<float> _onOpenedAd;
};

}  // namespace Korvi
