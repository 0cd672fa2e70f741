#pragma once
// The question asked during a games-service sign-in when that account already
// belongs to another player account: switch to it (Ok) or keep the current
// one (Close). It answers exactly once; the back key cannot close it.

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelWarnAccountExist : public PopupBase {
 public:
  engine::Ref<engine::GameObject> labelDescIOS;  // weak
  engine::Ref<engine::GameObject> labelDescAOS;  // weak
  engine::Ref<engine::ui::UIButton> btnClose;    // weak
  engine::Ref<engine::ui::UIButton> btnOk;       // weak
  /// True: the player accepts to switch to the existing account.
  std::function<void(bool)> onChanged;

  static PanelWarnAccountExist* Create(engine::Transform* parent);
  /// The sign-in's question as the lobby installs it: opens this popup with
  /// `answer` as its answer; when the popup cannot open, answers false at once.
  static void Prompt(std::function<void(bool)> answer);

  void Init(Korvi::PopupType type) override;
  bool CanClose() override { return false; }
  void Set(std::function<void(bool)> onChangedAction) { onChanged = std::move(onChangedAction); }

  void OnClick_Ok() { Answer(true); }
  void OnClick_Close() { Answer(false); }

 private:
  void Answer(bool change);
};
