/*
 * Steps a test clock through two sprite animators and checks which atlas sprite their target shows
 * after each step. For one animator the fixture builds an inactive object, so a test fills in its
 * fields first and SetActive(true) then wakes it with them. The other is added straight to the
 * sprite's own active object and configured through setters. Step lengths are chosen around the
 * frame times, so changing a rate or a duration means working the steps out again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "tests/ui/UITestBase.h"
#include "ui/widgets/UISpriteAnimation2.h"
#include "ui/widgets/UISpriteAnimationEx.h"

using namespace engine;
using namespace engine::ui;
using Korvi::UISpriteAnimation2;
using Korvi::UISpriteAnimationEx;
using Korvi::UISpriteAnimationInfo;

namespace {

class UISpriteAnimationTest : public UITest {
 protected:
  void TearDown() override {
    // Time settings are global, so a test that stops the time scale would freeze the tests after
    // it without this.
    Time::SetTimeScale(1);
    Time::SetMaximumDeltaTime(1.0f / 3);
    UITest::TearDown();
  }

  /// An atlas whose sprites are named as given, each of a different width (its index + 1).
  static std::shared_ptr<SpriteAtlas> FrameAtlas(const std::vector<std::string>& names) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->texture = std::make_shared<Texture2D>(64, 4);
    // The differing widths make a snap visible: with f0 to f3, f0 is 1 wide and f3 is 4 wide.
    for (size_t i = 0; i < names.size(); ++i)
      atlas->AddSprite(engine::Sprite{names[i], nullptr, Rect(0, 0, static_cast<float>(i + 1), 4), {}, {0, 0}});
    return atlas;
  }

  UISprite* FrameSprite(const std::vector<std::string>& names, const std::string& shown) {
    // No frame in these atlases is 30 wide, so a width still at 30 shows that no snap took place.
    UISprite* s = Sprite(root, "white", 30, 30, 1);
    s->SetAtlas(FrameAtlas(names));
    s->SetSpriteName(shown);
    return s;
  }

  /// An animator on an inactive object, so its fields are set before it first wakes.
  UISpriteAnimationEx* Ex(UISprite* target, std::vector<UISpriteAnimationInfo> frames) {
    GameObject* go = Child("anim", root);
    go->SetActive(false);
    auto* a = go->AddComponent<UISpriteAnimationEx>();
    a->sprTarget = target;
    a->frames = std::move(frames);
    return a;
  }

  static std::vector<UISpriteAnimationInfo> Frames(int n, float duration = 0.1f) {
    std::vector<UISpriteAnimationInfo> f;
    for (int i = 0; i < n; ++i) f.push_back({"f" + std::to_string(i), duration});
    return f;
  }
};

TEST_F(UISpriteAnimationTest, ANonLoopingAnimationShowsEachFrameOnceThenStopsOnItsLastFrame) {
  UISprite* s = FrameSprite({"f0", "f1", "f2", "f3"}, "f2");
  UISpriteAnimationEx* a = Ex(s, Frames(4));
  a->fps = 10;
  a->useLoop = false;
  int completed = 0;
  a->onComplete.Add(Korvi::Event<>::Handler::Anonymous([&] { ++completed; }));
  a->gameObject()->SetActive(true);
  EXPECT_TRUE(a->ready());
  EXPECT_EQ(s->spriteName(), "f0");
  const double start = clock.Now();
  std::vector<std::string> seen{s->spriteName()};
  // Four frames at 10 per second take 0.4 seconds and the loop runs for 0.5, so the end falls
  // inside it.
  for (int i = 0; i < 30; ++i) {
    StepFrames(1, 1.0 / 60);
    // Only changes are recorded, so a jump back to f0 at the end would show up as a fifth entry.
    if (seen.empty() || seen.back() != s->spriteName()) seen.push_back(s->spriteName());
    // Stops checking shortly before the end at 0.4, where rounding of the steps could decide the
    // result.
    if (clock.Now() - start < 0.38) {
      EXPECT_TRUE(a->isPlaying());
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"f0", "f1", "f2", "f3"}));
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(completed, 1);
  // The index has wrapped to 0 although the sprite still shows f3, so the index alone does not
  // tell what is on screen.
  EXPECT_EQ(a->idx, 0);
  EXPECT_EQ(s->spriteName(), "f3");
}

TEST_F(UISpriteAnimationTest, FrameDurationsAreDividedBySpeedAndRunOnScaledTime) {
  UISprite* s = FrameSprite({"f0", "f1", "f2"}, "f0");
  UISpriteAnimationEx* a = Ex(s, {{"f0", 0.1f}, {"f1", 0.5f}, {"f2", 0.1f}});
  a->useFrameDuration = true;
  a->speed = 2;
  a->gameObject()->SetActive(true);
  // The first frame's 0.1 divided by the speed of 2.
  EXPECT_FLOAT_EQ(a->frameTime, 0.05f);
  StepFrames(1, 0.06);
  EXPECT_EQ(s->spriteName(), "f1");
  EXPECT_FLOAT_EQ(a->frameTime, 0.25f);
  // Even with the 0.01 by which the last step overran f0, this stays below f1's 0.25; the next
  // 0.02 takes it past.
  StepFrames(1, 0.23);
  EXPECT_EQ(s->spriteName(), "f1");
  StepFrames(1, 0.02);
  EXPECT_EQ(s->spriteName(), "f2");
  EXPECT_FLOAT_EQ(a->frameTime, 0.05f);
  // At scale 0 the five steps add no scaled time, though f2 needs only 0.05 to give way.
  Time::SetTimeScale(0);
  StepFrames(5, 0.1);
  EXPECT_EQ(s->spriteName(), "f2");
}

TEST_F(UISpriteAnimationTest, GotoAndStopHoldsAFrameAndResumeContinuesFromIt) {
  UISprite* s = FrameSprite({"f0", "f1", "f2", "f3"}, "f0");
  UISpriteAnimationEx* a = Ex(s, Frames(4));
  a->fps = 10;
  a->gameObject()->SetActive(true);
  // Sets a size that no frame has after waking, so the width check below sees only what the jump
  // does.
  s->SetDimensions(30, 30);
  a->GotoAndStop(2);
  EXPECT_EQ(s->spriteName(), "f2");
  EXPECT_EQ(s->width(), 30) << "no pixel snap on a jump";
  StepFrames(20);
  EXPECT_EQ(s->spriteName(), "f2");
  a->Resume();
  // Just over one frame time of 0.1, enough for a single advance from f2 to f3.
  StepFrames(1, 0.11);
  EXPECT_EQ(s->spriteName(), "f3");
  EXPECT_EQ(s->width(), 4) << "snapped to the frame's pixels";
}

TEST_F(UISpriteAnimationTest, ANewPrefixRebuildsFramesInByteOrderAndTheSamePrefixChangesNothing) {
  UISprite* s = FrameSprite({"run_2", "Run_9", "run_10", "walk_1", "run_1"}, "walk_1");
  UISpriteAnimationEx* a = Ex(s, Frames(2));
  // Replaces f0 and f1, which this atlas lacks, before the object wakes.
  a->frames = {{"walk_1", 0.1f}, {"walk_1", 0.1f}};
  a->gameObject()->SetActive(true);
  a->SetNamePrefix("run_");
  ASSERT_EQ(a->totalFrames(), 3);
  // Byte order compares characters, not numbers: run_10 comes before run_2 because '1' is less
  // than '2'. Run_9 is left out because the prefix match heeds case.
  EXPECT_EQ(a->frames[0].frame, "run_1");
  EXPECT_EQ(a->frames[1].frame, "run_10");
  EXPECT_EQ(a->frames[2].frame, "run_2");
  EXPECT_FLOAT_EQ(a->frames[1].duration, 0.1f);
  EXPECT_EQ(s->spriteName(), "run_1");
  StepFrames(1, 0.05);
  const int at = a->idx;
  // Shortening the list by hand leaves a mark: a rebuild would bring the count back to 3.
  a->frames.pop_back();
  a->SetNamePrefix("run_");
  EXPECT_EQ(a->totalFrames(), 2) << "the same prefix neither rebuilds";
  EXPECT_EQ(a->idx, at) << "nor resets";
}

TEST_F(UISpriteAnimationTest, WithoutFramesNothingIsShown) {
  UISprite* s = FrameSprite({"f0", "f1"}, "f1");
  UISpriteAnimationEx* a = Ex(s, {});
  a->gameObject()->SetActive(true);
  EXPECT_FALSE(a->hasSprite);
  // With an empty list there is no first frame to return to, so the name and the width must both
  // survive this call.
  a->Reset();
  StepFrames(10);
  EXPECT_EQ(s->spriteName(), "f1");
  EXPECT_EQ(s->width(), 30);
}

TEST_F(UISpriteAnimationTest, TheToolkitAnimationPlaysItsPrefixOnUnscaledTimeAndRaisesCompleteAtTheWrap) {
  UISprite* s = FrameSprite({"b_2", "b_10", "a_1", "b_1", "b_3"}, "a_1");
  auto* a = s->gameObject()->AddComponent<UISpriteAnimation2>();
  a->SetNamePrefix("b_");
  a->SetFramesPerSecond(10);
  a->SetLoop(false);
  int completed = 0;
  a->onComplete.Add(Korvi::Event<>::Handler::Anonymous([&] { ++completed; }));
  // Lets the new component run once while using up only 0.001 of the 0.1 seconds per frame.
  StepFrames(1, 0.001);
  EXPECT_EQ(a->spriteNames(), (std::vector<std::string>{"b_1", "b_10", "b_2", "b_3"}));
  Time::SetTimeScale(0);
  // At 0.1 seconds a frame, the four steps from here lead from b_1 to b_10, b_2, b_3 and then the
  // wrap that ends the run.
  StepFrames(1, 0.15);
  EXPECT_EQ(s->spriteName(), "b_10") << "unscaled time runs while the game is paused";
  StepFrames(1, 0.1);
  StepFrames(1, 0.1);
  EXPECT_EQ(s->spriteName(), "b_3");
  StepFrames(1, 0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(s->spriteName(), "b_3") << "a stopped animation keeps its last frame";

  // A handler may start it again: the wrap has already set the index and the playing flag.
  a->ClearEventHandles();
  a->onComplete.Add(Korvi::Event<>::Handler::Anonymous([&] { a->Play(); }));
  a->Play();
  // Passes three frame times, and the next step passes the fourth and wraps. The handler then
  // calls Play; if the playing flag were cleared after the handlers ran, the check below would
  // find it false.
  StepFrames(1, 0.35);
  StepFrames(1, 0.1);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(completed, 1) << "cleared handlers are not called";
}

TEST_F(UISpriteAnimationTest, TheToolkitAnimationCapsAFrameAtOneSecond) {
  UISprite* s = FrameSprite({"c0", "c1", "c2", "c3", "c4"}, "c0");
  auto* a = s->gameObject()->AddComponent<UISpriteAnimation2>();
  a->SetNamePrefix("c");
  a->SetFramesPerSecond(3);
  StepFrames(1, 0.001);
  // Raised above the 5 second step, so that the engine's own limit cannot be what shortens it.
  Time::SetMaximumDeltaTime(10);
  StepFrames(1, 5.0);
  // One second at 3 frames per second gives index 3; the full five would advance 15 frames and
  // wrap round the five names to index 0.
  EXPECT_EQ(a->frameIndex(), 3) << "one second's worth of frames, not five seconds'";
}

}  // namespace
