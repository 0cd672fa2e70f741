#pragma once
// A rewarded-video button: its active look while the network is reachable,
// its unavailable look otherwise, checked every half second while enabled.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UIButton.h"

class AdButton : public engine::Behaviour {
 public:
  static constexpr float CHECK_SECONDS = 0.5f;

  engine::Ref<engine::GameObject> on;
  engine::Ref<engine::GameObject> off;
  engine::Ref<engine::ui::UIButton> btnAd;
  std::function<void(bool)> onCompleteAD;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClick_AD();
  void CheckState();

 private:
  engine::Routine DoCheckState();
  engine::Coroutine taskCheckState;
};
