#pragma once
// Plays a vibration style when something happens to its widget: a click, a
// hover or press change, a toggle or counter change, the end of a tween, or
// its own creation, start, enabling or disabling; with an optional delay
// (restarted by each trigger) and an optional series.
//
// The counting label belongs to the UI toolkit above this layer; it is
// reached through the CounterLookup hook that the toolkit installs.

#include <climits>
#include <functional>
#include <optional>

#include "framework/device/VibrationControl.h"
#include "framework/time/TaskManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Hook.h"
#include "platform/widgets/UIEventReceiver.h"

namespace engine::ui {
class UITweener;
}

namespace Korvi {

class VibrationPlayUI : public engine::Behaviour, public engine::ui::UIEventReceiver {
 public:
  enum class Trigger : int {
    None = 0,
    OnClick = 1,
    OnPointerOver = 2,
    OnPointerOut = 3,
    OnPress = 4,
    OnRelease = 5,
    OnChange = 11,
    OnCreated = 21,
    OnStarted = 22,
    OnEnabled = 23,
    OnDisabled = 24,
    OnTweenEnd = 31,
  };

  /// A counting label on an object: its tween factor (0 to 1) and its change list.
  struct Counter {
    std::function<float()> value;
    std::function<void(std::function<void()>)> addOnChange;
  };
  /// Finds the counting label of an object (installed by the UI toolkit).
  static inline engine::Hook<std::optional<Counter>(engine::GameObject*)> CounterLookup{
      "VibrationPlayUI::CounterLookup"};
  /// Whether the toolkit's current control scheme is a game controller (a desktop mouse: no).
  static inline engine::Hook<bool()> IsControllerScheme{"VibrationPlayUI::IsControllerScheme"};

  VibrationStyle target = VibrationStyle::DEFAULT;
  Trigger trigger = Trigger::OnClick;
  bool passCheckEnabled = false;
  float eventDelay = 0;
  bool repeat = false;
  float repeatDuration = 0;
  int repeatAmount = 0;
  bool checkChangedValue = false;
  bool changedValueBool = true;
  float changedValueFloat = 1;
  engine::Ref<engine::ui::UITweener> uiTween;  // weak

  bool isTouchAction() const;
  bool canPlay();
  void Play();

  void OnClick() override;
  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnSelect(bool selected) override;
  void OnChangeBool();
  void OnChangeFloat();
  void OnTweenFinished();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlayNow();
  void SeriesStep();
  void CancelDelayCall();
  engine::Routine HookUp();
  engine::ui::UITweener* FindTweener();

  bool isOver = false;
  Task delayCall;
  int repeatCount = 0;
};

}  // namespace Korvi
