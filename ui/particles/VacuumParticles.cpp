/*
 * Each LateUpdate reads the live particles, reports those that vanished since the last step,
 * steers the rest and writes them back. Seeds kept between steps tell a vanished particle from a
 * newborn one, and both ways of arriving, expiry and reaching the target plane, go through Arrive.
 * A new burst needs SetBurstAmount first, which resets the counts, and then Play, which enables
 * the stepping; Play by itself leaves the counts as they were. Clear ends a burst without calling
 * onFinish.
 */
#include "ui/particles/VacuumParticles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Korvi {

using namespace engine;

void VacuumParticles::SetTarget(Transform* target) {
  targetPos = target;
  if (target) transform()->SetPosition(target->position());
}

void VacuumParticles::SetBurstAmount(int amount) {
  totalParticles = amount;
  particles.assign(static_cast<size_t>(std::max(0, amount)), Particle{});
  finishedParticles = 0;
  // A burst that follows a finished one must be followed again.
  isFinished = false;
  // Seeds left from the previous burst would be missing from a later read and count as arrivals of
  // this one.
  inFlight_.clear();
}

void VacuumParticles::Init() {
  if (isInited) return;
  if (targetPos) transform()->SetPosition(targetPos->position());
  ps = GetComponent<ParticleSystem>();
  // Local space puts the target at the origin, which the z test and the steering in LateUpdate
  // rely on.
  if (ps) ps->main().simulationSpace = ParticleSimulationSpace::Local;
  isInited = true;
}

void VacuumParticles::SetCallbacks(StepCallback step, ProgressCallback progress, FinishCallback finish) {
  onStep = std::move(step);
  onProgress = std::move(progress);
  onFinish = std::move(finish);
}

void VacuumParticles::Play(StepCallback step, ProgressCallback progress, FinishCallback finish) {
  Init();
  // The system emits right after the frame's updates, before this LateUpdate: a burst started
  // now must already be born on the disc, not on the shape's default in the centre.
  ApplyShape();
  SetCallbacks(std::move(step), std::move(progress), std::move(finish));
  isFinished = false;
  SetEnabled(true);
}

void VacuumParticles::Clear() {
  SetEnabled(false);
  inFlight_.clear();
  if (ps) {
    ps->Stop();
    ps->Clear();
  }
}

void VacuumParticles::Start() {
  Init();
  if (autoPlay)
    Play(onStep, onProgress, onFinish);
  else
    SetEnabled(false);
}

void VacuumParticles::Arrive() {
  ++finishedParticles;
  if (onStep) onStep(finishedParticles);
  if (onProgress && totalParticles > 0)
    onProgress(static_cast<float>(finishedParticles) / static_cast<float>(totalParticles));
}

void VacuumParticles::ApplyShape() {
  if (!ps) return;
  ParticleShapeModule& shape = ps->shape();
  if (shape.position != Vector3(0, 0, shapeZ) || shape.radius != shapeRad) {
    shape.position = {0, 0, shapeZ};
    shape.radius = shapeRad;
  }
  // The speed along z is constant, so the defaults give 10 / 5 = 2 seconds of flight.
  ps->main().startLifetime = MinMaxFloat(suctionVel > 0 ? shapeZ / suctionVel : 0);
}

void VacuumParticles::LateUpdate() {
  if (isFinished || !ps) return;
  ApplyShape();

  int count = ps->GetParticles(particles);
  // Survivors come first and in order; whatever of the last flight is not among them expired.
  size_t next = 0;
  // With A, B, C in flight and A, C, D read back, finding C at index 2 reports B as arrived, while
  // D is not found and so is newborn.
  for (int i = 0; i < count; ++i) {
    auto found = std::find(inFlight_.begin() + static_cast<std::ptrdiff_t>(next), inFlight_.end(),
                           particles[static_cast<size_t>(i)].randomSeed);
    if (found == inFlight_.end()) continue;  // born in this step
    size_t at = static_cast<size_t>(found - inFlight_.begin());
    for (; next < at; ++next) Arrive();
    next = at + 1;
  }
  for (; next < inFlight_.size(); ++next) Arrive();

  inFlight_.clear();
  float t = Time::time();
  for (int i = 0; i < count; ++i) {
    Particle& p = particles[static_cast<size_t>(i)];
    if (p.position.z <= 0) {
      // The particle is reported here and left out of inFlight_, so its absence from the next read
      // is not counted as a second arrival.
      p.remainingLifetime = 0;
      Arrive();
      continue;
    }
    inFlight_.push_back(p.randomSeed);
    float len = p.position.magnitude();
    Vector3 n = len <= 0.00001f ? Vector3{} : p.position / len;
    float d = std::pow(p.position.z / shapeZ, uDEccentricity);
    // Scales the direction so that its z part equals suctionVel: at (3, 0, 4) with speed 5, n.z is
    // 0.8 and k is 6.25, and the velocity without wobble is (-3.75, 0, -5), straight at the
    // origin.
    float k = n.z > 0 ? suctionVel / n.z : 0;
    p.velocity = {suctionVel * sinMultiplier.x * d * std::sin(p.position.z + t * sinFrequency.x) - n.x * k,
                  suctionVel * sinMultiplier.y * d * std::sin(p.position.z + t * sinFrequency.y) - n.y * k,
                  -suctionVel};
  }
  ps->SetParticles(particles.data(), count);
  if (totalParticles > 0 && finishedParticles >= totalParticles) {
    // Set before the call, so that when onFinish starts a new burst through SetBurstAmount, the
    // flag it cleared stays cleared.
    isFinished = true;
    if (onFinish) onFinish();
  }
}

}  // namespace Korvi
