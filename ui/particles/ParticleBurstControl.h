#pragma once
// Fires one burst of particles sized by the amount being rewarded, and hands
// the burst to its VacuumParticles (when it has one) to fly to the target.
// ParticleSoundEmittor plays a sound when a particle system gains or loses
// particles.

#include <functional>
#include <string>

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "ui/particles/VacuumParticles.h"

namespace Korvi {

class ParticleBurstControl : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ps;  // weak
  engine::Ref<VacuumParticles> vp;         // weak, optional
  int burstAmountMin = 5;
  float burstAmountScale = 0.1f;
  int burstAmountAdd = 5;
  /// -1 until set.
  int burstAmount = -1;
  int amount() const { return burstAmount; }

  /// The burst size for `amount`: up to burstAmountMin the amount itself, above it
  /// burstAmountAdd + amount x burstAmountScale rounded half to even (25 -> 7, 35 -> 9).
  int BurstSize(int amount) const;
  void Init(int amount, bool play, VacuumParticles::StepCallback onStep = nullptr,
            VacuumParticles::ProgressCallback onProgress = nullptr, VacuumParticles::FinishCallback onFinish = nullptr);
  /// One burst of `amount` particles (burstAmountMin for 0 or less), counted against the
  /// system's particle limit so that it can finish.
  void Play(int amount, VacuumParticles::StepCallback onStep = nullptr,
            VacuumParticles::ProgressCallback onProgress = nullptr, VacuumParticles::FinishCallback onFinish = nullptr);
  void SetVacuumTarget(engine::Transform* target);
  void SetCallbacks(VacuumParticles::StepCallback onStep, VacuumParticles::ProgressCallback onProgress,
                    VacuumParticles::FinishCallback onFinish);
  void SetOnStepCallback(VacuumParticles::StepCallback cb);
  void SetOnProgressCallback(VacuumParticles::ProgressCallback cb);
  void SetOnFinishCallback(VacuumParticles::FinishCallback cb);
  void Stop();
};

class ParticleSoundEmittor : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ps;  // weak
  std::string birthSound;
  std::string deathSound;
  /// The particle count of the previous frame, and of this one.
  int numberOfParticles = 0;
  int count = 0;

  /// Plays a sound of the sound kit by name (tests replace it).
  static inline std::function<void(const std::string&)> playSound;

  void Start() override;
  void Update() override;
};

}  // namespace Korvi
