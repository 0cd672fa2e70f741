// The random clip player's cadence, with a scripted random source.
#include "ui/anim/AnimationRandomPlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/math/MathUtil.h"
#include "foundation/math/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

using engine::WrapMode;

// Has to match the time of the last key in Blink's curve, from which the expected run times
// follow.
constexpr float kLength = 0.5f;

// Builds a new clip on each call, so setting the wrap mode here can't leak into another case.
std::shared_ptr<engine::AnimationClip> Blink(WrapMode mode) {
  auto clip = engine::AnimationClip::FromJson(nlohmann::json::parse(
      R"({"name": "Blink", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.5, 1]]}]})"));
  clip->wrapMode = mode;
  return clip;
}

// One uninterrupted run in one direction: speed 1 is forwards and -1 backwards. An end of -1 means
// that the run was still going when watching stopped, or, in an expected run, that its end is not
// compared.
struct ClipRun {
  double start, end;
  float speed;
};

class AnimationRandomPlayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    random = std::make_shared<ScriptedSeededRandom>();
    // The generator is shared by whatever draws through MathUtil, so TearDown has to take the
    // scripted one out again before the next test.
    MathUtil::SetGenerator(random);
  }
  void TearDown() override {
    MathUtil::SetGenerator(nullptr);
    EngineTest::TearDown();
  }

  // As a scene places it: the fields set, then the object comes alive.
  // Without `autoStart` the player is left to take its clip from the animation.
  AnimationRandomPlay* Make(WrapMode mode, float startMin = 0, float startMax = 0, bool autoStart = true) {
    clip = Blink(mode);
    // The builder captures Make's parameters by reference. That works because the template is
    // instantiated before Make returns; instantiating it later would read dead variables.
    engine::Templates::Register("UI/RandomBlink", [&](engine::GameObject& root) {
      auto* anim = root.AddComponent<engine::Animation>();
      anim->playAutomatically = false;
      anim->SetClip(clip);
      auto* player = root.AddComponent<AnimationRandomPlay>();
      player->anim = anim;
      if (autoStart) player->clip = clip;
      player->autoStart = autoStart;
      player->startDelayRangeMin = startMin;
      player->startDelayRangeMax = startMax;
    });
    player = engine::Templates::Instantiate("UI/RandomBlink")->GetComponent<AnimationRandomPlay>();
    return player;
  }

  // Steps frame by frame, noting each run of the clip: when it started and
  // ended (seconds since the first frame) and which way it ran.
  std::vector<ClipRun> Watch(double seconds) {
    std::vector<ClipRun> runs;
    bool was = false;
    // The small margin keeps the last frame when frame * kFrame lands a hair above the requested
    // time.
    for (int frame = 1; frame * kFrame <= seconds + 1e-9; ++frame) {
      StepFrames(1);
      engine::AnimationState* state = player->anim ? player->anim->GetState("Blink") : nullptr;
      bool now = state && state->enabled;
      // The clock carries on from one Watch to the next until a test resets it. After a Watch of
      // one second, the next one's first frame is at 1 + kFrame.
      double t = elapsed += kFrame;
      // A turn leaves the state enabled, so only the changed speed reveals it. The old run is
      // closed and the new one opened at the same moment.
      if (now && was && state->speed != runs.back().speed) {  // turned round within the frame
        runs.back().end = t;
        runs.push_back({t, -1, state->speed});
      }
      if (now && !was) runs.push_back({t, -1, state->speed});
      if (!now && was) runs.back().end = t;
      was = now;
    }
    return runs;
  }

  std::shared_ptr<ScriptedSeededRandom> random;
  std::shared_ptr<engine::AnimationClip> clip;
  AnimationRandomPlay* player = nullptr;
  double elapsed = 0;
};

void ExpectRuns(const std::vector<ClipRun>& runs, const std::vector<ClipRun>& expected) {
  ASSERT_EQ(runs.size(), expected.size());
  // Two and a half frames at 60 frames per second, about 0.04 seconds: room for starts and ends
  // that are noticed on a later frame.
  const double tolerance = 2.5 / 60;
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(runs[i].start, expected[i].start, tolerance);
    if (expected[i].end >= 0) {
      EXPECT_NEAR(runs[i].end, expected[i].end, tolerance);
    }
    EXPECT_EQ(runs[i].speed, expected[i].speed);
  }
}

