#pragma once
// BackButtonControl: the device back key (Escape). Its meaning follows the
// view announced last and the popup on top. With the screen free (input not
// blocked, no popup open) each view has its own action: the title asks to
// leave the game, the level list goes to the title, the stage list to the
// level list, the game pauses. Otherwise the back key closes the top popup:
// the clear popup answers it itself, any other closes when its CanClose
// allows. Nothing happens while input is blocked (a popup opening or closing,
// a backend call, a cover up).

#include <functional>
#include <map>

#include "platform/engine/Behaviour.h"
#include "shell/core/SceneType.h"

class BackButtonControl : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  std::map<Korvi::SceneType, Action> backBtnHandlers;
  /// The handler in force; nothing until the first Init.
  Action backBtnHandler = [] {};

  void Awake() override;
  void Update() override;
  /// The handler of `sceneType`; nothing for a type without one (none).
  void Init(Korvi::SceneType sceneType);
  /// Between a switch of view and the new view's announcement: only closing
  /// the top popup.
  void InitUntilAnnounced();

 private:
  /// The view's action with the screen free, else closing the top popup.
  Action WhenFree(Action onFree);
  static bool IsScreenFree();
  static void CloseTopPopup();
};
