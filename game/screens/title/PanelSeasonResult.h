#pragma once
// The result of a finished season, fetched from the backend, with its reward
// when there is one. The backend granted the reward when it answered, so the
// claim only shows it in the reward popup of its kind. An answer without its
// "result" is a request error. The back key never closes it.

#include <optional>

#include "game/screens/shop/WidgetProduct.h"
#include "online/records/DRecords.h"
#include "online/service/GameService.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelSeasonResult : public PopupBase {
 public:
  engine::Ref<engine::ui::UILabel> lblSeason;          // weak
  engine::Ref<engine::ui::UILabel> lblSeasonDate;      // weak
  engine::Ref<engine::ui::UILabel> lblRank;            // weak
  engine::Ref<engine::GameObject> widResult;           // weak; the result without reward
  engine::Ref<engine::ui::UIButton> btnClose;          // weak
  engine::Ref<engine::GameObject> widResultAndReward;  // weak
  engine::Ref<WidgetProduct> widReward;                // weak
  engine::Ref<engine::ui::UIButton> btnClaim;          // weak
  int mode = 0;
  std::optional<DSeasonResult> result;

  static PanelSeasonResult* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  bool CanClose() override { return false; }
  /// 1 from the title flow, 0 from the chain after a cleared stage; passed to the backend.
  void Set(int seasonMode);
  /// Opens the season result in `seasonMode`; null while it is open already.
  static PanelSeasonResult* Show(int seasonMode, Action onClose);
  void FlowStart() { FlowStart_FetchData(); }
  /// Asks the backend for the result of the season `mode` names.
  virtual void FlowStart_FetchData();
  /// Reads the answer's "result"; false, leaving the last result, for an answer without one.
  bool ReadReply(const GameService::Json& body);
  void FlowStart_LazyInit();
  void OnClick_Close();
  /// Opens the reward popup of the reward's kind (coins, rubies, else the
  /// attendance reward popup), which closes this one when it closes; without
  /// a reward it only closes.
  void OnClick_Claim();

  /// The popup that shows a reward of this kind.
  static Korvi::PopupType RewardPopupOf(ProductItemType type);
};
