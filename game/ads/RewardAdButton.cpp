/*
 * Keeps one of four looks visible, chosen by the kind on offer and by whether a video is
 * available. rewardSetType is the owner's setting and may be Random, while rewardType holds the
 * kind resolved from it, which the looks and the click use.
 */
#include "game/ads/RewardAdButton.h"

#include "foundation/math/MathUtil.h"
#include "services/ads/AdsManager.h"

using Korvi::PuzzleRewardType;

namespace {
// With visible false both looks go off, whatever isOn says.
void Show(engine::ui::UIButton* on, engine::GameObject* off, bool visible, bool isOn) {
  if (on) on->gameObject()->SetActive(visible && isOn);
  if (off) off->SetActive(visible && !isOn);
}
}  // namespace

PuzzleRewardType RewardAdButton::GetRewardType() const {
  if (rewardSetType != PuzzleRewardType::Random) return rewardSetType;
  // The draw is 0 to 99, so 29 still gives a hint and 30 gives coins.
  return Korvi::MathUtil::GetRandom(0, 100) < HINT_RATE ? PuzzleRewardType::Hint : PuzzleRewardType::Coin;
}

void RewardAdButton::SetButtonState(bool isOn) {
  // A kind other than Hint gets the coin looks.
  const bool hint = rewardType == PuzzleRewardType::Hint;
  Show(onButtonHint.get(), offButtonHint.get(), hint, isOn);
  Show(onButtonCoin.get(), offButtonCoin.get(), !hint, isOn);
}

void RewardAdButton::SetState() {
  const AdsManager* ads = AdsManager::instance();
  SetButtonState(ads != nullptr && ads->IsRewardVideoAvailable());
}

void RewardAdButton::Init(PuzzleRewardType type, OnClick onClick) {
  rewardSetType = type;
  rewardType = GetRewardType();
  SetState();
  engine::Ref<RewardAdButton> self = this;
  for (engine::ui::UIButton* button : {onButtonHint.get(), onButtonCoin.get()}) {
    if (button == nullptr) continue;
    engine::ui::EventDelegate::Set(button->onClick, [self, onClick] {
      if (!self) return;
      if (onClick) onClick(self->rewardType);
      // Drawn after the handler has received the old kind, and only if the handler left the button
      // alive; a fixed kind stays the same.
      if (self) self->rewardType = self->GetRewardType();
    });
  }
  SetButtonState(true);
}

void RewardAdButton::SetRewardType(PuzzleRewardType type) {
  rewardSetType = type;
  rewardType = GetRewardType();
  SetState();
}

void RewardAdButton::HideAll() {
  Show(onButtonHint.get(), offButtonHint.get(), false, false);
  Show(onButtonCoin.get(), offButtonCoin.get(), false, false);
}

void RewardAdButton::OnEnable() { taskCheckState = StartCoroutine(DoCheckState()); }

void RewardAdButton::OnDisable() { StopCoroutine(taskCheckState); }

engine::Routine RewardAdButton::DoCheckState() {
  for (;;) {
    SetState();
    co_await engine::WaitForSeconds{CHECK_SECONDS};
  }
}
