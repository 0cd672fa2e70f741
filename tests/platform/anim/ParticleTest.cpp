// Particle simulation and the particle system component.
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// A system that only bursts: no rate, one burst at the start.
ParticleSimulation Burst(int count, float lifetime, int maxParticles = 1000) {
  // Callers adjust this returned copy further before Play, so the values here are starting points:
  // two tests turn looping back on.
  ParticleSimulation sim;
  sim.main.duration = 2;
  sim.main.loop = false;
  sim.main.startLifetime = lifetime;
  sim.main.maxParticles = maxParticles;
  sim.emission.rateOverTime = 0;
  // The burst sits at time 0, so it fires in the first step after Play, even one of zero length.
  // With the rate at 0, any particle beyond this count must come from an explicit Emit or
  // SetParticles.
  sim.emission.SetBursts({{0.0f, count}});
  return sim;
}

// Runs whole steps of dt until the elapsed time reaches seconds. The 1e-6 margin stops float
// rounding from adding one step too many: 0.03 s at 0.01 gives three steps even if the sum lands
// just below 0.03. A span that is not a multiple of dt overshoots, so 0.025 s also takes three
// steps.
void Advance(ParticleSimulation& sim, float seconds, float dt = 0.01f) {
  for (float t = 0; t < seconds - 1e-6f; t += dt) sim.Step(dt);
}

// The burst is born in the first 0.01 s step and is not aged by it. After 0.48 s more, 0.02 s of
// life remains, so all 12 still count; another 0.03 s takes the age to 0.51 s and they are gone.
// The clock then reads 0.52 s of a 2 s duration, which is why emission is still on although
// nothing is alive.
TEST(ParticleSimulation, BurstEmitsItsCountOnceAndEachParticleLivesItsLifetime) {
  ParticleSimulation sim = Burst(12, 0.5f);
  sim.Play();
  sim.Step(0.01f);
  EXPECT_EQ(sim.particleCount(), 12);
  for (const Particle& p : sim.particles()) EXPECT_FLOAT_EQ(p.remainingLifetime, 0.5f) << "born at the step's end";
  Advance(sim, 0.48f);
  EXPECT_EQ(sim.particleCount(), 12);
  Advance(sim, 0.03f);
  EXPECT_EQ(sim.particleCount(), 0);
  EXPECT_TRUE(sim.isEmitting()) << "the duration has not run out";
  Advance(sim, 2.0f);
  EXPECT_FALSE(sim.isEmitting());
  // Playing ends here because both conditions are met: the clock, now at 2.52 s, is past the
  // duration, and no live particle is left to keep it going.
  EXPECT_FALSE(sim.isPlaying());
  EXPECT_EQ(sim.particleCount(), 0) << "a burst does not repeat without looping";
}

// The cap of 20 is checked on three ways in: the burst of 50, a direct Emit into a full system,
// and a written-back buffer of 30. The surplus is dropped and not queued.
TEST(ParticleSimulation, LiveParticlesNeverExceedTheCap) {
  ParticleSimulation sim = Burst(50, 5, 20);
  sim.Play();
  sim.Step(0.01f);
  EXPECT_EQ(sim.particleCount(), 20);
  sim.Emit(5);
  EXPECT_EQ(sim.particleCount(), 20);
  std::vector<Particle> more(30);
  sim.SetParticles(more);
  EXPECT_EQ(sim.particleCount(), 20);
}

// A lifetime of 10 s outlasts the run, so the live count equals the number emitted. At 59/60 s the
// rate has produced 9.83 particles, of which 9 are whole, and the burst at 0.5 s adds 3. At 119/60
// s it is 19.83, so 19, plus two bursts. Stopping one frame short of a full second keeps the
// expected count off a rounding edge.
TEST(ParticleSimulation, RateEmitsTheRightNumberOverFramesAndLoopsRepeatBursts) {
  ParticleSimulation sim;
  sim.main.duration = 1;
  sim.main.loop = true;
  sim.main.startLifetime = 10;
  sim.emission.rateOverTime = 10;
  sim.emission.SetBursts({{0.5f, 3}});
  sim.Play();
  for (int frame = 0; frame < 59; ++frame) sim.Step(1.0f / 60);  // 0.983 s
  EXPECT_EQ(sim.particleCount(), 9 + 3);
  for (int frame = 0; frame < 60; ++frame) sim.Step(1.0f / 60);  // 1.983 s
  EXPECT_EQ(sim.particleCount(), 19 + 6) << "the burst fires again in the second cycle";
}

