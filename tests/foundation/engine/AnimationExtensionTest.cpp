/*
 * Exercises helpers for legacy animations, 2D casts, explosion forces, trigger callbacks and a
 * random generator benchmark inside a stepped test scene. Animation tests build a sliding object
 * through the fixture, change its playback state and then read back state fields or the object's
 * position. Physics tests create their own objects and inspect returned hits or pending forces
 * directly. Time advances only where a test steps frames, so most checks see the immediate effect
 * of a call.
 */
#include "foundation/engine/AnimationExtension.h"

#include <cmath>

#include "foundation/runtime/Errors.h"
#include "platform/anim/Physics2D.h"
#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;
using engine::GameObject;

namespace {

class AnimationExtensionTest : public foundation_test::SceneTest {
 protected:
  // Builds an object whose x moves from 0 to 10 over the given length, which lets a position
  // reveal the playback point. The same data is loaded twice, as the default clip "Slide" and as
  // "Other". Each call overwrites go, so it refers to the latest object.
  engine::Animation* MakeAnimated(float length = 1) {
    go = GameObject::Create("Anim");
    auto* anim = go->AddComponent<engine::Animation>();
    // Automatic play is off so that each test decides when playback starts.
    anim->playAutomatically = false;
    nlohmann::json j = {{"name", "Slide"},
                        {"length", length},
                        {"curves", {{{"path", ""}, {"property", "localPosition.x"}, {"keys", {{0, 0}, {length, 10}}}}}}};
    anim->SetClip(engine::AnimationClip::FromJson(j));
    anim->AddClip(engine::AnimationClip::FromJson(j), "Other");
    return anim;
  }
  GameObject* go = nullptr;
};

TEST_F(AnimationExtensionTest, ProgressWrapsAndClamps) {
  engine::Animation* anim = MakeAnimated();
  struct Case {
    double time;
    float progress;
  };
  // Time is divided by the length of 1 and wrapped: 2.5 gives 0.5. Exactly 1 stays 1 instead of
  // wrapping to 0, and negative time clamps to 0.
  const Case cases[] = {{2.5, 0.5f}, {1, 1}, {0.25, 0.25f}, {-0.5, 0}};
  for (const auto& c : cases) {
    anim->GetState("Slide")->time = c.time;
    EXPECT_FLOAT_EQ(AnimationExtension::GetProgress(anim), c.progress) << c.time;
  }
  engine::Animation* zero = MakeAnimated(0);
  // With length 0 there is no meaningful fraction, and the expected answer is NaN, so callers
  // cannot treat the result as an ordinary number.
  EXPECT_TRUE(std::isnan(AnimationExtension::GetProgress(zero, "Slide")));
  EXPECT_THROW(AnimationExtension::GetProgress(anim, "Missing"), NullReferenceError);
  EXPECT_EQ(AnimationExtension::GetAnimationNames(anim), (std::vector<std::string>{"Slide", "Other"}));
  EXPECT_TRUE(AnimationExtension::GetAnimationNames(nullptr).empty());
}

TEST_F(AnimationExtensionTest, PlayModesSetSpeedAndTime) {
  engine::Animation* anim = MakeAnimated();
  AnimationExtension::NormalPlay(anim, 2);
  auto* s = anim->GetState("Slide");
  EXPECT_EQ(s->speed, 2);
  EXPECT_EQ(s->time, 0);
  EXPECT_TRUE(anim->IsPlaying("Slide"));

  AnimationExtension::ReversePlay(anim, "Other");
  EXPECT_EQ(anim->GetState("Other")->speed, -1);
  // Reverse play starts at the clip's end, here 1, and runs with speed -1.
  EXPECT_DOUBLE_EQ(anim->GetState("Other")->time, 1);

  AnimationExtension::SetSpeed(anim, 3);
  EXPECT_EQ(anim->GetState("Other")->speed, 3);
  // The named form changes just that state. A missing name or a null animation is ignored, unlike
  // GetProgress, which throws for a missing state.
  AnimationExtension::SetSpeed(anim, "Slide", 0.5f);
  AnimationExtension::SetSpeed(anim, "Missing", 9);  // nothing
  AnimationExtension::SetSpeed(nullptr, 9);
  EXPECT_EQ(anim->GetState("Slide")->speed, 0.5f);
  AnimationUtil::Play(anim, "");
}

TEST_F(AnimationExtensionTest, FinishHoldsTheLastFrame) {
  engine::Animation* anim = MakeAnimated();
  AnimationExtension::NormalPlay(anim, 1);
  StepFrames(3);
  AnimationExtension::Finish(anim);
  EXPECT_NEAR(go->transform()->localPosition().x, 10, 1e-4);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->GetState("Slide")->speed, 1);
  // Stepping on after Finish shows that the end pose stays and playback does not resume.
  StepFrames(3);
  EXPECT_NEAR(go->transform()->localPosition().x, 10, 1e-4);
}

