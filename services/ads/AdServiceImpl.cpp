/*
 * Supplies the defaults that a back end inherits: consent kept in the encrypted preferences, and
 * show requests refused at once.
 */
#include "services/ads/AdServiceImpl.h"

#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"

namespace Korvi {

bool AdServiceImpl::available() { return isInited() && EngineUtil::CanUseInternet(); }

void AdServiceImpl::SetGDPRConsent(bool confirm) { EncryptedPlayerPrefs::SetInt(PF_KEY_GDPR_CONSENT, confirm ? 1 : 0); }

void AdServiceImpl::ShowInterstitial(AdResultCallback onComplete, int) {
  if (onComplete) onComplete(false);
}

void AdServiceImpl::ShowRewardVideo(AdResultCallback onComplete, int) {
  if (onComplete) onComplete(false);
}

// Both calls are virtual, so a back end that overrides the two fetches need not override this one.
void AdServiceImpl::FetchAll() {
  FetchInterstitial();
  FetchRewardVideo();
}

bool AdServiceImpl::GetGDPRConsent() const { return EncryptedPlayerPrefs::GetInt(PF_KEY_GDPR_CONSENT, 0) == 1; }

}  // namespace Korvi
