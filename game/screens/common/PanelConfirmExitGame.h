#pragma once
// A confirmation that finishes the game on the backend (when a result is
// given) and then leaves it. No flow of the game opens it; it serves where a
// later flow does. The back key closes it unless a call is in flight.

#include <functional>
#include <optional>

#include "online/records/DRecords.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelConfirmExitGame : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;  // weak
  engine::Ref<engine::ui::UIButton> btnYes;    // weak
  std::optional<DReqGameResult> gameResult;
  /// Called once: true after the exit succeeded, false when declined.
  std::function<void(bool)> onConfirm;

  void Init(Korvi::PopupType type) override;
  bool CanClose() override;
  void Set(std::optional<DReqGameResult> result, std::function<void(bool)> confirm);

  void OnClick_Yes();
  void OnClick_Close();
  /// Finish, then exit; errors of either call close this popup and repeat the call.
  void ProcFinishGame();
  void ProcExitGame();

  static PanelConfirmExitGame* Create(engine::Transform* parent);

 private:
  void CloseAndConfirm(bool confirmed);
};
