// The state-machine animator on a scene object.
#include <gtest/gtest.h>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Builds a controller in code: clips from JSON text, no resources.
std::shared_ptr<AnimatorController> Controller() {
  // Makes a clip that moves localPosition.x from one value to the other in a straight line. The
  // last key at 1 sets its length to one second, so seconds and normalised time are equal at speed
  // 1.
  auto clip = [](const char* name, const char* wrap, float from, float to) {
    return AnimationClip::FromJson(
        nlohmann::json::parse(std::string(R"({"name": ")") + name + R"(", "wrapMode": ")" + wrap +
                              R"(", "curves": [{"property": "localPosition.x", "keys": [[0, )" + std::to_string(from) +
                              "], [1, " + std::to_string(to) + "]]}]}"));
  };
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"open", AnimatorControllerParameterType::Trigger},
                   {"speed", AnimatorControllerParameterType::Float}};
  AnimatorControllerLayer base;
  base.name = "Base Layer";
  base.defaultState = "Idle";
  // Goes to Pop when the trigger "open" is set, without waiting for an exit time, and fades over
  // 0.2.
  base.states.push_back({"Idle", clip("Idle", "Loop", 0, 0), 1, {{"Pop", false, 1, 0.2f, {{"open"}}}}});
  // Has no conditions: reaching normalised time 1 is enough to start the 0.5 fade back to Idle.
  base.states.push_back({"Pop", clip("Pop", "Once", 0, 10), 1, {{"Idle", true, 1, 0.5f, {}}}});
  // Runs at twice the normal speed and leaves for Idle as soon as "speed" is below 1. The fade
  // length of 0 makes that an immediate switch.
  base.states.push_back(
      {"Fast", clip("Fast", "Once", 0, 1), 2, {{"Idle", false, 1, 0, {{"speed", AnimatorConditionMode::Less, 1}}}}});
  AnimatorControllerLayer upper;
  upper.name = "Upper";
  // Shares its name with the base layer's state on purpose, so that only the full path tells the
  // two apart. It has no clip, and no default state is set for the layer: the tests expect it to
  // start in this one.
  upper.states.push_back({"Idle", nullptr, 1, {}});
  c->layers = {base, upper};
  return c;
}

class AnimatorTest : public EngineTest {
 protected:
  // Every test gets its own controller with new clips, so events that one test adds to a clip
  // don't show up in another.
  void SetUp() override {
    EngineTest::SetUp();
    go = GameObject::Create("Badge");
    animator = go->AddComponent<Animator>();
    animator->SetController(Controller());
  }
  float x() const { return go->transform()->localPosition().x; }
  GameObject* go = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, HashesNamesAsCrc32AndMatchesFullPathsPerLayer) {
  // 0xCBF43926 is the standard check value of CRC-32 for these nine digits. It is above the
  // largest int, so the cast makes the expected hash negative.
  EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
  AnimatorStateInfo base = animator->GetCurrentAnimatorStateInfo(0);
  // A state answers to its short name and to its path with the layer in front, but not to the path
  // of a same-named state in another layer.
  EXPECT_TRUE(base.IsName("Base Layer.Idle"));
  EXPECT_TRUE(base.IsName("Idle"));
  EXPECT_FALSE(base.IsName("Upper.Idle"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Upper.Idle"));
  EXPECT_EQ(animator->GetLayerName(1), "Upper");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(7).fullPathHash, 0) << "no such layer: an all-zero record";
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeThenRunsPastTheEndHoldingTheLastPose) {
  // Play takes effect at once: the state and its time can be read back before any frame is
  // stepped.
  animator->Play("Pop", 0, 0.5f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);
  // 15 frames add 0.25 to the starting 0.5, and Pop runs from 0 to 10, so x is 7.5.
  StepFrames(15);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
  EXPECT_NEAR(x(), 7.5f, 1e-3f);
  // The time is now 0.5 + 31 / 60, about 1.017. It isn't clamped to 1, and Pop stays the current
  // state, with Idle as the next one, until the fade is over.
  StepFrames(16);  // past 1: the exit-time transition to Idle begins
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  ASSERT_EQ(animator->GetNextAnimatorClipInfo(0).size(), 1u);
  StepSeconds(0.5);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(x(), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsSpent) {
  animator->SetTrigger("open");
  StepFrames(1);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Pop"));
  // Longer than the 0.2 fade, so Pop is now the current state, but short of Pop's end, where its
  // own transition would begin.
  StepSeconds(0.3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
  // Back in Idle the transition on "open" is tested again. A trigger that was still set would
  // start Pop within these two frames.
  animator->Play("Idle");
  StepFrames(2);
  EXPECT_FALSE(animator->IsInTransition(0)) << "the trigger was used up";
}

TEST_F(AnimatorTest, ConditionsOnNumbersAndStateSpeed) {
  // 5 is not below 1, so the condition on Fast's transition stays false while its timing is
  // measured.
  animator->SetFloat("speed", 5);
  animator->Play("Fast");
  StepFrames(15);  // state speed 2: half the clip in a quarter second
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  animator->SetFloat("speed", 0.5f);
  StepFrames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "a transition without fade switches at once";
}

TEST_F(AnimatorTest, ZeroSpeedFreezesAndUnknownStatesChangeNothing) {
  animator->Play("Pop");
  // Set after Play, so Pop is the current state but its time never leaves 0. The unknown name
  // further down must then leave Pop in place and only log.
  animator->speed = 0;
  StepFrames(10);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  animator->Play("Nowhere");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
  EXPECT_TRUE(LogContains("no state Nowhere"));
  EXPECT_EQ(animator->GetFloat("missing"), 0.0f);
}

class EventTaker : public Behaviour, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(const AnimationEvent& e, AnimationState& s) override {
    taken.push_back(s.name + ":" + e.functionName);
  }
  std::vector<std::string> taken;
};

TEST_F(AnimatorTest, ClipEventsOfThePlayedStateReachReceivers) {
  auto* taker = go->AddComponent<EventTaker>();
  // The state is const, but its clip is held by pointer and can still be changed. The animator
  // plays this same clip, so events added here take effect without setting the controller again.
  const AnimatorState* pop = animator->runtimeAnimatorController()->layers[0].FindState("Pop");
  AnimationEvent half, end;
  half.time = 0.5f;
  half.functionName = "Half";
  end.time = pop->clip->length;
  end.functionName = "OnEnd";
  pop->clip->AddEvent(half);
  pop->clip->AddEvent(end);
  animator->Play("Pop");
  // 29 / 60 is about 0.483, just short of 0.5. The 30th frame fires Half, and the 60th reaches the
  // clip's length and fires OnEnd.
  StepFrames(29);
  EXPECT_TRUE(taker->taken.empty());
  StepFrames(1);
  EXPECT_EQ(taker->taken, std::vector<std::string>{"Pop:Half"});
  StepFrames(30);
  EXPECT_EQ(taker->taken, (std::vector<std::string>{"Pop:Half", "Pop:OnEnd"}));
  StepFrames(30);
  EXPECT_EQ(taker->taken.size(), 2u) << "a state past its end fires nothing more";
}

TEST(AnimatorController, RefusesTransitionsToMissingStates) {
  // "B" is named by a transition but not defined in the layer, so loading fails here and not later
  // when the transition would be taken.
  EXPECT_THROW(AnimatorController::FromJson(
                   nlohmann::json::parse(R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})")),
               std::invalid_argument);
  auto ok = AnimatorController::FromJson(nlohmann::json::parse(
      R"({"parameters": [{"name": "go", "type": "Bool"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}]}]})"));
  // Leaving out the default state selects the first one listed, an unnamed first layer becomes
  // "Base Layer", and each parameter's hash is filled in on loading.
  EXPECT_EQ(ok->layers[0].defaultState, "A");
  EXPECT_EQ(ok->layers[0].name, "Base Layer");
  EXPECT_EQ(ok->parameters[0].nameHash, Animator::StringToHash("go"));
}

}  // namespace
}  // namespace engine
