#pragma once
// The current season's ranking from the backend: the player's own row pinned
// on top, and a recycling list of the top 100 or of the ranks around the
// player, with a tab to the other list for a player ranked below 100. An
// answer without the player's own row ("me") is a request error.

#include <vector>

#include "game/screens/title/RankList.h"
#include "online/service/GameService.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelRank : public PopupBase {
 public:
  static constexpr int kTopRanks = 100;

  engine::Ref<engine::ui::UIButton> btnClose;   // weak
  engine::Ref<RankList> scrollView;             // weak
  engine::Ref<RankItem> widMe;                  // weak
  engine::Ref<engine::GameObject> widTabs;      // weak
  engine::Ref<engine::ui::UIButton> btnAround;  // weak
  engine::Ref<engine::ui::UIButton> btnTop100;  // weak
  int total = 0;
  std::vector<DRank> rankTop100;
  std::vector<DRank> rankAround;
  DRank me{RecordJson::object()};

  static PanelRank* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  /// The fetch, then the base opening.
  void Open(Action onFinishOpening, Action onClose) override;
  bool CanClose() override { return !GameService::isBusy(); }

  void FlowStart() { FlowStart_FetchData(); }
  void FlowStart_FetchData();
  /// Reads the answer; false, leaving the fields as they were, for one it cannot show.
  bool ReadReply(const GameService::Json& body);
  void FlowStart_LazyInit();
  void OnClick_Close();
  void OnClick_Around();
  void OnClick_Top100();
};
