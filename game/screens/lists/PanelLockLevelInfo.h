#pragma once
// The locked-level popup: what unlocks the level (stars, shown as paws, or
// coins), how far the player is, and for coin levels the buy button of the
// level product (42000 + level id). A purchase shows the level-unlock notice,
// which can take the player to the level's stages. The condition follows coin
// changes while the popup is open.

#include "foundation/data/Value.h"
#include "game/screens/shop/WidgetServerProductBuy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UITexture.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/core/GameEventType.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelLockLevelInfo : public PopupBase {
 public:
  /// The bar's colour once the condition is met: the green of 128 out of 255.
  static constexpr engine::Color GAUGE_COLOR_FULL{0, 0.5019608f, 0, 1};
  static constexpr int PID_LEVEL_BASE = 42000;

  engine::Ref<engine::ui::UIButton> btnClose;                                      // weak
  engine::Ref<engine::GameObject> widPaw, widCoin;                                 // weak
  engine::Ref<WidgetServerProductBuy> btnPurchase;                                 // weak
  engine::Ref<engine::ui::UILabel> lblLevelName, lblCondition, lblConditionState;  // weak
  engine::Ref<engine::ui::UIProgressBar> conditionBar;                             // weak
  engine::Ref<engine::ui::UITexture> texLevel;                                     // weak
  int levelID = -1;
  engine::Color gaugeColorOrigin = engine::Color::white();

  /// The client-built product of a level: 42000 + id, one, for `price` coins.
  static DProduct LevelProduct(int levelId, int price);
  /// The bar's value: current / needed; a level that needs nothing is met.
  static float ConditionValue(int current, int needed);

  void Init(Korvi::PopupType type) override;
  void Set(int id);
  /// Opens the popup of level `id`; null while it is open already.
  static PanelLockLevelInfo* Show(int id, Action onClose);
  void UpdateState(const TableLevelPack::Data& level);
  void OnClick_Close();
  void OnEnable() override;
  void OnGameEvent_NoParam(Korvi::GameEventType type);

  static PanelLockLevelInfo* Create(engine::Transform* parent);

 private:
  void PB_OnComplete(const DProduct& product, bool success);
  /// The unlock notice answered: close, and with `move` go to the level's stages.
  void OnAnswer(bool move);
};
