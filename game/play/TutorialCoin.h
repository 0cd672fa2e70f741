#pragma once
// The coin tutorial of the third stage of the first level: once the hidden
// coins of that stage are placed (none there by chance), it asks for one coin
// on cell COIN_INDEX and points at it. Once per install.
//
// It works only once initialised: the game controller's set-up must call Init
// as it does for the hint tutorial, or the stage has no coin at all.

#include "game/play/TutorialBase.h"

class TutorialCoin : public TutorialBase {
 public:
  /// Row 5, column 1 (index = column + row x 6).
  static constexpr int COIN_INDEX = 31;

  /// UserStorage::CoinTutorial = true.
  void CheckTutorialPlaying() override;
  /// Over the first active object tagged "Coin", on the widget layer; stays put without one.
  void SetPosition() override;
  /// FinishPuttingCoinStep on the coin tutorial stage, not yet shown: RequestPutCoin, then Show.
  void OnGameEvent_NoParam(Korvi::GameEventType type) override;

  static bool IsCoinTutorialStage();
};
