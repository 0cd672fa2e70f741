#include "game/ads/AdHooks.h"

#include <memory>
#include <utility>
#include <vector>

#include "foundation/math/MathUtil.h"
#include "framework/core/EventBus.h"
#include "framework/time/TimeUtil.h"
#include "game/ads/AdsPlayControl.h"
#include "game/manager/GameManager.h"
#include "platform/widgets/EventDelegate.h"
#include "services/ads/AdsManager.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"

namespace AdHooks {

namespace {

void StopTimer(GameManager& manager) {
  if (manager.timer) manager.timer->Stop();
}

void OnTryShowingAD(engine::Ref<GameManager> self, AdsManager::OnEnd onEnd) {
  if (!self) {
    if (onEnd) onEnd(false);
    return;
  }
  StopTimer(*self);
  // A new timer each time: the one that ran out may still be on the stack.
  self->timer = std::make_shared<Timer>();
  self->timer->Play(kLoadingTimeOutSeconds, [self, onEnd] {
    if (self) OnLoadingTimeOut(*self, onEnd);
  });
  self->MuteAllSound();
  self->OpenAdLoading();
}

void OnShowingAD(engine::Ref<GameManager> self) {
  UserStorage::SetAdWatchTime(Korvi::TimeUtil::GetTimeStamp());
  Korvi::EventBus::Dispatch(Korvi::GameEventType::OnShowAD);
  if (!self) return;
  self->ResumeSound();
  StopTimer(*self);
  self->CloseAdLoading();
}

}  // namespace

void InitAds(GameManager& manager) {
  engine::Ref<GameManager> self(&manager);
  if (!GameData::instance().IsPurchasedNoAds()) {
    if (!manager.adsPlayControl) manager.adsPlayControl = manager.gameObject()->AddComponent<AdsPlayControl>();
    manager.adsPlayControl->Init();
    // Asked once; the ads manager refuses it if no-ads is bought by then.
    GameManager::Action showBanner = engine::ui::WeakCall(&manager, &GameManager::ShowBanner);
    manager.StartCoroutine(manager.DoAfterDelay(kBannerDelaySeconds, std::move(showBanner)));
  }
  AdsManager* ads = AdsManager::instance();
  ads->SetCallback_TryShowingAD([self](AdsManager::OnEnd onEnd) { OnTryShowingAD(self, std::move(onEnd)); });
  ads->SetCallback_ShowingAD([self] { OnShowingAD(self); });
  // The timer stays: it was stopped when the ad opened, or still guards a
  // request whose ad failed before opening.
  ads->SetCallback_HandleADEnd(engine::ui::WeakCall(&manager, &GameManager::ResumeSound));
}

void OnLoadingTimeOut(GameManager& manager, std::function<void(bool)> onEnd) {
  AdsManager* ads = AdsManager::instance();
  // Both are tried; either refuses while its opening is queued or it is on
  // screen, and then the opening answers the request, not this.
  const bool interstitialDropped = ads->DestroyInterstitial();
  const bool videoDropped = ads->DestroyVideo();
  if (!interstitialDropped || !videoDropped) return;
  manager.ResumeSound();
  manager.CloseAdLoading();
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(onEnd));
  auto answerFalse = [answer] {
    if (*answer) std::exchange(*answer, nullptr)(false);
  };
  // A failure popup that cannot open must not leave the requester waiting.
  if (!manager.OpenPopup(Korvi::PopupType::adLoadingFail, answerFalse)) answerFalse();
}

int GetRewardNumRandomly(Korvi::PuzzleRewardType /*rewardType*/) { return 1; }

int GetRewardHintNum() {
  static const std::vector<int> bag = [] {
    std::vector<int> b;
    b.insert(b.end(), 60, 1);
    b.insert(b.end(), 30, 2);
    b.insert(b.end(), 10, 3);
    return b;
  }();
  return bag[Korvi::MathUtil::GetRandom(0, 100)];
}

}  // namespace AdHooks

// The game manager's ad calls, kept beside the hooks they start.

void GameManager::InitAds() { AdHooks::InitAds(*this); }
void GameManager::ShowBanner() { AdsManager::instance()->ShowBanner(); }
void GameManager::HideBanner() {
  if (AdsManager::IsExistInstance()) AdsManager::instance()->HideBanner();
}
void GameManager::HandleInterstitial(Action onEnd) {
  if (adsPlayControl) {
    adsPlayControl->HandleInterstitial(std::move(onEnd));
  } else if (onEnd) {
    onEnd();  // no gate with no-ads at start-up: nothing to wait for
  }
}
int GameManager::GetRewardNumRandomly(Korvi::PuzzleRewardType rewardType) {
  return AdHooks::GetRewardNumRandomly(rewardType);
}
int GameManager::GetRewardHintNum() { return AdHooks::GetRewardHintNum(); }
