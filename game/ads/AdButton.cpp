/*
 * Drives a rewarded-video button: a coroutine polls the ads manager while the button is enabled
 * and swaps the two looks, and a click passes the video's result to onCompleteAD.
 */
#include "game/ads/AdButton.h"

#include "platform/widgets/EventDelegate.h"
#include "services/ads/AdsManager.h"

namespace {
bool Available() {
  // Without an ads manager the unavailable look shows.
  const AdsManager* ads = AdsManager::instance();
  return ads != nullptr && ads->IsRewardVideoAvailable();
}
}  // namespace

void AdButton::Start() {
  if (btnAd) engine::ui::EventDelegate::Set(btnAd->onClick, engine::ui::WeakCall(this, &AdButton::OnClick_AD));
}

void AdButton::OnEnable() { taskCheckState = StartCoroutine(DoCheckState()); }

void AdButton::OnDisable() { StopCoroutine(taskCheckState); }

void AdButton::CheckState() {
  // Asked once, so the two looks cannot both be on.
  const bool available = Available();
  if (on) on->SetActive(available);
  if (off) off->SetActive(!available);
}

engine::Routine AdButton::DoCheckState() {
  for (;;) {
    CheckState();
    co_await engine::WaitForSeconds{CHECK_SECONDS};
  }
}

void AdButton::OnClick_AD() {
  AdsManager* ads = AdsManager::instance();
  if (ads == nullptr) return;
  // The answer may come after this button is gone (a closed popup).
  engine::Ref<AdButton> self = this;
  // The owner may set onCompleteAD even after the click, as it is read only when the answer comes.
  ads->ShowRewardVideo([self](bool result) {
    if (self && self->onCompleteAD) self->onCompleteAD(result);
  });
}