TEST(ParticleSimulation, GravitySizeAndColourChangeOverALife) {
  ParticleSimulation sim = Burst(1, 2);
  // No start speed and a point shape leave gravity as the sole cause of movement, starting from
  // the origin.
  sim.main.startSpeed = 0;
  sim.shape.shapeType = ParticleShapeType::Point;
  sim.main.startSize = 4;
  sim.main.gravityModifier = 1;
  sim.sizeOverLifetime.enabled = true;
  sim.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
  sim.colorOverLifetime.enabled = true;
  sim.colorOverLifetime.color.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 0)}};
  sim.Play();
  // A zero-length step fires the burst without using up any time, so the 1000 steps of 1 ms below
  // bring the particle to an age of one second, exactly half of its 2 s life.
  sim.Step(0);
  ASSERT_EQ(sim.particleCount(), 1);
  for (int step = 0; step < 1000; ++step) sim.Step(0.001f);
  const Particle& p = sim.particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
  // Free fall for one second covers half of 9.81, about 4.905. Stepping at 1 ms can be off by
  // roughly 0.005 from that, which the tolerance of 0.01 allows for.
  EXPECT_NEAR(p.position.y, -9.81f / 2, 0.01f);
  // The lifetime curves are read at age divided by lifetime, here 0.5. The size curve gives 0.5
  // there and multiplies the start size of 4, making 2; the gradient is halfway between its two
  // keys, so alpha and green are both 0.5.
  EXPECT_NEAR(p.size, 2.0f, 1e-2f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-2f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-2f);
}

TEST(ParticleSimulation, ShapesPlaceAndAimNewParticles) {
  struct Case {
    ParticleShapeType shape;
    // Measured in the x-y plane, since new particles of these shapes start at z = 0.
    float maxRadius;  // of the birth place
    bool alongZ;      // velocity mostly along +z, else in the x-y plane
  };
  const Case cases[] = {
      {ParticleShapeType::Point, 0, false}, {ParticleShapeType::Circle, 2, false}, {ParticleShapeType::Cone, 2, true}};
  for (const Case& c : cases) {
    // Places and directions vary from particle to particle, so 200 of them are checked against
    // limits rather than exact values.
    ParticleSimulation sim = Burst(200, 5);
    sim.shape.shapeType = c.shape;
    sim.shape.radius = 2;
    sim.shape.angle = 30;
    sim.main.startSpeed = 1;
    sim.Play();
    // With no time passing, the positions read below are still the birth places and have not been
    // shifted by the velocity.
    sim.Step(0);
    ASSERT_EQ(sim.particleCount(), 200);
    for (const Particle& p : sim.particles()) {
      EXPECT_LE(Vector2(p.position).magnitude(), c.maxRadius + 1e-4f) << int(c.shape);
      EXPECT_NEAR(p.position.z, 0, 1e-6f);
      EXPECT_NEAR(p.velocity.magnitude(), 1, 1e-4f);
      // The speed is 1, so velocity.z is the cosine of the angle to the z axis. A cone of 30
      // degrees therefore needs at least about 0.866; the extra 0.1 degree absorbs rounding. The
      // other shapes fire flat, with no z part.
      if (c.alongZ)
        EXPECT_GE(p.velocity.z, std::cos(30.1f * Mathf::Deg2Rad)) << "within the cone's angle";
      else
        EXPECT_NEAR(p.velocity.z, 0, 1e-6f);
    }
  }
}

// GetParticles fills a separate buffer, so edits take effect once SetParticles hands it back. The
// simulation does not look at the lifetimes on the way in; the next step removes the particles
// whose time is up.
TEST(ParticleSimulation, WrittenBackBufferReplacesTheParticlesAndSpentOnesGoAtTheNextStep) {
  ParticleSimulation sim = Burst(10, 5);
  sim.Play();
  sim.Step(0.01f);
  std::vector<Particle> buffer;
  ASSERT_EQ(sim.GetParticles(buffer), 10);
  for (int i = 0; i < 3; ++i) buffer[i].remainingLifetime = 0;
  buffer[5].velocity = {0, 0, -2};
  buffer[5].position = {0, 0, 1};
  sim.SetParticles(buffer);
  EXPECT_EQ(sim.particleCount(), 10) << "spent particles stay until the next step";
  sim.Step(0.25f);
  ASSERT_EQ(sim.particleCount(), 7);
  // Removing the first three keeps the order of the rest, so the particle written at index 5 is
  // now at index 2. It started at z = 1 and moved at -2 for 0.25 s, which gives 0.5.
  EXPECT_NEAR(sim.particles()[2].position.z, 0.5f, 1e-5f) << "the steered particle moved by its new velocity";
  // The array form fills no more than the given capacity and returns how many it wrote: 4,
  // although 7 are alive.
  Particle few[4];
  EXPECT_EQ(sim.GetParticles(few, 4), 4);
}

