/*
 * Imitates an ad back end with a flag and delayed calls. Init opens the gate by setting _isInited;
 * ShowBanner then raises bannerVisible at once or leaves that to LazyShowBanner, while both
 * full-screen requests go through AnswerLater. HideBanner and the destructor stop the waiting
 * routine, which uses this object on every frame.
 */
#include "services/ads/AdServiceEditor.h"

#include <utility>

#include "framework/time/TaskUtil.h"
#include "framework/time/TimeUtil.h"

namespace Korvi {

AdServiceEditor::~AdServiceEditor() { StopLazyShowBanner(); }

void AdServiceEditor::Init(const AdOptions& options, bool isPurchasedNoAds, bool, bool,
                           AdResultCallback onInitialized) {
  this->options = options;
  this->isPurchasedNoAds = isPurchasedNoAds;
  if (onInitialized) _onInitialized.AddListener(Callback<bool>::Anonymous(std::move(onInitialized)));
  // Set before the dispatch, so that a listener can already request an ad from inside its
  // callback.
  _isInited = true;
  _onInitialized.Dispatch(true);
  _onInitialized.RemoveAll();
}

// With the clock at 1000 and a duration of 30, BannerTimeHasCome turns true at 1030.
void AdServiceEditor::SetFirstBannerDelay(int duration) { bannerAvailableTime = TimeUtil::GetTimeStamp() + duration; }

bool AdServiceEditor::BannerTimeHasCome() const {
  return bannerAvailableTime <= 0 || TimeUtil::GetTimeStamp() >= bannerAvailableTime;
}

void AdServiceEditor::ShowBanner(bool forceReload) {
  if (!_isInited || isPurchasedNoAds) return;
  if (forceReload) bannerVisible = false;
  if (BannerTimeHasCome()) {
    StopLazyShowBanner();
    bannerVisible = true;
  } else if (!taskLazyShowBanner) {
    taskLazyShowBanner = Task(LazyShowBanner());
  }
}

engine::Routine AdServiceEditor::LazyShowBanner() {
  for (;;) {
    co_await engine::NextFrame{};
    if (BannerTimeHasCome()) {
      ShowBanner(true);
      co_return;
    }
  }
}

void AdServiceEditor::StopLazyShowBanner() {
  if (taskLazyShowBanner) taskLazyShowBanner.Stop();
  taskLazyShowBanner = Task();
}

void AdServiceEditor::HideBanner(bool) {
  StopLazyShowBanner();
  bannerVisible = false;
}

void AdServiceEditor::AnswerLater(AdResultCallback onComplete) {
  if (!_isInited) {
    if (onComplete) onComplete(false);
    return;
  }
  // The lambda holds the callback and not this, so the delayed answer does not depend on the back
  // end still existing.
  TaskUtil::DelayCall(
      kShowDelay,
      [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(true);
      },
      true);
}

void AdServiceEditor::ShowInterstitial(AdResultCallback onComplete, int) { AnswerLater(std::move(onComplete)); }

void AdServiceEditor::ShowRewardVideo(AdResultCallback onComplete, int) { AnswerLater(std::move(onComplete)); }

}  // namespace Korvi
