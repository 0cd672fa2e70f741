#pragma once
// The daily attendance calendar the backend keeps: one cell per day of the
// cycle, today's reward waiting to be collected or the time left until the
// next day. The backend grants the day's rewards when it answers; the answer's
// new balances are held back until the player collects (or closes the
// calendar), so collecting applies them, shows the rewards in the attendance
// reward popup, then an interstitial, and closes; it sends nothing.
//
// An answer the calendar cannot show (a key missing, a day without rewards,
// more days than cells, a waiting reward without its rewards) is a request
// error: the error popup shows it and the calendar closes.

#include <optional>
#include <vector>

#include "game/screens/hud/WidgetRemainTimer.h"
#include "game/screens/title/AttendItemCol.h"
#include "online/records/DRecords.h"
#include "online/service/GameService.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelAttend : public PopupBase {
 public:
  static constexpr int kDays = 7;

  engine::Ref<engine::ui::UIButton> btnClose;     // weak
  engine::Ref<engine::GameObject> widClaim;       // weak
  engine::Ref<engine::ui::UIButton> btnClaim;     // weak
  engine::Ref<engine::ui::UILabel> lblCoinStat;   // weak
  engine::Ref<engine::ui::UILabel> lblRubyStat;   // weak
  engine::Ref<engine::GameObject> widRemain;      // weak
  engine::Ref<WidgetRemainTimer> widRemainTimer;  // weak
  std::vector<engine::Ref<AttendItemCol>> items;  // weak

  std::vector<std::vector<ChestProduct>> rewards;
  int currIdx = 0;
  /// A reward waits to be collected today.
  bool claimed = false;
  int remainTime = 0;
  std::optional<std::vector<ChestProduct>> claimedRewards;

  static PanelAttend* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  /// The balances, the fetch, then the base opening.
  void Open(Action onFinishOpening, Action onClose) override;
  bool CanClose() override { return !GameService::isBusy(); }
  /// Applies balances still held back from the answer, then the base closing.
  void Close(bool tween) override;

  void FlowStart() { FlowStart_FetchData(); }
  void FlowStart_FetchData();
  /// Reads the answer into the fields; false, leaving them as they were, for
  /// an answer the calendar cannot show.
  bool ReadReply(const GameService::Json& body);
  void FlowStart_LazyInit();
  void OnClick_Close();
  void OnClick_Claim();

 private:
  void ShowBalances();
};
