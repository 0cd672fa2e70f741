/*
 * Checks how the animation player starts, pauses, resumes, skips and stops clips, and when it runs
 * the caller's end action. The fixture puts the player on an object that already carries an
 * animation with three short clips; tests then step time and read the clip state and a counter of
 * ends. A separate fixture checks the camera size chosen for different screen shapes.
 */
#include "shell/anim/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "shell/anim/CameraFieldOfViewModifier.h"
#include "tests/support/EngineFixture.h"

using engine::WrapMode;

namespace {

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, WrapMode mode) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->wrapMode = mode;
  return clip;
}

class AnimationPlayerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("Cat");
    anim = go->AddComponent<engine::Animation>();
    // Off, so that nothing plays until a test asks for it.
    anim->playAutomatically = false;
    // Idle is the default clip, the one that a play without a name starts.
    anim->SetClip(Clip("Idle", 0.5f, WrapMode::Once));
    anim->AddClip(Clip("Jump", 1.0f, WrapMode::Once), "Jump");
    anim->AddClip(Clip("Walk", 1.0f, WrapMode::Loop), "Walk");
    player = go->AddComponent<AnimationPlayer>();
  }
  double Time(const char* name) { return anim->GetState(name)->time; }
  engine::Animation* anim = nullptr;
  AnimationPlayer* player = nullptr;
  int ends = 0;
  AnimationPlayer::Action Count() {
    return [this] { ++ends; };
  }
};

TEST_F(AnimationPlayerTest, FindsTheAnimationOfItsObject) {
  EXPECT_EQ(player->anim.get(), anim);
  EXPECT_EQ(player->GetClipNames(), (std::vector<std::string>{"Idle", "Jump", "Walk"}));
}

TEST_F(AnimationPlayerTest, RewindDecidesWhereANamedPlayStarts) {
  struct Case {
    const char* name;
    bool rewind;
    double expectedNear;
  };
  for (const Case& c : {Case{"rewound", true, 0.0}, Case{"continued", false, 0.5}}) {
    SCOPED_TRACE(c.name);
    player->Play("Jump");
    StepSeconds(0.5);
    anim->Stop();
    anim->GetState("Jump")->time = 0.5;  // half-way, as a stopped clip would not keep it
    player->Play("Jump", c.rewind);
    // Read before any frame is stepped, so the value is the starting point itself: 0 when rewound,
    // the 0.5 set above when continued.
    EXPECT_NEAR(Time("Jump"), c.expectedNear, 1e-6);
    EXPECT_TRUE(anim->IsPlaying("Jump"));
    player->Stop();
  }
}

TEST_F(AnimationPlayerTest, AnEmptyNamePlaysTheDefaultClipWhateverRewindSays) {
  anim->GetState("Idle")->time = 0.25;
  player->Play(false, Count());
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_EQ(player->aniName, "");
  // Longer than the whole 0.5 second clip, so the end is due wherever playback started.
  StepSeconds(0.6);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player->isPlaying);
}

TEST_F(AnimationPlayerTest, TheEndActionRunsOnceAfterAOnceClipAndNeverForALoop) {
  player->Play("Jump", Count());
  StepSeconds(0.9);
  EXPECT_EQ(ends, 0);
  // Brings the time to 1.2 seconds, past the one second clip; the further second below shows that
  // the action does not repeat.
  StepSeconds(0.3);
  EXPECT_EQ(ends, 1);
  StepSeconds(1.0);
  EXPECT_EQ(ends, 1);

  player->Play("Walk", Count());
  StepSeconds(3.0);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(player->isPlaying);
}

TEST_F(AnimationPlayerTest, ANewPlayReplacesTheEndActionWithoutRunningIt) {
  int first = 0;
  player->Play("Jump", [&] { ++first; });
  StepSeconds(0.2);
  player->CrossFade("Idle", 0.1f, Count());
  // Long enough for either clip to finish, so an end action left over from Jump would have run by
  // now.
  StepSeconds(2.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimationPlayerTest, PauseHoldsTheFrameAndResumeGoesOnWithItsOwnEndAction) {
  int first = 0;
  player->Play("Jump", [&] { ++first; });
  StepSeconds(0.4);
  player->Pause("Jump");
  const double held = Time("Jump");
  // Makes sure the clip had moved before the pause; a clip stuck at 0 would pass the equality
  // checks too.
  EXPECT_GT(held, 0.3);
  StepSeconds(2.0);
  EXPECT_DOUBLE_EQ(Time("Jump"), held);
  // A paused clip still counts as playing.
  EXPECT_TRUE(player->isPlaying);

  player->Resume("Jump", Count());
  EXPECT_DOUBLE_EQ(Time("Jump"), held);
  // From about 0.4 this reaches 0.7, short of the end; the next 0.5 seconds pass it. The action
  // given to Resume runs in place of the one given to Play.
  StepSeconds(0.3);
  EXPECT_EQ(ends, 0);
  StepSeconds(0.5);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(first, 0);
}

TEST_F(AnimationPlayerTest, StopNeverRunsTheEndAction) {
  player->Play("Jump", Count());
  StepSeconds(0.2);
  player->Stop();
  EXPECT_FALSE(player->isPlaying);
  StepSeconds(2.0);
  EXPECT_EQ(ends, 0);
}

TEST_F(AnimationPlayerTest, SkipJumpsToTheLastFrameAndTheEndFollows) {
  player->Play("Jump", Count());
  StepFrames(1);
  // Moves the time to the clip's length without running the action itself; the following frames do
  // that.
  player->Skip();
  EXPECT_NEAR(Time("Jump"), 1.0, 1e-6);
  StepFrames(3);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimationPlayerTest, AnUnknownClipIsReportedAndStillEnds) {
  player->Play("Fly", Count());
  EXPECT_TRUE(LogContains("no clip 'Fly'"));
  StepFrames(2);
  EXPECT_EQ(ends, 1) << "a caller waiting for the end is not left hanging";
  // An unknown name is tolerated here, and the call for Walk after it still takes effect.
  player->SetWrapMode("Fly", WrapMode::Loop);
  player->SetWrapMode("Walk", WrapMode::Once);
  EXPECT_EQ(anim->GetState("Walk")->wrapMode, WrapMode::Once);
}

class CameraFieldOfViewTest : public EngineTest {};

// At 1080x2340 the ratio 2.17 times 2.46 gives a size of 5.33. At 1080x1920 the ratio is 1.78 and
// the camera keeps its 6.4, as does the landscape screen.
TEST_F(CameraFieldOfViewTest, TallScreensWidenTheCameraAndOthersKeepIt) {
  struct Case {
    int width, height;
    float size;
  };
  for (const Case& c : {Case{1080, 2340, 2340.0f / 1080.0f * 2.46f}, Case{1080, 1920, 6.4f}, Case{720, 1280, 6.4f},
                        Case{1280, 720, 6.4f}, Case{1440, 3200, 3200.0f / 1440.0f * 2.46f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Screen and camera size are set before the modifier is added, because the result is checked
    // right after that with no frame in between.
    engine::Screen::SetSize(c.width, c.height);
    auto* go = engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    go->AddComponent<CameraFieldOfViewModifier>();
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4);
  }
  // The screen size is shared, so the design size is put back for later tests.
  engine::Screen::SetSize(engine::kDesignWidth, engine::kDesignHeight);
  EXPECT_NEAR(2340.0f / 1080.0f * 2.46f, 5.33f, 0.005f);
}

}  // namespace
