#pragma once
// The player's card: a level from the total stars, the name and id, the
// stars, and the current season's score and rank. It makes no backend call;
// the flag, picture and level badges show what the layout gives them.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelVaskProfile : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;       // weak
  engine::Ref<engine::ui::UILabel> lblLevel;        // weak
  engine::Ref<engine::ui::UILabel> lblNick;         // weak
  engine::Ref<engine::ui::UILabel> lblUserId;       // weak
  engine::Ref<engine::ui::UISprite> sprCountry;     // weak
  engine::Ref<engine::GameObject> texProfile;       // weak
  engine::Ref<engine::GameObject> widRecordLevel;   // weak
  engine::Ref<engine::ui::UILabel> lblRecordScore;  // weak
  engine::Ref<engine::GameObject> widSeasonLevel;   // weak
  engine::Ref<engine::ui::UILabel> lblSeasonScore;  // weak
  engine::Ref<engine::ui::UILabel> lblSeasonRank;   // weak

  static PanelVaskProfile* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  /// Fills the labels from local values, then the base opening.
  void Open(Action onFinishOpening, Action onClose) override;
  void OnClick_Close();

  /// 1 below 2 stars, else one level per 100 stars from 1.
  static int LevelOf(int totalStars);
};
