#pragma once
// The reward button that slides into the game view during play: after a
// stage starts (the very first stage of the first level excepted) one of its
// items shows after a random delay, until the stage is cleared, the next
// puzzle is made or the reward is granted.

#include <vector>

#include "game/ads/RewardAdButton.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITweener.h"
#include "puzzle/tables/PuzzleRewardType.h"
#include "shell/core/GameEventType.h"

class InGameRewardAdButton : public engine::Behaviour {
 public:
  struct Item {
    engine::Ref<RewardAdButton> btn;
    std::vector<engine::Ref<engine::GameObject>> characters;
    std::vector<engine::Color> colors;
    std::vector<engine::Ref<engine::ui::UISprite>> fills;
    engine::Ref<engine::ui::TweenPosition> tweenPos;
    std::vector<engine::Ref<engine::ui::UITweener>> tweenFills;

    void Init(RewardAdButton::OnClick onClick);
    void Show();
    void Hide();
  };

  static constexpr int COUNT_FOR_SHOWING = 1;
  static constexpr int SHOW_TIMING_MAX = 10;  // seconds
  int SHOW_TIMING_MIN = 0;                    // seconds; the template's
  std::vector<Item> items;
  int stagePlayCount = 0;

  /// The game view's button: a hint and a coin item at the right edge, their
  /// clicks wired to OnClick_AD, all hidden.
  static InGameRewardAdButton* Create(engine::Transform* parent);

  void Init();
  void HideAll();
  void StartShow();
  void StopShow();
  void OnClick_AD(Korvi::PuzzleRewardType type);
  /// An item is on screen.
  bool Showing() const;

  void OnEnable() override;
  void OnGameEvent(Korvi::GameEventType type);

 private:
  engine::Routine DoShow(int seconds);
  engine::Coroutine taskShow;
};

/// "Hint" or "Coin" (and the other kinds' names) for the analytics texts.
const char* PuzzleRewardTypeName(Korvi::PuzzleRewardType type);