TEST_F(AnimationExtensionTest, CastsFilterByLayerAndRespectTheResultSize) {
  GameObject* mover = GameObject::Create("Mover");
  auto* box = mover->AddComponent<engine::BoxCollider2D>();
  // Walls stand at x 2 to 21, alternating between layers 3 and 4, ten on each.
  for (int i = 0; i < 20; i++) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({2.0f + i, 0, 0});
    wall->SetLayer(i % 2 == 0 ? 3 : 4);
    wall->AddComponent<engine::BoxCollider2D>();
  }
  std::vector<engine::RaycastHit2D> results(32);
  // One cast yields at most 16 hits although 20 walls lie ahead. The layer 3 mask then returns 8,
  // not 10, which fits the layer filter being applied after that limit.
  EXPECT_EQ(Collider2DExtension::Cast2D(box, {1, 0}, results, 100, ~0), 16);
  EXPECT_EQ(Collider2DExtension::Cast2D(box, {1, 0}, results, 100, 0), 0);
  EXPECT_EQ(Collider2DExtension::Cast2D(box, {1, 0}, results, 100, 1 << 3), 8);
  std::vector<engine::RaycastHit2D> small(3);
  EXPECT_THROW(Collider2DExtension::Cast2D(box, {1, 0}, small, 100, ~0), OutOfRangeError);
  EXPECT_TRUE(small[2]);  // the hits before the overflow are written

  std::vector<engine::RaycastHit2D> one(1);
  EXPECT_EQ(Collider2DExtension::Cast2D(mover->transform(), {0, 1}, one, 100, 1 << 3), 0);
  // No wall lies to the left, so the single hit is the mover's own collider. Casting from a
  // transform therefore does not exclude it.
  EXPECT_EQ(Collider2DExtension::Cast2D(mover->transform(), {-1, 0}, one, 100, ~0), 1);  // its own box
}

TEST_F(AnimationExtensionTest, ExplosionPushesAwayWithinTheRadiusOnly) {
  auto body = [](engine::Vector3 at) {
    GameObject* g = GameObject::Create("Body");
    g->transform()->SetPosition(at);
    return g->AddComponent<engine::Rigidbody2D>();
  };
  auto* near = body({1, 0, 0});
  RigidbodyExtension::AddExplosionForce(near, 10, {0, 0, 0}, 4);
  // Force falls off linearly with distance: 10 * (1 - 1/4) = 7.5 at distance 1 with radius 4.
  EXPECT_NEAR(near->pendingForce().x, 7.5f, 1e-5);
  auto* centre = body({0, 0, 0});
  RigidbodyExtension::AddExplosionForce(centre, 10, {0, 0, 0}, 4);
  // At the exact centre there is no direction to push in, so the force is zero.
  EXPECT_EQ(centre->pendingForce(), (engine::Vector2{0, 0}));
  auto* far = body({8, 0, 0});
  RigidbodyExtension::AddExplosionForce(far, 10, {0, 0, 0}, 4);
  EXPECT_EQ(far->pendingForce(), (engine::Vector2{0, 0}));
  auto* lifted = body({0, 0, 0});
  RigidbodyExtension::AddExplosionForce(lifted, 10, {0, 0, 0}, 4, 2);
  // The upward modifier acts as if the centre were 2 lower: the distance becomes 2 and the push is
  // 10 * (1 - 2/4) = 5, straight up.
  EXPECT_NEAR(lifted->pendingForce().y, 5, 1e-5);
}

TEST_F(AnimationExtensionTest, TriggerProxyRunsItsCallbacksInOrder) {
  GameObject* g = GameObject::Create("Proxy");
  auto* proxy = g->AddComponent<ColliderEventProxy>();
  std::string seen;
  proxy->onTriggerEnter = {[&] { seen += "a"; }, [&] { seen += "b"; }};
  proxy->onTriggerExit = {[&] { seen += "x"; }};
  proxy->OnTriggerEnter2D(nullptr);
  proxy->OnTriggerExit2D(nullptr);
  EXPECT_EQ(seen, "abx");
}

}  // namespace

#include "foundation/engine/TestPRNG.h"
#include "foundation/engine/TransformExtension.h"

namespace {

TEST_F(AnimationExtensionTest, TransformListsItsAnimationStates) {
  MakeAnimated();
  EXPECT_EQ(TransformExtension::GetAnimationNames(go->transform()), (std::vector<std::string>{"Slide", "Other"}));
  EXPECT_TRUE(TransformExtension::GetAnimationNames(GameObject::Create("Plain")->transform()).empty());
}

TEST_F(AnimationExtensionTest, GeneratorBenchmarkLogsEveryGenerator) {
  auto* t = GameObject::Create("Bench")->AddComponent<TestPRNG>();
  t->count = 200;
  StepFrames(1);
  for (const char* name : {"EngineRandom", "SystemRandom", "MersenneTwister", "Xor128", "XorshiftPlus"})
    EXPECT_TRUE(LogContains(std::string(" - ") + name + ": ")) << name;
  // EngineRandom is the baseline, so its own ratio is exactly 100 percent.
  EXPECT_TRUE(LogContains(" - EngineRandom: 100.00% / repeat="));
  EXPECT_GE(t->maxTime, 0);
}

}  // namespace
