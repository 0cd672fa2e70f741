#pragma once
// The hint tutorial: the overlay of the second stage of the first level,
// pointing at the hint button. The game controller initialises it and shows
// it while UserStorage::HintTutorial is false.

#include "game/play/TutorialBase.h"

class TutorialHint : public TutorialBase {
 public:
  /// UserStorage::HintTutorial = true.
  void CheckTutorialPlaying() override;
};
