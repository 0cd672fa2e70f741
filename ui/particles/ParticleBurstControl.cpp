/*
 * Sizes a burst with BurstSize, loads it into the particle system as a single burst at time 0,
 * then gives the count and the callbacks to the vacuum, which does the tracking and reporting.
 * Init scales the amount it is given, while Play takes its count as it is. The callback setters
 * merely forward, so without a vacuum the callbacks are dropped and nothing reports progress. The
 * sound emitter works apart from this and compares particle counts from one frame to the next.
 */
#include "ui/particles/ParticleBurstControl.h"

#include <algorithm>

#include "foundation/runtime/Checked.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/GameObject.h"

namespace Korvi {

using namespace engine;

int ParticleBurstControl::BurstSize(int value) const {
  // With the defaults 5 stays 5 and 6 becomes 5 + round(0.6) = 6, so the size does not drop where
  // the scaling takes over. A minimum below 1 turns this shortcut off and every value is scaled.
  if (burstAmountMin >= 1 && value <= burstAmountMin) return value;
  // In single precision, as the scale is: 25 x 0.1 is then exactly 2.5 and goes to 2.
  float scaled = static_cast<float>(value) * burstAmountScale;
  return burstAmountAdd + static_cast<int>(RoundHalfEven(scaled));
}

void ParticleBurstControl::Init(int value, bool play, VacuumParticles::StepCallback onStep,
                                VacuumParticles::ProgressCallback onProgress,
                                VacuumParticles::FinishCallback onFinish) {
  burstAmount = BurstSize(value);
  if (play) Play(burstAmount, std::move(onStep), std::move(onProgress), std::move(onFinish));
}

void ParticleBurstControl::Play(int value, VacuumParticles::StepCallback onStep,
                                VacuumParticles::ProgressCallback onProgress,
                                VacuumParticles::FinishCallback onFinish) {
  if (value <= 0) value = burstAmountMin;
  gameObject()->SetActive(true);
  if (ps) {
    ps->emission().enabled = true;
    // No continuous emission: the burst alone decides how many particles there are to count.
    ps->emission().rateOverTime = 0;
    ps->emission().SetBursts({ParticleBurst{0, value}});
    ps->Play();
  }
  if (!vp) return;
  // The system holds at most maxParticles: with a limit of 20 and a burst of 50, a total of 50
  // would not be reached and onFinish would not run.
  vp->SetBurstAmount(ps ? std::min(value, ps->main().maxParticles) : value);
  // An auto-playing vacuum only needs the callbacks while it runs; one cleared after an earlier
  // burst is played again, or the new burst would never be followed.
  if (vp->isAutoPlay() && vp->enabled())
    vp->SetCallbacks(std::move(onStep), std::move(onProgress), std::move(onFinish));
  else
    vp->Play(std::move(onStep), std::move(onProgress), std::move(onFinish));
}

void ParticleBurstControl::SetVacuumTarget(Transform* target) {
  if (vp) vp->SetTarget(target);
}

void ParticleBurstControl::SetCallbacks(VacuumParticles::StepCallback onStep,
                                        VacuumParticles::ProgressCallback onProgress,
                                        VacuumParticles::FinishCallback onFinish) {
  if (vp) vp->SetCallbacks(std::move(onStep), std::move(onProgress), std::move(onFinish));
}
void ParticleBurstControl::SetOnStepCallback(VacuumParticles::StepCallback cb) {
  if (vp) vp->SetOnStepCallback(std::move(cb));
}
void ParticleBurstControl::SetOnProgressCallback(VacuumParticles::ProgressCallback cb) {
  if (vp) vp->SetOnProgressCallback(std::move(cb));
}
void ParticleBurstControl::SetOnFinishCallback(VacuumParticles::FinishCallback cb) {
  if (vp) vp->SetOnFinishCallback(std::move(cb));
}

void ParticleBurstControl::Stop() {
  if (ps) ps->Stop();
  if (vp) vp->Clear();
  if (ps) ps->Clear();
}

void ParticleSoundEmittor::Start() {
  if (!ps) ps = GetComponent<ParticleSystem>();
}

void ParticleSoundEmittor::Update() {
  if (!ps) return;
  count = ps->particleCount();
  auto play = [](const std::string& name) {
    if (name.empty()) return;
    if (playSound)
      playSound(name);
    else
      SoundKit::Shared().Play(name);
  };
  // The net change decides: one sound at most per frame however many particles changed, and none
  // when births and deaths balance.
  if (count < numberOfParticles) play(deathSound);
  if (count > numberOfParticles) play(birthSound);
  numberOfParticles = count;
}

}  // namespace Korvi
