#pragma once
// Sucks a particle burst into a target point (its own object, placed at the
// target): particles are born on a disc `shapeZ` in front of it along local z
// and fly at `suctionVel` towards it, wobbling sideways less and less as they
// near it. Each arrival is reported (onStep with the count, onProgress with
// the share) and the end of the burst once (onFinish).
//
// It steps in LateUpdate, after the particle system has moved its particles
// this frame. A particle whose lifetime runs out before it is seen at the
// target counts as arrived: its flight time equals its lifetime, so the
// particle system often removes it in the very step it would have arrived,
// and the burst must still end.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Korvi {

class VacuumParticles : public engine::Behaviour {
 public:
  using StepCallback = std::function<void(int arrived)>;
  using ProgressCallback = std::function<void(float share)>;
  using FinishCallback = std::function<void()>;

  bool autoPlay = true;
  float suctionVel = 5;
  float shapeZ = 10;
  float shapeRad = 1;
  /// Exponent of the wobble's fade towards the target.
  float uDEccentricity = 2;
  engine::Vector2 sinFrequency{1, 1};
  engine::Vector2 sinMultiplier{1, 1};
  engine::Ref<engine::Transform> targetPos;  // weak
  bool isInited = false;
  engine::Ref<engine::ParticleSystem> ps;  // weak
  std::vector<engine::Particle> particles;
  StepCallback onStep;
  ProgressCallback onProgress;
  FinishCallback onFinish;
  int totalParticles = 0;
  /// Arrivals of the current burst.
  int finishedParticles = 0;
  bool isFinished = false;

  bool isAutoPlay() const { return autoPlay; }
  /// Keeps the target and moves this object onto it.
  void SetTarget(engine::Transform* target);
  /// A new burst of `amount`: its arrivals count from zero and it is not finished.
  void SetBurstAmount(int amount);
  void Play(StepCallback step, ProgressCallback progress, FinishCallback finish);
  void SetCallbacks(StepCallback step, ProgressCallback progress, FinishCallback finish);
  void SetOnStepCallback(StepCallback cb) { onStep = std::move(cb); }
  void SetOnProgressCallback(ProgressCallback cb) { onProgress = std::move(cb); }
  void SetOnFinishCallback(FinishCallback cb) { onFinish = std::move(cb); }
  void Stop() { SetEnabled(false); }
  /// Stops, and clears the particle system's particles.
  void Clear();
  void Init();

  void Start() override;
  void LateUpdate() override;

 private:
  /// The disc the particles are born on and the lifetime that brings them to the target.
  void ApplyShape();

  void Arrive();
  /// Particles in flight after the last step, in buffer order (their seeds); the particle
  /// system keeps survivors in order, so one that is missing now has expired.
  std::vector<std::uint32_t> inFlight_;
};

}  // namespace Korvi
