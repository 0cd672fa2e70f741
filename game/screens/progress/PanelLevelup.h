#pragma once
// The cat level-up popup, when the played cat reaches its level-up
// friendship. Setting it up raises the cat's level and takes the level-up
// friendship off, so the label already shows the new level. The popup plays
// "AniPanelLevelupAct_0" while it opens and "AniPanelLevelupAct" once open;
// the cat plays its click clip once, then idles.

#include <string>

#include "game/screens/cats/CatProfileView.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/popup/PopupBase.h"

class PanelLevelup : public PopupBase {
 public:
  std::string CAT_ANI_1 = "LAniCatClick_down2";
  std::string CAT_ANI_2 = "LAniCatIdle_downIdle";
  engine::Ref<engine::ui::UIButton> btnClose;      // weak
  engine::Ref<engine::ui::UILabel> lblLevel;       // weak
  engine::Ref<CatProfileView> catProfileView;      // weak
  engine::Ref<engine::Transform> catProfilePivot;  // weak
  engine::Ref<engine::Animation> anim;             // weak

  void Init(Korvi::PopupType type) override;
  void OnEnable() override;
  void OnFinishOpening() override;
  void Set(int catId, int amount);
  /// Opens the popup with Set(catId, amount); null while it is open already.
  static PanelLevelup* Show(int catId, int amount, Action onClose);
  void OnClick_Close();

  static PanelLevelup* Create(engine::Transform* parent);
};
