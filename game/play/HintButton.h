#pragma once
// HintButton: the game view's hint button. From Normal a tap opens the hint
// popup, and only a hint spent there starts the hint mode (Using); a tap in
// Using pauses it (Pause), a tap in Pause resumes it, both without cost. The
// next stage built puts it back to Normal. It pulses once the move count has
// passed the puzzle's minimum, until the clear or the next stage.

#include <array>
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"

namespace engine {
class Transform;
namespace ui {
class UIButton;
class UILabel;
class UITweener;
}  // namespace ui
}  // namespace engine

class HintButton : public engine::Behaviour {
 public:
  enum class State { Normal = 0, Using = 1, Pause = 2 };
  using Action = std::function<void()>;

  /// By State; only the current one is shown.
  std::array<engine::Ref<engine::ui::UIButton>, 3> states;  // weak
  engine::Ref<engine::ui::UILabel> lblHintNum;              // weak
  engine::Ref<engine::ui::UITweener> tweener;               // weak: the pulse
  /// The controller's hint-mode start and pause; nothing until Init.
  Action onUse = [] {};
  Action onPause = [] {};

  /// The button with its three states, its count and its pulse under `parent` (the HUD's layout).
  static HintButton* Create(engine::Transform* parent);

  /// Gives each state button its click handler.
  void Awake() override;
  /// Keeps both actions, gives the state buttons their handlers if they came
  /// after Awake, and listens on the event bus for the rest of the run.
  void Init(Action use, Action pause);
  /// A new stage: Normal, the count shown, no pulse.
  void Set();
  void SetState(State state);
  State state() const { return state_; }
  /// The player's hint count in decimal.
  void UpdateHintCount();
  /// Using, then onUse.
  void UseHint();
  /// Pause, then onPause.
  void SetPause();
  /// Restarts the pulse unless it runs.
  void PlayAni();
  /// Stops the pulse at its rest scale.
  void StopAni();
  void OnGameEvent(Korvi::GameEventType type);

  void OnClick_Normal();
  void OnClick_Using();
  void OnClick_Pause();

 private:
  void BindClicks();
  State state_ = State::Normal;
  engine::Subscription gameEvents_;
};
