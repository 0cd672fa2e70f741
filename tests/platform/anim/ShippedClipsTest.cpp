// The clips shipped under assets/Resources/Anim load, and play as the game expects.
#include <gtest/gtest.h>

#include "platform/anim/AnimResources.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPlayback.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

TEST(ShippedClips, EveryNamedClipLoadsWithTheWrapModeItsCallersRelyOn) {
  struct Case {
    const char* name;
    WrapMode wrap;  // looping clips never report an end; once-clips must
  };
  const Case cases[] = {
      {"LAniCatClick_Idle", WrapMode::Loop},   {"LAniCatIdle_downIdle", WrapMode::Loop},
      {"LAniCatClick_down", WrapMode::Once},   {"LAniCatClick_down2", WrapMode::Once},
      {"LAniCatIdle_up", WrapMode::Once},      {"LAni_stageclear_in", WrapMode::Once},
      {"LAni_stageclear_out", WrapMode::Once}, {"LAni_review_star01", WrapMode::Once},
      {"LAni_review_star05", WrapMode::Once},
  };
  for (const Case& c : cases) {
    auto clip = AnimationClip::Load(std::string("Anim/") + c.name);
    // Stops the test on a failed load, because the checks after it read through the pointer.
    ASSERT_NE(clip, nullptr) << c.name;
    // The clip's name is the last part of the path, without the folder.
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->wrapMode, c.wrap) << c.name;
    // A minimum length and at least one curve tell a really loaded clip from an empty one that
    // merely has the right name and wrap mode.
    EXPECT_GT(clip->length, 0.05f) << c.name;
    EXPECT_FALSE(clip->curves.empty()) << c.name;
  }
}

TEST(ShippedClips, CatPoseJoinsUpBetweenPressAndRelease) {
  // Pressing ends where the held loop starts, and releasing starts there, so
  // the cross-fades between them never jump.
  auto down = AnimationClip::Load("Anim/LAniCatClick_down");
  auto held = AnimationClip::Load("Anim/LAniCatIdle_downIdle");
  auto up = AnimationClip::Load("Anim/LAniCatIdle_up");
  ASSERT_TRUE(down && held && up);
  // Returns the value of the first curve matching both path and property, or -1 if there is none.
  // A missing curve cannot slip through: even if all three clips lacked it and the -1 values
  // matched each other, the last check against 1 would fail.
  auto value = [](const AnimationClip& clip, const char* path, AnimatedProperty p, float t) {
    for (const auto& c : clip.curves)
      if (c.path == path && c.property == p) return c.curve.Evaluate(t);
    return -1.0f;
  };
  for (auto p : {AnimatedProperty::LocalScaleY, AnimatedProperty::LocalScaleX}) {
    EXPECT_NEAR(value(*down, "_", p, down->length), value(*held, "_", p, 0), 1e-5f);
    EXPECT_NEAR(value(*up, "_", p, 0), value(*held, "_", p, 0), 1e-5f);
    // The release has to end at a scale of 1, so the cat is left at its normal size.
    EXPECT_NEAR(value(*up, "_", p, up->length), 1.0f, 1e-5f);
  }
}

class ShippedClipsTest : public EngineTest {};

TEST_F(ShippedClipsTest, EngineResourcesLoadClipsByPath) {
  // Registration comes first because the generic Resources::Load below relies on it to load this
  // type.
  RegisterAnimationResources();
  auto clip = Resources::Load<AnimationClip>("Anim/LAniCatIdle_up");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "LAniCatIdle_up");
  EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Nope"), nullptr);
}

// Both cases give null rather than an error. The second uses the name of a clip that does exist,
// but its path climbs out of the starting folder.
TEST(ShippedClips, MissingOrEscapingClipNamesLoadNothing) {
  EXPECT_EQ(AnimationClip::Load("Anim/NoSuchClip"), nullptr);
  EXPECT_EQ(AnimationClip::Load("../Anim/LAniCatClick_Idle"), nullptr);
}

}  // namespace
}  // namespace engine
