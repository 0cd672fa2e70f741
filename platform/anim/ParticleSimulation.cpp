/*
 * Advances a buffer of particles in steps: Step first ages and moves the living, then walks the
 * emission clock and adds new ones. Bursts, the steady rate and direct Emit calls all end in
 * EmitOne, which applies the cap and draws each particle's random values. Play, Stop and Pause
 * only change the flags and clock that Step reads, apart from Stop's optional clearing. The order
 * of random draws matters, because one generator serves them all.
 */
#include "platform/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const Vector3 kGravity{0, -9.81f, 0};

}  // namespace

// Keys must be in ascending order. Times outside them take the nearest end colour; between keys at
// 0.5 and 1, t = 0.75 gives f = 0.5.
Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      float span = keys[i].first - keys[i - 1].first;
      float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
      return Color::LerpUnclamped(keys[i - 1].second, keys[i].second, f);
    }
  }
  return keys.back().second;
}

ParticleSimulation::ParticleSimulation(std::uint32_t seed) : random_(seed) {}

float ParticleSimulation::Range(MinMaxFloat v) {
  // A constant draws nothing from the generator, so switching between a constant and a range
  // shifts all later draws.
  if (v.min == v.max) return v.min;
  return std::uniform_real_distribution<float>(std::min(v.min, v.max), std::max(v.min, v.max))(random_);
}

void ParticleSimulation::Play() {
  // A paused system just goes on where it was. Otherwise the clock, the debt and the start bursts
  // are reset only if it was not emitting, so a second Play does not restart a running cycle.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (!emitting_) {
    time_ = 0;
    emitDebt_ = 0;
    burstsAtStartPending_ = true;
  }
  emitting_ = true;
  playedOnce_ = true;
}

void ParticleSimulation::Stop(bool clear) {
  emitting_ = false;
  paused_ = false;
  burstsAtStartPending_ = false;
  if (clear) particles_.clear();
}

void ParticleSimulation::EmitOne(const Matrix4x4& localToWorld) {
  // Particles refused by the cap are lost, not owed: Step has already taken them off emitDebt_.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Particle p;
  Vector3 position, direction{0, 0, 1};
  if (shape.enabled) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float theta = unit(random_) * 2 * Mathf::PI;
    Vector3 radial{std::cos(theta), std::sin(theta), 0};
    switch (shape.shapeType) {
      case ParticleShapeType::Point:
        direction = radial;
        break;
      case ParticleShapeType::Circle: {
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
        // half the radius, which encloses a quarter of the area.
        float r = shape.radius * std::sqrt(unit(random_));
        position = radial * r;
        direction = radial;
        break;
      }
      case ParticleShapeType::Cone: {
        float f = std::sqrt(unit(random_));
        position = radial * (shape.radius * f);
        // The same f scales position and spread, so the centre fires straight along +z and the rim
        // at the full angle. The clamp stays below 90 degrees, where the tangent has no finite
        // value.
        float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.9f) * Mathf::Deg2Rad) * f;
        direction = (Vector3{0, 0, 1} + radial * spread).normalized();
        break;
      }
    }
    position += shape.position;
  }
  p.velocity = direction * Range(main.startSpeed);
  p.position = position;
  // World-space particles take the transform once, at birth, and do not follow the object
  // afterwards.
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = localToWorld.MultiplyPoint3x4(position);
    p.velocity = localToWorld.MultiplyVector(p.velocity);
  }
  // The small floor keeps Step's division by startLifetime away from zero.
  p.startLifetime = p.remainingLifetime = std::max(0.0001f, Range(main.startLifetime));
  p.startSize = Range(main.startSize);
  p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(0) : 1.0f);
  p.startColor = main.startColor;
  p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(0) : p.startColor;
  p.randomSeed = static_cast<std::uint32_t>(random_());
  particles_.push_back(p);
}

void ParticleSimulation::Emit(int count, const Matrix4x4& localToWorld) {
  for (int i = 0; i < count; ++i) EmitOne(localToWorld);
}

void ParticleSimulation::EmitBursts(float from, float to, const Matrix4x4& localToWorld) {
  // A burst fires when the cycle's time passes it: from < time <= to, or at
  // the very start of a cycle for a burst at time 0.
  for (const ParticleBurst& b : emission.bursts) {
    // A burst at time 0 can never satisfy b.time > from when from is 0, so the pending flag fires
    // it once per cycle.
    bool atStart = burstsAtStartPending_ && b.time <= from;
    if (atStart || (b.time > from && b.time <= to)) Emit(b.count, localToWorld);
  }
  burstsAtStartPending_ = false;
}

void ParticleSimulation::Step(float seconds, const Matrix4x4& localToWorld) {
  if (paused_ || seconds < 0) return;

  // Age and move the living first, so that a particle born in this step is
  // seen at its birth place with its full lifetime.
  size_t kept = 0;
  // Survivors are packed towards the front in their old order. kept never passes i, so no unread
  // particle is overwritten.
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    // Drops particles that a caller ended by writing back a lifetime of 0 or less.
    if (p.remainingLifetime <= 0) continue;
    p.remainingLifetime -= seconds;
    if (p.remainingLifetime <= 0) continue;
    p.velocity += kGravity * (main.gravityModifier * seconds);
    p.position += p.velocity * seconds;
    float age = 1.0f - p.remainingLifetime / p.startLifetime;
    if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.size.Evaluate(age);
    if (colorOverLifetime.enabled) p.color = p.startColor * colorOverLifetime.color.Evaluate(age);
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (!emitting_) return;
  float remaining = seconds;
  // Each pass covers time up to the end of the cycle at most. With duration 5, time 4.5 and a step
  // of 1, the first pass runs from 4.5 to 5 and the second from 0 to 0.5. The duration check stops
  // a loop that could never advance.
  do {
    float from = time_;
    float step = std::min(remaining, std::max(0.0f, main.duration - time_));
    float to = from + step;
    if (emission.enabled) {
      EmitBursts(from, to, localToWorld);
      emitDebt_ += emission.rateOverTime * step;
      // At rate 10 a step of 0.25 owes 2.5 particles: 2 are emitted now and 0.5 is carried over,
      // so the rate holds at any frame length.
      int whole = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(whole);
      Emit(whole, localToWorld);
    }
    time_ = to;
    remaining -= step;
    if (time_ >= main.duration) {
      if (!main.loop) {
        emitting_ = false;
        break;
      }
      time_ = 0;
      burstsAtStartPending_ = true;
    }
  } while (remaining > 0 && main.duration > 0);
}

int ParticleSimulation::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return particleCount();
}

int ParticleSimulation::GetParticles(Particle* out, int size) const {
  int n = std::min(size, particleCount());
  std::copy_n(particles_.begin(), std::max(0, n), out);
  return std::max(0, n);
}

void ParticleSimulation::SetParticles(const Particle* in, int count) {
  count = std::clamp(count, 0, main.maxParticles);
  // The input must not point into particles_ itself, as vector::assign does not allow a range from
  // its own elements.
  particles_.assign(in, in + count);
}

}  // namespace engine
