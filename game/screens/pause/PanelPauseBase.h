#pragma once
// The pause popup of the game view: switches for music, sound effects and
// vibration, resume, leave the stage, or ask for a replay.
//
// The switches show the stored settings on every opening, whatever was
// pressed in an earlier one. Leaving calls the backend's exit first; the
// popup stays open until an exit succeeds (a network or server error is
// shown and the exit repeated when the player closes the error popup), then
// an interstitial is asked for, and its answer closes the popup and runs
// onClickExit. The buttons do not test the busy flag: the input block covers
// the exit call.

#include <functional>

#include "game/screens/common/CustomToggle.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelPauseBase : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnExit;     // weak
  engine::Ref<engine::ui::UIButton> btnReplay;   // weak
  engine::Ref<engine::ui::UIButton> btnResume;   // weak
  engine::Ref<engine::ui::UIButton> btnResume2;  // weak
  engine::Ref<CustomToggle> toggleBgm;           // weak
  engine::Ref<CustomToggle> toggleSfx;           // weak
  engine::Ref<CustomToggle> toggleTaptic;        // weak
  Action onClickExit;
  /// Stored for the opener; the popup never calls it (the restart comes from
  /// the game controller's answer to TryRetry).
  std::function<void(Korvi::PopupType)> onClickReplay;

  void Set(Action exit, std::function<void(Korvi::PopupType)> replay);
  /// Opens the pause popup with Set(exit, replay); null while it is open already.
  static PanelPauseBase* Show(Action exit, std::function<void(Korvi::PopupType)> replay);

  void Init(Korvi::PopupType type) override;
  void Open(Action onFinishOpening, Action onClose) override;

  void OnClick_Bgm(bool on);
  void OnClick_Sfx(bool on);
  void OnClick_Taptic(bool on);
  void OnClick_Exit();
  /// Opens the retry confirmation over this popup, which closes once the retry went through.
  void OnClick_Replay();
  void OnClick_Resume();
  void ProcGameExit();

 private:
  void CloseSelf();
  /// Asks for an interstitial without the placement gate; its answer closes this popup, then runs `then`.
  void CloseAfterInterstitial(Action then);
};
