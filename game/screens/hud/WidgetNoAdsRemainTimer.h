#pragma once
// The no-ads countdown: the largest whole unit left ("1D", "59S", or the
// localised forms of its keys), its icon hidden when nothing is left. It
// reads the backend's no-ads record when first bound and whenever `Touch` is
// called (the title view touches it after every popup closes); later changes
// of the bound flag do not reach it.

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "ui/binding/BindFlags.h"

class WidgetNoAdsRemainTimer : public Korvi::BindSceneObjectToggle {
 public:
  engine::Ref<engine::GameObject> widIcon;         // weak
  engine::Ref<engine::ui::UILabel> lblRemainTime;  // weak
  /// Optional localisation keys of the day, hour, minute and second forms.
  std::string formatD, formatH, formatM, formatS;
  bool isReady = false;
  float updated = 0;
  int remainTimeDuration = 0;
  std::function<void()> onEnded;

  void Touch();
  void SetRemainTime(int duration, float updatedAt, std::function<void()> ended);
  void UpdateTime();
  int remainTime();

  void OnEnable() override;
  void Update() override;

 protected:
  void OnValueChanged(bool value) override;

 private:
  bool bound_ = false;
};
