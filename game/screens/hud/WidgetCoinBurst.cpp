/*
 * Counts a coin label up alongside a particle burst and reports the end once. Init sets the
 * starting balance and the amount, so it comes before Play, which hands the burst its callbacks.
 * OnProgress moves the label; OnFinishBurst sets the final total and leads to Finished, directly
 * or after burstEndDelay. Several paths can reach Finished, and isPlaying lets only the first one
 * through.
 */
#include "game/screens/hud/WidgetCoinBurst.h"

#include <cmath>

#include "framework/time/TaskUtil.h"
#include "platform/widgets/EventDelegate.h"

void WidgetCoinBurst::Init(int before, int amountValue) {
  coinBefore = before;
  amount = amountValue;
  SetCoinTotal(coinBefore);
  // Without a coin icon the burst keeps the target it had; calling ResetVacuumTarget directly
  // would fall back to this object.
  if (animCoin) ResetVacuumTarget();
  isPlaying = false;
}

void WidgetCoinBurst::ResetVacuumTarget(engine::Transform* target) {
  if (target == nullptr) target = animCoin ? animCoin->transform() : transform();
  if (coinBurst) coinBurst->SetVacuumTarget(target);
}

void WidgetCoinBurst::SetCoinTotal(int value) {
  if (lblCoin) lblCoin->SetText(formatter(value));
}

void WidgetCoinBurst::ResetRenderQueueModifierTarget(engine::ui::UIWidget* target) {
  if (target == nullptr) target = rqTarget.get();
  if (target == nullptr) return;
  for (auto& modifier : rqModifiers)
    if (modifier) modifier->SetTarget(target);
}

void WidgetCoinBurst::Play(std::function<void()> finished) {
  onFinished = std::move(finished);
  isPlaying = true;
  // With no burst the label goes straight to the total and the callback still runs.
  if (!coinBurst) return OnFinishBurst();
  Korvi::VacuumParticles::StepCallback step;
  Korvi::VacuumParticles::ProgressCallback progress;
  // In Step mode the callback does nothing, so the label stays at coinBefore until the burst
  // finishes.
  if (updateMode == UpdateMode::Step)
    step = [](int) {};
  else
    progress = engine::ui::WeakCall(this, &WidgetCoinBurst::OnProgress);
  coinBurst->Init(amount, true, step, progress, engine::ui::WeakCall(this, &WidgetCoinBurst::OnFinishBurst));
}

// Counting from 100 with an amount of 5, a progress of 0.5 gives 2.5, which rounds to 2, so the
// label reads 102.
void WidgetCoinBurst::OnProgress(float progress) {
  if (!isPlaying) return;
  // Each report cancels the previous timer. Between half way and the end a new one starts, so 0.5
  // seconds of silence there calls Finished; at 0.5 or below, or at 1, none is left running.
  forceKillTween.Stop();
  if (progress > 0.5f && progress < 1.0f) {
    forceKillTween =
        Korvi::TaskUtil::DelayCall(FORCE_FINISH_SECONDS, engine::ui::WeakCall(this, &WidgetCoinBurst::Finished));
  }
  if (animCoin) animCoin->Play();
  // The default rounding mode rounds an exact half to the even neighbour.
  SetCoinTotal(coinBefore + static_cast<int>(std::nearbyint(static_cast<double>(amount) * progress)));
}

void WidgetCoinBurst::OnFinishBurst() {
  forceKillTween.Stop();
  SetCoinTotal(coinBefore + amount);
  if (burstEndDelay > 0) {
    // A repeated finish report keeps the delay already running instead of starting it over.
    if (delayCall && delayCall.Running()) return;
    delayCall = Korvi::TaskUtil::DelayCall(burstEndDelay, engine::ui::WeakCall(this, &WidgetCoinBurst::Finished));
    return;
  }
  Finished();
}

void WidgetCoinBurst::Finished() {
  if (!isPlaying) return;
  if (coinBurst) coinBurst->Stop();
  forceKillTween.Stop();
  delayCall.Stop();
  delayCall = Korvi::Task();
  isPlaying = false;
  // The callback is moved out and the state cleared before it runs, so it can call Play again
  // without losing the new callback.
  std::function<void()> finished = std::move(onFinished);
  onFinished = nullptr;
  if (finished) finished();
}

// Ends the count without running the callback. With forceEnd the label jumps to the full total,
// otherwise it keeps the last value shown.
void WidgetCoinBurst::Stop(bool forceEnd) {
  onFinished = nullptr;
  if (forceEnd) SetCoinTotal(coinBefore + amount);
  delayCall.Stop();
  delayCall = Korvi::Task();
  forceKillTween.Stop();
  isPlaying = false;
}
