#pragma once
// The coin balance of the HUD, kept up to date while shown.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "shell/core/GameEventType.h"

class CurCoinView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UILabel> lblCoin;  // weak: the first label among the children, inactive ones included

  void Awake() override;
  void OnEnable() override;
  /// Shows the coin balance with thousands separators.
  void SetCoin();
  void OnGameEvent_NoParam(Korvi::GameEventType type);
};
