/*
 * Connects a ParticleSimulation to the scene: while enabled, a FrameStepper entry calls Simulate
 * each frame with that frame's delta time. Play, Stop, Pause and Clear go through ForTree, which
 * applies one action to this system alone or to those found from its object down.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/anim/FrameStepper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

template <class F>
void ParticleSystem::ForTree(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.sim_.Play(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  bool clear = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
  ForTree(withChildren, [clear](ParticleSystem& ps) { ps.sim_.Stop(clear); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.sim_.Pause(); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.sim_.Clear(); });
}

// The matrix is passed in either space; EmitOne uses it only for world-space systems.
void ParticleSystem::Emit(int count) { sim_.Emit(count, transform()->localToWorldMatrix()); }

void ParticleSystem::Simulate(float seconds) {
  if (main().simulationSpace == ParticleSimulationSpace::World)
    sim_.Step(seconds, transform()->localToWorldMatrix());
  else
    sim_.Step(seconds);
}

void ParticleSystem::OnEnable() {
  // The step captures this, so OnDisable has to remove it under the same key. The time choice is
  // read each frame and may change while running.
  FrameStepper::Add(this, [this] { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); });
  // awakePlayed_ limits the automatic start to the first enabling, so a system that was stopped
  // stays stopped when enabled again.
  if (main().playOnAwake && !awakePlayed_) {
    awakePlayed_ = true;
    sim_.Play();
  }
}

void ParticleSystem::OnDisable() { FrameStepper::Remove(this); }

}  // namespace engine