TEST(ParticleSimulation, StopLetsParticlesPlayOutOrClearsThem) {
  ParticleSimulation sim = Burst(5, 1);
  // A looping system does not run out on its own, so the stopped state below has to come from Stop
  // and the particles' 1 s lifetime.
  sim.main.loop = true;
  sim.Play();
  sim.Step(0.01f);
  sim.Stop();
  EXPECT_TRUE(sim.isPlaying()) << "live particles keep it playing";
  Advance(sim, 1.1f);
  EXPECT_TRUE(sim.isStopped());
  sim.Play();
  sim.Step(0.01f);
  EXPECT_EQ(sim.particleCount(), 5) << "a new play starts a new cycle with its burst";
  // With true the live particles are dropped at once, without waiting for a step.
  sim.Stop(true);
  EXPECT_EQ(sim.particleCount(), 0);
}

TEST(ParticleSimulation, SameSeedGivesTheSameParticles) {
  // Neither simulation is given a seed, so they share the one they start with. The speed range
  // below makes the velocities depend on the random draws, so a differing sequence would show up.
  ParticleSimulation a = Burst(20, 5), b = Burst(20, 5);
  a.main.startSpeed = MinMaxFloat(1, 3);
  b.main.startSpeed = MinMaxFloat(1, 3);
  a.Play();
  b.Play();
  a.Step(0.1f);
  b.Step(0.1f);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

// Here the engine's frames drive the component through StepFrames, whereas the simulations above
// are stepped by hand.
class ParticleSystemTest : public EngineTest {};

// The particle is emitted while the object is at x = 5, and the object then moves to the origin. A
// world-space particle keeps the 5 it was born with; a local one stores its offset from the
// emitter, which is 0 before and after the move.
TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    GameObject* go = GameObject::Create("Fx");
    go->transform()->SetPosition({5, 0, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().simulationSpace = space;
    ps->main().startSpeed = 0;
    ps->shape().shapeType = ParticleShapeType::Point;
    ps->emission().rateOverTime = 0;
    ps->Emit(1);
    go->transform()->SetPosition({0, 0, 0});
    StepFrames(2);
    ASSERT_EQ(ps->particleCount(), 1);
    float x = ps->simulation().particles()[0].position.x;
    EXPECT_FLOAT_EQ(x, space == ParticleSimulationSpace::World ? 5.0f : 0.0f);
    // Removed at once, so the pass for the other space starts without this emitter.
    Object::DestroyImmediate(go);
  }
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndStepsWithTheFrames) {
  GameObject* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main().startLifetime = 0.5f;
  ps->emission().rateOverTime = 0;
  ps->emission().SetBursts({{0, 8}});
  ps->main().loop = false;
  // No frame has run yet, so playing began when the component was added. The settings written
  // after that still count, because the burst is not emitted until the first frame.
  EXPECT_TRUE(ps->isEmitting());
  StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 8);
  StepSeconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  GameObject* child = GameObject::Create("Sparks", go->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  // The new child also starts playing by itself. Stopping it first means that a later emitting
  // state can come from the parent's Play alone.
  sparks->Stop();
  ps->Stop();
  ps->Play();
  EXPECT_TRUE(sparks->isEmitting()) << "play reaches the systems below";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class ParticleRendererTest : public EngineTest {};

// No frame is stepped between Emit and the render, so the particle is drawn at its birth place. An
// orthographic size of 5 is half the view height: 10 units over 100 pixels. The image centre,
// pixel 50, is world 0, so x = 2 lands on pixel 70.
TEST_F(ParticleRendererTest, DrawsEachParticleWhereItIsInItsColour) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* camera = camObject->AddComponent<Camera>();
  camera->orthographicSize = 5;
  // A black background makes red at a pixel proof that the particle was drawn there.
  camera->backgroundColor = Color::black();
  GameObject* fx = GameObject::Create("Fx");
  fx->transform()->SetPosition({2, 0, 0});  // local-space particles move with it
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->main().startSpeed = 0;
  ps->main().startSize = 1;
  ps->main().startColor = Color::red();
  ps->shape().shapeType = ParticleShapeType::Point;
  ps->emission().rateOverTime = 0;
  ps->Emit(1);
  fx->AddComponent<ParticleSystemRenderer>();
  Texture2D frame(100, 100);  // 10 pixels per world unit
  camera->RenderInto(frame);
  Color at = frame.GetPixel(70, 50);  // world (2, 0)
  EXPECT_GT(at.r, 0.9f);
  EXPECT_LT(at.g, 0.1f);
  EXPECT_LT(frame.GetPixel(50, 50).r, 0.1f) << "nothing at the centre";
  // The particle spans pixels 65 to 75, so 77 lies just outside it. A quad drawn too large would
  // turn this pixel red.
  EXPECT_LT(frame.GetPixel(77, 50).r, 0.1f) << "a particle one unit across covers five pixels each side";
}

}  // namespace
}  // namespace engine
