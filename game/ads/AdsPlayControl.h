#pragma once
// The interstitial gate: a gated interstitial shows only after three clears
// and a minute since the last opened ad, and never with no-ads.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"

class AdsPlayControl : public engine::Behaviour {
 public:
  /// Cleared stages since the last request that passed the gate.
  int clearStageNum = 0;

  /// Starts counting clears, for the rest of the run.
  void Init();
  bool CanInterstitialPlay() const;
  /// `onFinished` runs once: at once when the gate is closed, else when the
  /// ads manager answers the interstitial, whatever the answer.
  void HandleInterstitial(std::function<void()> onFinished);

 private:
  void OnGameEvent(Korvi::GameEventType type);
  engine::Subscription clears_;
};
