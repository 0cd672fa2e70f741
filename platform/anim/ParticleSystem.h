#pragma once
// The particle system component: a ParticleSimulation stepped once a frame
// after every Update (on scaled time unless told otherwise), emitting from
// this object's transform. A ParticleSystemRenderer on the same object draws
// its particles.

#include <vector>

#include "platform/anim/ParticleSimulation.h"
#include "platform/engine/Behaviour.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Behaviour {
 public:
  ParticleMainModule& main() { return sim_.main; }
  ParticleEmissionModule& emission() { return sim_.emission; }
  ParticleShapeModule& shape() { return sim_.shape; }
  ParticleSizeOverLifetimeModule& sizeOverLifetime() { return sim_.sizeOverLifetime; }
  ParticleColorOverLifetimeModule& colorOverLifetime() { return sim_.colorOverLifetime; }
  /// Step on unscaled time (effects over a paused game).
  bool useUnscaledTime = false;

  /// Starts emitting (and, with children, every particle system below).
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);

  bool isPlaying() const { return sim_.isPlaying(); }
  bool isEmitting() const { return sim_.isEmitting(); }
  bool isStopped() const { return sim_.isStopped(); }
  bool isPaused() const { return sim_.isPaused(); }
  float time() const { return sim_.time(); }
  int particleCount() const { return sim_.particleCount(); }

  int GetParticles(std::vector<Particle>& out) const { return sim_.GetParticles(out); }
  int GetParticles(Particle* out, int size) const { return sim_.GetParticles(out, size); }
  void SetParticles(const Particle* in, int count) { sim_.SetParticles(in, count); }
  void SetParticles(const std::vector<Particle>& in) { sim_.SetParticles(in); }

  ParticleSimulation& simulation() { return sim_; }
  const ParticleSimulation& simulation() const { return sim_; }

  /// Moves the system on by `seconds` now (the frame does this by itself).
  void Simulate(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForTree(bool withChildren, F f);

  ParticleSimulation sim_;
  bool awakePlayed_ = false;
};

}  // namespace engine
