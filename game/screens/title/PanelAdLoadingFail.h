#pragma once
// The notice that an advertisement did not load in time. The ad hooks open it
// and answer the ad's caller when it has closed.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelAdLoadingFail : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;  // weak

  static PanelAdLoadingFail* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  void OnClick_Close();
};
