/*
 * Checks the animator helpers for parameters, playing states, clip lengths and normalized time. A
 * hand-built controller with two layers supplies the states, and tests either query it at once or
 * step time first. Null animators get neutral answers instead of errors.
 */
#include "foundation/engine/AnimatorExtension.h"

#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;
using engine::GameObject;

namespace {

class AnimatorExtensionTest : public foundation_test::SceneTest {
 protected:
  static std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, bool loop) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = loop ? engine::WrapMode::Loop : engine::WrapMode::Once;
    return c;
  }
  // Base Layer starts in the non-looping half-second "Pop" and also has a looping two-second
  // "Idle". Upper has its own "Idle", so the same state name must be resolved per layer.
  engine::Animator* Make() {
    auto ctrl = std::make_shared<engine::AnimatorController>();
    ctrl->name = "Badge";
    ctrl->parameters.push_back({"open", engine::AnimatorControllerParameterType::Bool});
    engine::AnimatorControllerLayer base{"Base Layer", "Pop", {}};
    base.states.push_back({"Pop", Clip("PopClip", 0.5f, false), 1, {}});
    base.states.push_back({"Idle", Clip("Idle", 2, true), 1, {}});
    engine::AnimatorControllerLayer upper{"Upper", "Idle", {}};
    upper.states.push_back({"Idle", Clip("UpperIdle", 1, false), 1, {}});
    ctrl->layers = {base, upper};
    auto* a = GameObject::Create("A")->AddComponent<engine::Animator>();
    a->SetController(ctrl);
    return a;
  }
};

TEST_F(AnimatorExtensionTest, NullAnimatorAnswersNothing) {
  EXPECT_FALSE(AnimatorExtension::HasParameter(nullptr, "open"));
  EXPECT_FALSE(AnimatorExtension::IsPlaying(nullptr));
  EXPECT_FALSE(AnimatorExtension::GetFocusClipInfo(nullptr));
  EXPECT_EQ(AnimatorExtension::GetFocusStateInfo(nullptr).fullPathHash, 0);
  EXPECT_EQ(AnimatorExtension::GetTime(nullptr), 0);
  AnimatorExtension::SetTime(nullptr, 0.5f);
}

TEST_F(AnimatorExtensionTest, StateNamesAreFullPathsPerLayer) {
  engine::Animator* a = Make();
  EXPECT_TRUE(AnimatorExtension::HasParameter(a, "open"));
  EXPECT_FALSE(AnimatorExtension::HasParameter(a, "Open"));
  EXPECT_TRUE(AnimatorExtension::IsPlaying(a, "Pop", 0));
  EXPECT_FALSE(AnimatorExtension::IsPlaying(a, "Idle", 0));
  EXPECT_TRUE(AnimatorExtension::IsPlaying(a, "Idle", 1));  // Upper.Idle
  EXPECT_FALSE(AnimatorExtension::IsPlaying(a, "", 0));
  // The hash covers the layer name, a dot and the state name, not the state name alone.
  EXPECT_TRUE(AnimatorExtension::IsPlayingHash(a, engine::Animator::StringToHash("Base Layer.Pop"), 0));
  EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationClipLengh(a), 0.5f);
  // UpperIdle belongs to the upper layer, yet it is found with layer 0, so the lookup is by clip
  // name across layers.
  EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationClipLengh(a, "UpperIdle", 0), 1);
  EXPECT_EQ(AnimatorExtension::GetAnimationClipLengh(a, "Missing", 0), 0);
}

TEST_F(AnimatorExtensionTest, OnceStatesStopPlayingAtTheirEnd) {
  engine::Animator* a = Make();
  StepSeconds(0.25);
  EXPECT_NEAR(AnimatorExtension::GetNormalizedTime(a), 0.5f, 0.05f);
  EXPECT_NEAR(AnimatorExtension::GetTime(a), 0.25f, 0.03f);
  // Total time is now 0.75 seconds, beyond the 0.5 second clip.
  StepSeconds(0.5);
  EXPECT_FALSE(AnimatorExtension::IsPlaying(a));  // past its end, not looping
  a->Play("Idle", 0);
  StepSeconds(3);
  EXPECT_TRUE(AnimatorExtension::IsPlaying(a));  // looping
  AnimatorExtension::SetTime(a, 0.25f, 0);  // plays the state named like its clip
  // The value passed to SetTime is a fraction of the clip, not seconds: 0.25 means half a second
  // into the two-second Idle.
  EXPECT_FLOAT_EQ(AnimatorExtension::GetNormalizedTime(a), 0.25f);
  // A hash that does not match the current state yields 0.
  EXPECT_EQ(AnimatorExtension::GetNormalizedTimeHash(a, 12345, 0), 0);
}

}  // namespace