TEST_F(AnimationRandomPlayTest, CadenceFollowsTheClipsOwnWrapMode) {
  struct Case {
    const char* name;
    WrapMode mode;
    float startMin, startMax;
    std::vector<double> draws;  // scripted uniform draws in [0, 1)
    std::vector<ClipRun> runs;
  };
  // Pauses are 2 + 3 d seconds; a start delay of 1..3 is 1 + 2 d.
  const Case cases[] = {
      {"once, no start delay",
       WrapMode::Once,
       0,
       0,
       {0.0, 1.0 - 1e-7, 0.5},
       {{0, kLength, 1}, {2.5, 3.0, 1}, {8.0, 8.5, 1}}},
      {"loop plays once per run", WrapMode::Loop, 0, 0, {0.0, 0.0}, {{0, kLength, 1}, {2.5, 3.0, 1}, {5.0, 5.5, 1}}},
      {"clamp-forever counts as once", WrapMode::ClampForever, 0, 0, {0.0, 0.0}, {{0, kLength, 1}, {2.5, 3.0, 1}}},
      {"start delay 1..3", WrapMode::Once, 1, 3, {0.5, 0.0}, {{2.0, 2.5, 1}, {4.5, 5.0, 1}}},
      // The backward run plays the whole clip down to its start before it counts as ended.
      {"ping-pong",
       WrapMode::PingPong,
       0,
       0,
       {0.0, 0.0},
       {{0, kLength, 1}, {kLength, 2 * kLength, -1}, {3.0, 3.5, 1}, {3.5, 4.0, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pause is counted from the end of a run. In the first case the draw 0 gives 2 seconds,
    // so a run ending at 0.5 is followed by one at 2.5; the draw just below 1 gives almost 5, so
    // 3.0 leads to 8.0. With a start delay of 1..3 the first draw of 0.5 gives 1 + 2 * 0.5 = 2.0.
    // Ping-pong pauses only after its backward run, from 1.0 to 3.0.
    random->doubles.assign(c.draws.begin(), c.draws.end());
    elapsed = 0;
    Make(c.mode, c.startMin, c.startMax);
    EXPECT_EQ(player->wrapMode, c.mode == WrapMode::ClampForever ? WrapMode::Once : c.mode);
    // Long enough to see the last run end, yet shorter than the two-second minimum pause after it,
    // so no extra run is recorded.
    double until = c.runs.back().start + kLength + 0.2;
    ExpectRuns(Watch(until), c.runs);
    EXPECT_TRUE(clip->events().empty());  // the shared clip is never touched
    EXPECT_EQ(clip->wrapMode, c.mode);
    engine::Object::DestroyImmediate(player->gameObject());
  }
}

TEST_F(AnimationRandomPlayTest, DisabledDuringAPauseNeverRunsAgainAndGivesTheClipBack) {
  random->doubles = {0.0};
  Make(WrapMode::Loop);
  engine::Animation* anim = player->anim.get();
  ExpectRuns(Watch(1.0), {{0, kLength, 1}});
  EXPECT_NE(anim->GetState("Blink")->clip, clip);  // its own copy, playing once
  EXPECT_EQ(anim->GetState("Blink")->effectiveWrapMode(), WrapMode::Once);
  player->SetEnabled(false);
  EXPECT_EQ(anim->GetState("Blink")->clip, clip);
  EXPECT_EQ(anim->GetState("Blink")->effectiveWrapMode(), WrapMode::Loop);
  // The next run was due at 2.5 seconds. Six more seconds also exceed the longest possible pause
  // of 5.
  EXPECT_TRUE(Watch(6.0).empty());
}

TEST_F(AnimationRandomPlayTest, ReenablingStartsForwardAgain) {
  random->doubles = {0.0, 0.0};
  Make(WrapMode::PingPong);
  // The forward run ends at 0.5, so 0.7 is 0.2 seconds into the way back.
  Watch(0.7);  // in the backward run
  player->SetEnabled(false);
  player->anim->Stop();
  player->SetEnabled(true);
  elapsed = 0;
  // Expects a forward run first, so the direction from before the disabling must not be
  // remembered. Times shift by one frame because the first watched frame already shows the clip
  // running.
  ExpectRuns(Watch(1.2), {{kFrame, kLength + kFrame, 1}, {kLength + kFrame, 2 * kLength + kFrame, -1}});
}

TEST_F(AnimationRandomPlayTest, DestroyedDuringAPauseLeavesNoRunBehind) {
  random->doubles = {0.0};
  Make(WrapMode::Once);
  engine::Animation* anim = player->anim.get();
  Watch(1.0);
  // Removes only the player; the animation stays and is examined below. The fixture's pointer is
  // cleared next because it would otherwise dangle.
  engine::Object::DestroyImmediate(player);
  player = nullptr;
  EXPECT_EQ(anim->GetState("Blink")->clip, clip);
  StepSeconds(6);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationRandomPlayTest, WithoutAutoStartItWaitsForPlay) {
  Make(WrapMode::Once, 0, 0, false);
  EXPECT_TRUE(Watch(1.0).empty());
  EXPECT_EQ(player->clip, clip);  // taken from the animation
  random->doubles = {0.0};
  player->Play();
  // The clock stands at 1.0 after the first Watch. The run ends at 1.5, the draw of 0 adds a pause
  // of 2, and the next run starts at 3.5; its end is left unchecked.
  ExpectRuns(Watch(3.7), {{1.0 + kFrame, 1.5, 1}, {3.5, -1, 1}});
}

}  // namespace
}  // namespace Korvi
