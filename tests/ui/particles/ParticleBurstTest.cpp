/*
 * Checks how a particle burst flies into its target and reports on it: ParticleBurstControl picks
 * the burst size and passes on the counts, VacuumParticles pulls the particles in and counts
 * arrivals, and ParticleSystem holds them. The fixture builds one burst and Fire plays it with
 * callbacks that record steps, progress and finishes, so a test fires, steps time and reads the
 * records. The last test covers ParticleSoundEmittor, whose sound hook is static and shared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/particles/ParticleBurstControl.h"
#include "ui/particles/VacuumParticles.h"

using namespace engine;
using namespace Korvi;

namespace {

class ParticleBurstTest : public EngineTest {
 protected:
  ParticleSystem* ps = nullptr;
  VacuumParticles* vp = nullptr;
  ParticleBurstControl* burst = nullptr;
  std::vector<int> steps;
  std::vector<float> progress;
  int finishes = 0;

  /// A coin burst as the HUD builds it: a one-shot system, its vacuum and the control, built
  /// inactive and then shown. Particles fly 2 units at 10 a second: 0.2 s.
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("CoinBurst");
    go->SetActive(false);
    ps = go->AddComponent<ParticleSystem>();
    ps->main().loop = false;
    ps->main().duration = 1;
    ps->main().playOnAwake = false;
    // No speed of their own: the flight time comes from the vacuum alone, 2 / 10 = 0.2 s.
    ps->main().startSpeed = 0;
    ps->shape().shapeType = ParticleShapeType::Circle;
    vp = go->AddComponent<VacuumParticles>();
    vp->shapeZ = 2;
    vp->suctionVel = 10;
    burst = go->AddComponent<ParticleBurstControl>();
    burst->ps = ps;
    burst->vp = vp;
    go->SetActive(true);
    StepFrames(1);
  }

  void Fire(int amount) {
    burst->Init(
        amount, true, [this](int n) { steps.push_back(n); }, [this](float p) { progress.push_back(p); },
        [this] { ++finishes; });
  }
};

TEST_F(ParticleBurstTest, BurstSizesGrowByATenthAboveTheMinimum) {
  struct Case {
    int amount, size;
  };
  // Small amounts stay as they are. The larger sizes fit 5 plus a tenth with halves going to the
  // even number: 25 gives 5 + 2 = 7, 35 gives 5 + 4 = 9.
  for (const Case& c :
       {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{6, 6}, Case{25, 7}, Case{35, 9}, Case{100, 15}, Case{1000, 105}})
    EXPECT_EQ(burst->BurstSize(c.amount), c.size) << c.amount;
  burst->burstAmountMin = 0;
  EXPECT_EQ(burst->BurstSize(3), 5) << "no minimum: every amount is scaled";
  // 0 is scaled too once the minimum is gone: 5 + 0.
  burst->Init(0, false);
  EXPECT_EQ(burst->amount(), 5);
}

TEST_F(ParticleBurstTest, ABurstFliesToTheTargetAndFinishesOnce) {
  burst->Init(0, false);
  burst->burstAmountMin = 5;
  Fire(0);  // stores 0, plays the minimum
  EXPECT_EQ(burst->amount(), 0);
  StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  StepSeconds(0.5);
  // One call per particle with a running count, also when several arrive in the same frame.
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(progress.back(), 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(vp->isFinished);
  EXPECT_EQ(ps->particleCount(), 0);
  StepSeconds(0.5);
  EXPECT_EQ(finishes, 1) << "once";
}

TEST_F(ParticleBurstTest, ABurstFiredAsItsObjectIsFirstShownIsBornOnTheDisc) {
  // As the shops build it: shown by the burst itself, with no frame of its own before.
  GameObject* go = GameObject::Create("FreshBurst");
  go->SetActive(false);
  auto* fresh = go->AddComponent<ParticleSystem>();
  fresh->main().loop = false;
  fresh->main().playOnAwake = false;
  fresh->main().startSpeed = 0;
  fresh->shape().shapeType = ParticleShapeType::Circle;
  auto* vacuum = go->AddComponent<VacuumParticles>();
  vacuum->shapeZ = 2;
  // 2 units at 4 a second take 0.5 s, so 0.25 s is about half way and a further 0.5 s is past the
  // end.
  vacuum->suctionVel = 4;
  vacuum->shapeRad = 240;
  auto* control = go->AddComponent<ParticleBurstControl>();
  control->ps = fresh;
  control->vp = vacuum;
  int ends = 0;
  // The object is still inactive here; Init has to show it, and the step and progress callbacks
  // may be null.
  control->Init(5, true, nullptr, nullptr, [&] { ++ends; });
  StepFrames(1);
  std::vector<Particle> born;
  fresh->GetParticles(born);
  ASSERT_EQ(born.size(), 5u);
  float farthest = 0;
  for (const Particle& p : born) {
    farthest = std::max(farthest, std::hypot(p.position.x, p.position.y));
    EXPECT_LE(std::hypot(p.position.x, p.position.y), 241) << "inside the disc";
    // The start is at z 2; the margin of 0.5 leaves room for the flight of the first frame.
    EXPECT_GT(p.position.z, 1.5f) << "in front of the target, not at it";
  }
  EXPECT_GT(farthest, 24) << "spread over the disc, not gathered at its centre";
  StepSeconds(0.25);
  EXPECT_EQ(ends, 0) << "half way there";
  EXPECT_EQ(fresh->particleCount(), 5);
  StepSeconds(0.5);
  EXPECT_EQ(ends, 1);
}

TEST_F(ParticleBurstTest, ParticlesThatExpireOnTheWayCountAsArrived) {
  Fire(25);  // 7 particles
  StepFrames(2);
  ASSERT_EQ(ps->particleCount(), 7);
  std::vector<Particle> live;
  ps->GetParticles(live);
  for (size_t i = 0; i < 4; ++i) live[i].remainingLifetime = 0.001f;  // gone in the next step, far from the target
  // The vector is a copy, so the shortened lifetimes count only once written back.
  ps->SetParticles(live);
  StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_EQ(vp->finishedParticles, 4);
  StepSeconds(0.5);
  EXPECT_EQ(vp->finishedParticles, 7);
  EXPECT_EQ(finishes, 1) << "the burst still ends, so the counter that waits for it ends too";
}

TEST_F(ParticleBurstTest, ABurstAboveTheParticleLimitCountsAgainstTheLimit) {
  ps->main().maxParticles = 4;
  Fire(100);  // 15 asked
  // With 15 as the total, only 4 arrivals could ever come and the burst would not finish.
  EXPECT_EQ(vp->totalParticles, 4);
  StepSeconds(0.5);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(finishes, 1);
}

TEST_F(ParticleBurstTest, ASecondBurstReportsItsOwnProgressFromZeroToOne) {
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    steps.clear();
    progress.clear();
    // 6 stays 6 and 35 becomes 9, so the first progress is 1/6 and then 1/9; a count carried over
    // from round one would show here.
    Fire(round == 1 ? 6 : 35);
    StepSeconds(0.5);
    int size = round == 1 ? 6 : 9;
    ASSERT_EQ(static_cast<int>(steps.size()), size);
    EXPECT_EQ(steps.front(), 1);
    EXPECT_FLOAT_EQ(progress.front(), 1.0f / static_cast<float>(size));
    EXPECT_FLOAT_EQ(progress.back(), 1);
    EXPECT_EQ(finishes, round);
    // Stop switches the vacuum off, so the next Fire must switch it on again for round two to end.
    burst->Stop();  // the owner clears the burst at its end
    EXPECT_FALSE(vp->enabled());
  }
}

TEST_F(ParticleBurstTest, TheSoundEmitterPlaysOncePerFrameThatGainsOrLosesParticles) {
  std::vector<std::string> played;
  ParticleSoundEmittor::playSound = [&](const std::string& name) { played.push_back(name); };
  GameObject* go = GameObject::Create("Sparks");
  auto* sparks = go->AddComponent<ParticleSystem>();
  sparks->main().playOnAwake = false;
  sparks->emission().rateOverTime = 0;
  auto* sound = go->AddComponent<ParticleSoundEmittor>();
  sound->birthSound = "SFX_Birth";
  sound->deathSound = "SFX_Pop";
  StepFrames(1);
  sparks->Emit(5);
  StepFrames(2);
  std::vector<Particle> live;
  sparks->GetParticles(live);
  for (size_t i = 0; i < 3; ++i) live[i].remainingLifetime = 0.001f;
  sparks->SetParticles(live);
  StepFrames(3);
  // 5 births in one frame give one sound, and 3 deaths in one frame give one.
  EXPECT_EQ(played, (std::vector<std::string>{"SFX_Birth", "SFX_Pop"}));
  sound->deathSound.clear();
  sparks->Clear();
  StepFrames(2);
  EXPECT_EQ(played.size(), 2u) << "an empty name plays nothing";
  // The hook refers to the local list, so it is removed before that list goes away.
  ParticleSoundEmittor::playSound = nullptr;
}

}  // namespace
