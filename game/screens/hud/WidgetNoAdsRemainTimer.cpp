/*
 * Shows the no-ads time left, with the rounding and the one-shot end action borrowed from
 * `WidgetRemainTimer`. The first value from the binding leads through `Touch` to `SetRemainTime`,
 * which writes the text at once; `Update` then rewrites it each frame while a duration is set.
 */
#include "game/screens/hud/WidgetNoAdsRemainTimer.h"

#include "framework/time/TimeUtil.h"
#include "game/screens/hud/WidgetRemainTimer.h"
#include "online/records/GameServerRecords.h"
#include "platform/engine/Time.h"

void WidgetNoAdsRemainTimer::OnEnable() {
  // Binds once, as the binding base does; afterwards enabling only readies it.
  if (!bound_) BindSceneObjectToggle::OnEnable();
}

void WidgetNoAdsRemainTimer::OnValueChanged(bool /*value*/) {
  if (bound_) return;
  bound_ = true;
  Touch();
}

void WidgetNoAdsRemainTimer::Touch() {
  const DNoAds& noads = GameServerRecords::Shared().noads;
  if (noads.isPurchased)
    SetRemainTime(noads.remainTime, noads.updateTime, nullptr);
  else
    SetRemainTime(0, 0, nullptr);
}

void WidgetNoAdsRemainTimer::SetRemainTime(int duration, float updatedAt, std::function<void()> ended) {
  isReady = true;
  onEnded = std::move(ended);
  if (widIcon) widIcon->SetActive(false);
  if (duration != 0) {
    updated = updatedAt;
    remainTimeDuration = duration;
    if (widIcon) widIcon->SetActive(true);
  } else {
    updated = 0;
    remainTimeDuration = 0;
  }
  UpdateTime();
}

int WidgetNoAdsRemainTimer::remainTime() {
  return WidgetRemainTimer::Remaining(updated, remainTimeDuration, engine::Time::realtimeSinceStartupAsDouble());
}

void WidgetNoAdsRemainTimer::UpdateTime() {
  const std::string text = Korvi::TimeUtil::ConvertTime_Short(remainTime(), formatD, formatH, formatM, formatS);
  if (lblRemainTime) lblRemainTime->SetText(text);
  // `SetRemainTime` shows the icon for a nonzero duration before the time left is known, so a
  // period already over hides it again here.
  if (text.empty() && widIcon) widIcon->SetActive(false);
}

void WidgetNoAdsRemainTimer::Update() {
  if (!isReady || remainTimeDuration == 0) return;
  UpdateTime();
  // The duration stays set after the end, so later frames come here too; the emptied action then
  // does nothing.
  if (remainTime() == 0) WidgetRemainTimer::RunOnce(onEnded);
}
