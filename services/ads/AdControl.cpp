/*
 * Passes the facade's calls to the one back end held in _impl and gives a neutral answer itself
 * while that pointer is null. SetImpl only stores a back end; the two Init overloads also start
 * it, the second making the network one when none is stored. Commands are dropped without a back
 * end, except the two show requests, which still answer their callback.
 */
#include "services/ads/AdControl.h"

#include <utility>

#include "services/ads/AdServiceNetwork.h"

namespace Korvi {
namespace {

/// The back end that Init makes when none is set: the one over the ad network's SDK.
std::shared_ptr<AdServiceImpl> MakeNetworkService() { return std::make_shared<AdServiceNetwork>(); }

}  // namespace

void AdControl::SetImpl(std::shared_ptr<AdServiceImpl> impl) { _impl = std::move(impl); }

void AdControl::Init(std::shared_ptr<AdServiceImpl> impl, const AdOptions& options, bool disabledDefaultAd,
                     bool checkGDPRConsent, bool autoFetch, AdResultCallback onInitialized) {
  // Stored before it is initialised, because a back end such as the simulated one reports from
  // inside Init, and a listener that asks the facade at that moment must reach the new object. A
  // null impl leaves the facade empty, and onInitialized is then not called.
  _impl = std::move(impl);
  if (_impl) _impl->Init(options, disabledDefaultAd, checkGDPRConsent, autoFetch, std::move(onInitialized));
}

void AdControl::Init(const AdOptions& options, bool disabledDefaultAd, bool checkGDPRConsent, bool autoFetch,
                     AdResultCallback onInitialized) {
  // A back end from SetImpl or an earlier Init is kept, so a second call initialises the same
  // object again rather than making another.
  if (!_impl) _impl = MakeNetworkService();
  _impl->Init(options, disabledDefaultAd, checkGDPRConsent, autoFetch, std::move(onInitialized));
}

bool AdControl::available() const { return _impl && _impl->available(); }
bool AdControl::isInited() const { return _impl && _impl->isInited(); }
bool AdControl::isVisibleBanner() const { return _impl && _impl->isVisibleBanner(); }
bool AdControl::isRequestInterstitialTimeout() const { return _impl && _impl->isRequestInterstitialTimeout(); }
bool AdControl::isRequestVideoTimeout() const { return _impl && _impl->isRequestVideoTimeout(); }
bool AdControl::CanShowInterstitial() const { return _impl && _impl->CanShowInterstitial(); }
bool AdControl::CanShowRewardVideo() const { return _impl && _impl->CanShowRewardVideo(); }
bool AdControl::GetGDPRConsent() const { return _impl && _impl->GetGDPRConsent(); }
int AdControl::reqCountBanner() const { return _impl ? _impl->reqCountBanner() : 0; }
int AdControl::reqCountInterstitial() const { return _impl ? _impl->reqCountInterstitial() : 0; }
int AdControl::reqCountRewardVideo() const { return _impl ? _impl->reqCountRewardVideo() : 0; }
// The link belongs to the current back end: its listeners do not move along when another one
// replaces it, so the pointer must not be kept beyond that.
IRelayLink<bool>* AdControl::onInitialized() const { return _impl ? &_impl->onInitialized() : nullptr; }
IRelayLink<float>* AdControl::onOpenedAd() const { return _impl ? &_impl->onOpenedAd() : nullptr; }

void AdControl::SetGDPRConsent(bool confirm) {
  if (_impl) _impl->SetGDPRConsent(confirm);
}
void AdControl::SetFirstBannerDelay(int duration) {
  if (_impl) _impl->SetFirstBannerDelay(duration);
}
void AdControl::SetBannerPosition(AdBannerPositionType position) {
  if (_impl) _impl->SetBannerPosition(position);
}
void AdControl::ShowBanner(bool forceReload) {
  if (_impl) _impl->ShowBanner(forceReload);
}
void AdControl::HideBanner(bool forceDestroy) {
  if (_impl) _impl->HideBanner(forceDestroy);
}
void AdControl::ShowInterstitial(AdResultCallback onComplete, int timeout) {
  // The return matters: the callback has been moved to the back end, which now owes the answer, so
  // the line below must not run as well.
  if (_impl) return _impl->ShowInterstitial(std::move(onComplete), timeout);
  if (onComplete) onComplete(false);
}
void AdControl::CancelInterstitial() {
  if (_impl) _impl->CancelInterstitial();
}
void AdControl::FetchInterstitial() {
  if (_impl) _impl->FetchInterstitial();
}
void AdControl::ShowRewardVideo(AdResultCallback onComplete, int timeout) {
  if (_impl) return _impl->ShowRewardVideo(std::move(onComplete), timeout);
  if (onComplete) onComplete(false);
}
void AdControl::CancelRewardVideo() {
  if (_impl) _impl->CancelRewardVideo();
}
void AdControl::FetchRewardVideo() {
  if (_impl) _impl->FetchRewardVideo();
}
void AdControl::FetchAll() {
  if (_impl) _impl->FetchAll();
}
void AdControl::SetNoAdsPurchased(bool purchased) {
  if (_impl) _impl->SetNoAdsPurchased(purchased);
}
void AdControl::OpenTestSuite() {
  if (_impl) _impl->OpenTestSuite();
}

}  // namespace Korvi
