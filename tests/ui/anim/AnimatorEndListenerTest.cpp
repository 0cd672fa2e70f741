// Playing a state-machine animator's state to its end.
#include "ui/anim/AnimatorEndListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

using engine::AnimationClip;

// Each clip lasts one second and moves x from 0 to 10, so x tells how far the state has played.
// The wrap mode decides whether it ends, and events is a JSON array pasted in as it stands.
std::shared_ptr<AnimationClip> Clip(const std::string& name, const char* wrap, const char* events = "[]") {
  return AnimationClip::FromJson(nlohmann::json::parse(
      R"({"name": ")" + name + R"(", "wrapMode": ")" + wrap +
      R"(", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}], "events": )" + events + "}"));
}

// One layer with three states: the default Idle loops, Pop runs once, and Shout runs once with an
// OnEnd event halfway, at 0.5 seconds.
std::shared_ptr<engine::AnimatorController> Controller() {
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimatorControllerLayer base;
  base.name = "Base Layer";
  base.defaultState = "Idle";
  base.states.push_back({"Idle", Clip("Idle", "Loop"), 1, {}});
  base.states.push_back({"Pop", Clip("Pop", "Once"), 1, {}});
  base.states.push_back({"Shout", Clip("Shout", "Once", R"([{"time": 0.5, "function": "OnEnd"}])"), 1, {}});
  c->layers = {base};
  return c;
}

class AnimatorEndListenerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Templates::Register("UI/Badge", [](engine::GameObject& root) {
      auto* animator = root.AddComponent<engine::Animator>();
      animator->SetController(Controller());
      // The listener sits on the animator's own object and is wired here, before any test calls
      // Play.
      root.AddComponent<AnimatorEndListener>()->anim = animator;
    });
    listener = engine::Templates::Instantiate("UI/Badge")->GetComponent<AnimatorEndListener>();
  }
  float x() const { return listener->transform()->localPosition().x; }
  AnimatorEndListener* listener = nullptr;
};

TEST_F(AnimatorEndListenerTest, AStateThatDoesNotLoopEndsOnceAndHoldsItsLastPose) {
  int ends = 0;
  listener->Play("Pop", [&] { ++ends; });
  EXPECT_TRUE(listener->isPlaying);
  EXPECT_EQ(listener->stateName, "Pop");
  ASSERT_EQ(listener->infos.size(), 1u);
  EXPECT_EQ(listener->infos[0].clip->name, "Pop");
  // The clip lasts one second, so 0.9 lies before its end and the next step, to 1.1, beyond it.
  StepSeconds(0.9);
  EXPECT_EQ(ends, 0);
  StepSeconds(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(listener->isPlaying);
  EXPECT_EQ(listener->stateName, "");
  EXPECT_NEAR(x(), 10, 1e-4);
  // At the end the animator is disabled and its speed set to 0. That keeps x at 10 through the
  // extra second below, where a running animator could write the pose again.
  EXPECT_FALSE(listener->anim->enabled());
  EXPECT_EQ(listener->anim->speed, 0);
  StepSeconds(1);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(x(), 10, 1e-4);
}

TEST_F(AnimatorEndListenerTest, ALoopingStateNeverEnds) {
  int ends = 0;
  listener->Play("Idle", [&] { ++ends; });
  // Three and a half rounds of the one-second clip, so several wraps pass without counting as an
  // end.
  StepSeconds(3.5);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(listener->isPlaying);
}

TEST_F(AnimatorEndListenerTest, PlayWithoutANamePlaysTheCurrentStatesClip) {
  int ends = 0;
  listener->Play("Pop", nullptr);
  // Without a name the state in progress is taken, so stateName stays "Pop". The new callback
  // takes the place of the null one given before.
  listener->Play([&] { ++ends; });
  EXPECT_EQ(listener->stateName, "Pop");
  StepSeconds(1.1);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimatorEndListenerTest, StopBeforeTheEndNeverCallsBack) {
  int ends = 0;
  listener->Play("Pop", [&] { ++ends; });
  StepSeconds(0.4);
  listener->Stop();
  // The full second carries the time past the point where Pop would have ended, so a callback left
  // behind by Stop would show up.
  StepSeconds(1);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(listener->anim->enabled());
  EXPECT_EQ(listener->anim->speed, 0);
  EXPECT_TRUE(listener->infos.empty());
}

TEST_F(AnimatorEndListenerTest, AnOnEndClipEventLogsAndCallsBackOnce) {
  int ends = 0;
  listener->Play("Shout", [&] { ++ends; });
  // The clip event at 0.5 reaches the listener before the state ends at 1 second, and it uses the
  // callback up.
  StepSeconds(0.6);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(CountLogs("XXXXXXXX  OnEnd  XXXXXXXXX"), 1);
  StepSeconds(0.6);  // the state's own end finds no callback left
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimatorEndListenerTest, AnEndCallbackMayPlayTheNextState) {
  int ends = 0;
  // The callback calls Play while the end of Pop is still being handled. The listener must finish
  // its own clean-up (clearing the name, disabling the animator, setting speed to 0) before it
  // calls back, or it would undo the new play.
  listener->Play("Pop", [&] { listener->Play("Idle", [&] { ++ends; }); });
  StepSeconds(1.5);
  EXPECT_TRUE(listener->isPlaying);
  EXPECT_EQ(listener->stateName, "Idle");
  EXPECT_TRUE(listener->anim->enabled());
  EXPECT_EQ(listener->anim->speed, 1);
  EXPECT_TRUE(listener->anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
}  // namespace Korvi
