#pragma once
// A rewarded-video button offering a hint or coins: a pair of looks per kind
// (active while the network is reachable, unavailable otherwise), the kind
// fixed or drawn anew after every click.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UIButton.h"
#include "puzzle/tables/PuzzleRewardType.h"

class RewardAdButton : public engine::Behaviour {
 public:
  static constexpr int HINT_RATE = 30;  // percent of draws that offer a hint
  static constexpr float CHECK_SECONDS = 0.5f;
  using OnClick = std::function<void(Korvi::PuzzleRewardType)>;

  engine::Ref<engine::ui::UIButton> onButtonHint;
  engine::Ref<engine::GameObject> offButtonHint;
  engine::Ref<engine::ui::UIButton> onButtonCoin;
  engine::Ref<engine::GameObject> offButtonCoin;
  Korvi::PuzzleRewardType rewardSetType = Korvi::PuzzleRewardType::Random;
  Korvi::PuzzleRewardType rewardType = Korvi::PuzzleRewardType::Hint;

  void Init(OnClick onClick) { Init(Korvi::PuzzleRewardType::Random, std::move(onClick)); }
  void Init(Korvi::PuzzleRewardType type, OnClick onClick);
  void SetRewardType(Korvi::PuzzleRewardType type);
  Korvi::PuzzleRewardType GetRewardType() const;
  void SetState();
  void SetButtonState(bool isOn);
  void HideAll();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine DoCheckState();
  engine::Coroutine taskCheckState;
};
