#pragma once
// The particle system's simulation, free of any scene: emission over time and
// in bursts from a point, circle or cone, lifetimes, speeds, sizes and colours
// with their over-lifetime changes, gravity, local or world space, and a cap
// on live particles. The live particles are one buffer that callers may read
// and write back (effects that steer particles themselves do so).
//
// Randomness comes from the system's own seeded generator, so the same seed
// and the same steps give the same particles.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Math.h"

namespace engine {

/// A value drawn between two constants for each new particle (equal bounds: a constant).
struct MinMaxFloat {
  float min = 0;
  float max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as one
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

/// Colours keyed over a particle's life (0 = birth, 1 = death), joined linearly.
struct ColorGradient {
  std::vector<std::pair<float, Color>> keys{{0.0f, Color::white()}, {1.0f, Color::white()}};
  Color Evaluate(float t) const;
};

struct Particle {
  Vector3 position;  // in the system's simulation space
  Vector3 velocity;
  float startLifetime = 1;
  /// Seconds left; a particle whose remaining lifetime is 0 or less is
  /// removed at the next step (callers end particles this way).
  float remainingLifetime = 1;
  float startSize = 1;
  float size = 1;  // the start size after the size-over-lifetime curve
  Color startColor = Color::white();
  Color color = Color::white();  // the start colour after the colour-over-lifetime gradient
  float rotation = 0;
  std::uint32_t randomSeed = 0;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Point, Circle, Cone };

struct ParticleBurst {
  float time = 0;  // seconds into the system's duration
  int count = 0;
};

struct ParticleMainModule {
  float duration = 5;
  bool loop = true;
  MinMaxFloat startLifetime{5};
  MinMaxFloat startSpeed{5};
  MinMaxFloat startSize{1};
  Color startColor = Color::white();
  float gravityModifier = 0;  // times the engine's gravity, (0, -9.81, 0)
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  bool playOnAwake = true;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  void SetBursts(std::vector<ParticleBurst> list) { bursts = std::move(list); }
  int burstCount() const { return static_cast<int>(bursts.size()); }
};

struct ParticleShapeModule {
  bool enabled = true;
  /// Point: every direction in the x-y plane. Circle: a disc in the x-y plane,
  /// outwards from its centre. Cone: a disc in the x-y plane, along +z,
  /// spreading by `angle` degrees at its rim.
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;
  float angle = 25;
  Vector3 position;  // the shape's offset in the system's local space
};

struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);  // factor on the start size
};

struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  ColorGradient color;  // multiplies the start colour
};

class ParticleSimulation {
 public:
  explicit ParticleSimulation(std::uint32_t seed = 1);

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleColorOverLifetimeModule colorOverLifetime;

  /// Starts (or goes on) emitting from the current time.
  void Play();
  /// Stops emitting; live particles play out, or vanish with `clear`.
  void Stop(bool clear = false);
  void Pause() { paused_ = true; }
  /// Removes every live particle (emission is not changed).
  void Clear() { particles_.clear(); }
  /// Emits `count` particles now, playing or not (the cap still holds).
  void Emit(int count, const Matrix4x4& localToWorld = Matrix4x4::identity());

  /// Moves time on: emits, ages, moves and removes particles. `localToWorld`
  /// places new particles of a world-space system.
  void Step(float seconds, const Matrix4x4& localToWorld = Matrix4x4::identity());

  /// Emitting, or particles still alive after emission stopped.
  bool isPlaying() const { return (emitting_ && !paused_) || (!paused_ && playedOnce_ && !particles_.empty()); }
  bool isEmitting() const { return emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !emitting_ && particles_.empty(); }
  /// Seconds into the current cycle of `main.duration`.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  /// Copies the live particles into `out` (resized to hold them); returns the count.
  int GetParticles(std::vector<Particle>& out) const;
  /// Copies up to `size` of them into `out[0..size)`; returns the number copied.
  int GetParticles(Particle* out, int size) const;
  /// Replaces the live particles by the first `count` of `in` (at most the cap).
  void SetParticles(const Particle* in, int count);
  void SetParticles(const std::vector<Particle>& in) { SetParticles(in.data(), static_cast<int>(in.size())); }
  const std::vector<Particle>& particles() const { return particles_; }

  void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

 private:
  float Range(MinMaxFloat v);
  void EmitOne(const Matrix4x4& localToWorld);
  void EmitBursts(float from, float to, const Matrix4x4& localToWorld);

  std::vector<Particle> particles_;
  std::mt19937 random_;
  float time_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the rate
  bool emitting_ = false;
  bool paused_ = false;
  bool playedOnce_ = false;
  bool burstsAtStartPending_ = false;
};

}  // namespace engine
