/*
 * Counts cleared levels from the event bus and lets an interstitial through only when the count,
 * the time since the last ad and the no-ads state allow it.
 */
#include "game/ads/AdsPlayControl.h"

#include "framework/core/EventBus.h"
#include "framework/storage/Constants.h"
#include "services/ads/AdsManager.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"

void AdsPlayControl::Init() {
  // A repeated Init keeps the first subscription and the count.
  if (!clears_) clears_ = Korvi::EventBus::Subscribe(this, &AdsPlayControl::OnGameEvent);
}

void AdsPlayControl::OnGameEvent(Korvi::GameEventType type) {
  if (type == Korvi::GameEventType::ClearLevel) ++clearStageNum;
}

bool AdsPlayControl::CanInterstitialPlay() const {
  // A fresh install reads -1 here, so the gate waits for a first opened ad.
  return !GameData::instance().IsPurchasedNoAds() && clearStageNum >= 3 &&
         UserStorage::PassedSecAfterWatchAD() >= Korvi::Constants::INTERSTITIAL_UNLOCK_SEC;
}

void AdsPlayControl::HandleInterstitial(std::function<void()> onFinished) {
  if (!CanInterstitialPlay()) {
    if (onFinished) onFinished();
    return;
  }
  AdsManager::instance()->ShowInterstitial([onFinished](bool) {
    if (onFinished) onFinished();
  });
  // Reset on the request, not on its answer, so an ad that fails still uses up the clears.
  clearStageNum = 0;
}
