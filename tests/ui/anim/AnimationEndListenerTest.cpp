// The end listener plays the game's shipped clips and reports their ends.
#include "ui/anim/AnimationEndListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/StringUtil.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

using engine::AnimationClip;
using engine::GameObject;

const char* const kIn = "LAni_stageclear_in";
const char* const kOut = "LAni_stageclear_out";

// The zero is part of the literal, so 3 gives LAni_review_star03; the scheme holds for one-digit
// counts only.
std::string StarClip(int stars) { return "LAni_review_star0" + std::to_string(stars); }

// Read from the clip itself, so the timings in these tests follow a clip whose length is changed.
float Length(const std::string& name) { return AnimationClip::Load("Anim/" + name)->length; }

// Each test gets its listeners through Make, which instantiates the template registered in SetUp.
// The template's builder reads endAction from the fixture, so a test that wants another end action
// has to set it before it calls Make.
class AnimationEndListenerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // As the scenes build them: the animation with the clips its callers play,
    // the stars the review clips pop, and the listener beside the animation.
    engine::Templates::Register("UI/ClipBanner", [this](GameObject& root) {
      for (int i = 1; i <= 5; ++i) {
        GameObject* star = GameObject::Create("Star" + std::to_string(i), root.transform());
        // Starts dark, so a star that is lit later was lit by the review clip.
        GameObject::Create("On", star->transform())->SetActive(false);
      }
      auto* anim = root.AddComponent<engine::Animation>();
      // Nothing may run until a test starts it; otherwise the checks that no clip is playing would
      // see the default clip.
      anim->playAutomatically = false;
      // This becomes the animation's default clip, the one that a Play without a name and
      // duration() use.
      anim->SetClip(AnimationClip::Load(std::string("Anim/") + kIn));
      anim->AddClipResource(kOut);
      for (int stars = 1; stars <= 5; ++stars) anim->AddClipResource(StarClip(stars));
      auto* listener = root.AddComponent<AnimationEndListener>();
      listener->anim = anim;
      listener->onEndAction = endAction;
    });
  }

  AnimationEndListener* Make(bool active = true) {
    GameObject* go = engine::Templates::Instantiate("UI/ClipBanner");
    go->SetActive(active);
    return go->GetComponent<AnimationEndListener>();
  }
  // The callback holds a reference, so the counter has to stay in scope for as long as frames are
  // stepped and the callback can still fire.
  AnimationEndListener::Action Count(int& counter) {
    return [&counter] { ++counter; };
  }

  ActionPreset endAction = ActionPreset::None;
};

TEST_F(AnimationEndListenerTest, EachShippedClipCallsItsEndOnceAtItsLength) {
  std::vector<std::string> clips = {kIn, kOut};
  for (int stars = 1; stars <= 5; ++stars) clips.push_back(StarClip(stars));
  for (const std::string& name : clips) {
    SCOPED_TRACE(name);
    AnimationEndListener* listener = Make(false);  // the banner waits hidden
    int ends = 0;
    listener->Play(name, Count(ends));
    EXPECT_TRUE(listener->gameObject()->activeSelf());
    EXPECT_EQ(listener->lastPlayedClip, name);
    // Stops two frames short of the end, and the three frames stepped below carry it one frame
    // past. That pins the call to the clip's length within a few frames.
    StepSeconds(Length(name) - 2 * kFrame);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(listener->isPlaying());
    StepFrames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(listener->isPlaying());
    // A further second shows that the end is not reported again after the clip has stopped.
    StepSeconds(1);
    EXPECT_EQ(ends, 1);
    engine::Object::DestroyImmediate(listener->gameObject());
  }
}

TEST_F(AnimationEndListenerTest, ReviewStarsLightUpToTheirCountAtTheEnd) {
  for (int stars = 1; stars <= 5; ++stars) {
    SCOPED_TRACE(stars);
    AnimationEndListener* listener = Make();
    std::vector<bool> lit;
    // The two-digit format gives the same name as StarClip, such as LAni_review_star03 for 3. The
    // stars are sampled inside the callback, so they must already be in their final state when the
    // end is reported.
    listener->Play(StringUtil::Format("LAni_review_star{0:00}", stars), [&] {
      for (int i = 1; i <= 5; ++i)
        lit.push_back(listener->transform()->Find("Star" + std::to_string(i) + "/On")->gameObject()->activeSelf());
    });
    StepSeconds(Length(StarClip(stars)) + 0.1);
    // An empty list means that the callback never ran; stopping here also keeps the loop below
    // from indexing past the end.
    ASSERT_EQ(lit.size(), 5u);
    // For three stars the expected pattern is on, on, on, off, off.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(lit[i - 1], i <= stars) << "star " << i;
    engine::Object::DestroyImmediate(listener->gameObject());
  }
}

TEST_F(AnimationEndListenerTest, TheEndActionFollowsTheCallback) {
  struct Case {
    const char* name;
    ActionPreset action;
    bool withCallback;
    bool planted;  // an end event is on the listener's copy of the clip
    bool activeAfter, aliveAfter;
  };
  const Case cases[] = {
      {"none, with callback", ActionPreset::None, true, true, true, true},
      {"none, no callback: nothing planted", ActionPreset::None, false, false, true, true},
      {"deactivate, no callback", ActionPreset::Deactivate, false, true, false, true},
      {"deactivate, with callback", ActionPreset::Deactivate, true, true, false, true},
      {"destroy, no callback", ActionPreset::Destroy, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    endAction = c.action;
    AnimationEndListener* listener = Make();
    // This reference turns false once the object is destroyed, so the checks after the clip can
    // ask about the object without touching a dead pointer.
    engine::Ref<GameObject> go(listener->gameObject());
    int ends = 0;
    bool activeInCallback = false;
    listener->Play(kOut, c.withCallback ? AnimationEndListener::Action([&] {
                     ++ends;
                     activeInCallback = go->activeSelf();
                   })
                                        : nullptr);
    // Looked at before any frame is stepped, because with the Destroy action the listener no
    // longer exists once the clip has ended. The events belong to the clip that the animation
    // state plays, which is the listener's own copy.
    const auto& events = listener->anim->GetState(kOut)->clip->events();
    // An end event is needed only if there is something to do at the end: a callback to call or an
    // action to carry out.
    EXPECT_EQ(events.size(), c.planted ? 1u : 0u);
    if (c.planted) {
      EXPECT_EQ(events[0].functionName, "OnEnd");
      EXPECT_FLOAT_EQ(events[0].time, Length(kOut));
    }
    StepSeconds(Length(kOut) + 0.1);
    EXPECT_EQ(ends, c.withCallback ? 1 : 0);
    if (c.withCallback) {
      EXPECT_TRUE(activeInCallback);  // the callback runs before the action
    }
    EXPECT_EQ(bool(go), c.aliveAfter);
    if (go) {
      EXPECT_EQ(go->activeSelf(), c.activeAfter);
      engine::Object::DestroyImmediate(go.get());
    }
  }
}

TEST_F(AnimationEndListenerTest, APlayWithoutCallbackKeepsTheStoredOne) {
  endAction = ActionPreset::Deactivate;  // so that the second start plants an end at all
  AnimationEndListener* listener = Make();
  int first = 0;
  listener->Play(kIn, Count(first));
  StepFrames(2);
  // A null callback does not clear the one given to the first start, which is still waiting
  // because its clip was interrupted.
  listener->Play(kOut, nullptr);
  StepSeconds(Length(kOut) + 0.1);
  EXPECT_EQ(first, 1);  // called at the second clip's end
}

// Both animations refer to one clip asset, so an end event placed on the asset would reach both
// listeners. The three rounds below check that starting, stopping and restarting one listener
// leaves the other's end in place.
TEST_F(AnimationEndListenerTest, ListenersOnOneSharedClipKeepTheirOwnEnds) {
  AnimationEndListener* a = Make();
  AnimationEndListener* b = Make();
  auto shared = AnimationClip::Load(std::string("Anim/") + kIn);
  ASSERT_EQ(a->anim->clip(), b->anim->clip());  // one clip asset for both
  int endsA = 0, endsB = 0;
  a->Play(kIn, Count(endsA));
  b->Play(kIn, Count(endsB));
  StepFrames(5);
  b->clip = shared;  // as a scene may set it
  b->Stop(false);    // must not take a's end with it
  StepSeconds(Length(kIn));
  EXPECT_EQ(endsA, 1);
  // The step above carries the clip past its full length, so b's zero comes from its Stop and not
  // from too short a wait.
  EXPECT_EQ(endsB, 0);
  EXPECT_TRUE(shared->events().empty());  // nobody planted on the shared asset

  // Two plays of one clip at different times each end at their own moment.
  a->Play(kIn, Count(endsA));
  StepSeconds(0.2);
  b->Play(kIn, Count(endsB));
  // The clip of a has now run for its length plus two frames, while b started 0.2 seconds later
  // and is still short of its end. The next 0.2 seconds bring b to the same point, two frames past
  // its length.
  StepSeconds(Length(kIn) - 0.2 + 2 * kFrame);
  EXPECT_EQ(endsA, 2);
  EXPECT_EQ(endsB, 0);
  StepSeconds(0.2);
  EXPECT_EQ(endsB, 1);

  // A start that plants nothing clears only its own copy's events.
  a->Play(kIn, Count(endsA));
  b->Play(kIn, nullptr);
  StepSeconds(Length(kIn) + 0.1);
  EXPECT_EQ(endsA, 3);
  // With no callback and no end action, b's last start has no end to report, so its count stays
  // where the second round left it.
  EXPECT_EQ(endsB, 1);
}

// The listener sits on the parent and the animation on its child, so the end has to cross from one
// object to the other.
TEST_F(AnimationEndListenerTest, HearsTheEndOfAnAnimationOnAChildObject) {
  auto* go = GameObject::Create("Popup");
  auto* banner = GameObject::Create("Banner", go->transform());
  auto* anim = banner->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  anim->AddClipResource(kOut);
  auto* listener = go->AddComponent<AnimationEndListener>();
  listener->anim = anim;
  int ends = 0;
  listener->Play(kOut, Count(ends));
  StepSeconds(Length(kOut) + 0.1);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimationEndListenerTest, DestroyingAListenerGivesTheAnimationItsSharedClipBack) {
  AnimationEndListener* listener = Make();
  engine::Animation* anim = listener->anim.get();
  listener->Play(kIn, [] {});
  // While the listener is in use, the state plays a private copy that carries the end event; the
  // animation's default clip remains the shared asset.
  EXPECT_NE(anim->GetState(kIn)->clip, anim->clip());
  // Destroys the component alone. The object and its animation live on, and must not be left with
  // the copy or its end event.
  engine::Object::DestroyImmediate(listener);
  EXPECT_EQ(anim->GetState(kIn)->clip, anim->clip());
  EXPECT_TRUE(anim->clip()->events().empty());
}

TEST_F(AnimationEndListenerTest, DelayedStarts) {
  struct Case {
    const char* name;
    float delay;
    bool thenPlayAtOnce;  // a second start right after the delayed one
    bool destroyListener, destroyAnimation;
    bool expectDelayedClip;
  };
  const Case cases[] = {
      {"starts after its delay", 2, false, false, false, true},
      {"zero delay starts at once", 0, false, false, false, true},
      {"cancelled by a later start", 2, true, false, false, false},
      {"never reaches a destroyed listener", 2, false, true, false, false},
      {"never reaches a destroyed animation", 2, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationEndListener* listener = Make();
    engine::Ref<GameObject> go(listener->gameObject());
    // Both references are taken before anything is destroyed, since the listener can't be asked
    // for them afterwards.
    engine::Ref<engine::Animation> anim(listener->anim.get());
    // Reports false for a destroyed animation too, so the same checks serve the cases that remove
    // it.
    auto playing = [&] { return anim && anim->IsPlaying(kIn); };
    int delayedEnds = 0, laterEnds = 0;
    listener->Play(c.delay, kIn, Count(delayedEnds), 1);
    EXPECT_EQ(playing(), c.delay <= 0);
    if (c.thenPlayAtOnce) listener->Play(kOut, Count(laterEnds));
    if (c.destroyListener) engine::Object::DestroyImmediate(listener);
    if (c.destroyAnimation) engine::Object::DestroyImmediate(anim.get());
    // With a delay of 2 this stops at 1.9 seconds, before the start is due; the 0.2 seconds
    // stepped further down reach 2.1, just after it.
    StepSeconds(c.delay - 0.1);
    EXPECT_EQ(playing(), c.delay <= 0);
    StepSeconds(0.2);
    EXPECT_EQ(playing(), c.expectDelayedClip);
    // Long enough for the delayed clip to finish had it started, so a count of zero means it was
    // really dropped.
    StepSeconds(Length(kIn) + 0.1);
    EXPECT_EQ(delayedEnds, c.expectDelayedClip ? 1 : 0);
    EXPECT_EQ(laterEnds, c.thenPlayAtOnce ? 1 : 0);
    engine::Object::DestroyImmediate(go.get());
  }
}

TEST_F(AnimationEndListenerTest, SequencePlaysItsClipsBackToBackAfterTheDelay) {
  AnimationEndListener* listener = Make();
  engine::Animation* anim = listener->anim.get();
  std::vector<std::string> names = {kIn, StarClip(2), kOut};
  const std::vector<std::string> given = names;
  int ends = 0;
  listener->PlaySequence(1, names, Count(ends), 1);
  EXPECT_EQ(names, given);  // the caller's list is left alone
  // The checks sit 0.1 seconds around each change. At 0.9 the delay of 1 still holds, at 1.1 the
  // first clip is 0.1 seconds in, and stepping one clip length at a time then lands 0.1 seconds
  // into the next clip. The last step ends 0.1 seconds after the whole sequence, where the
  // callback fires once.
  StepSeconds(0.9);
  EXPECT_FALSE(anim->isPlaying());
  StepSeconds(0.2);
  EXPECT_TRUE(anim->IsPlaying(kIn));
  StepSeconds(Length(kIn));
  EXPECT_TRUE(anim->IsPlaying(StarClip(2)));
  StepSeconds(Length(StarClip(2)));
  EXPECT_TRUE(anim->IsPlaying(kOut));
  EXPECT_EQ(ends, 0);
  StepSeconds(Length(kOut));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(listener->sequence.has_value());
  StepSeconds(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimationEndListenerTest, AnEmptySequenceEndsAtOnce) {
  AnimationEndListener* listener = Make();
  int ends = 0;
  listener->PlaySequence(1, {}, Count(ends), 1);
  // No frame has been stepped, so the callback ran inside the call itself and the delay of one
  // second was not waited for.
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimationEndListenerTest, StopDuringASequenceEndsIt) {
  for (bool forceEnd : {false, true}) {
    SCOPED_TRACE(forceEnd);
    AnimationEndListener* listener = Make();
    engine::Animation* anim = listener->anim.get();
    int ends = 0;
    listener->PlaySequence({kIn, kOut}, Count(ends), 1);
    StepSeconds(0.1);
    listener->Stop(forceEnd);
    EXPECT_FALSE(anim->isPlaying());
    // Outlasts both clips together, so a second clip that was still queued would have started, and
    // its end would have been counted.
    StepSeconds(Length(kIn) + Length(kOut) + 0.5);
    EXPECT_FALSE(anim->isPlaying());
    // Holds for both values of forceEnd: a stopped sequence drops its callback.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(listener->sequence.has_value());
    engine::Object::DestroyImmediate(listener->gameObject());
  }
}

TEST_F(AnimationEndListenerTest, StopCancelsADelayedStart) {
  AnimationEndListener* listener = Make();
  int ends = 0;
  listener->Play(0.5f, kIn, Count(ends), 1);
  listener->Stop(false);
  // The start was due after 0.5 seconds and would have ended one clip length later, so this wait
  // covers the whole run that must not happen.
  StepSeconds(Length(kIn) + 1);
  EXPECT_FALSE(listener->anim->isPlaying());
  EXPECT_EQ(ends, 0);
}

TEST_F(AnimationEndListenerTest, ResumeAfterACrossFadeFadesInFromTheMiddle) {
  AnimationEndListener* listener = Make();
  engine::Animation* anim = listener->anim.get();
  listener->Cross(kIn, nullptr);
  EXPECT_TRUE(listener->isCrossFade);
  StepSeconds(0.1);
  // Stop leaves isCrossFade set, and that is what makes the Resume below fade its clip in instead
  // of switching to it.
  listener->Stop(false);
  int ends = 0;
  // The first argument is a position as a fraction of the clip, not a delay: 0.5 starts halfway
  // through.
  listener->Resume(0.5f, kOut, Count(ends), 1);
  engine::AnimationState* state = anim->GetState(kOut);
  EXPECT_NEAR(state->normalizedTime(), 0.5, 1e-6);
  EXPECT_TRUE(listener->isCrossFade);
  StepFrames(1);
  EXPECT_GT(state->weight, 0.0f);
  EXPECT_LT(state->weight, 1.0f);  // fading in, not played at full weight
  // Half the clip is left and one frame of it has already been stepped, so this stops two frames
  // before the end. The three frames after it go one frame past.
  StepSeconds(Length(kOut) / 2 - 3 * kFrame);
  EXPECT_EQ(ends, 0);
  StepFrames(3);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimationEndListenerTest, CrossAndPlayStartTheirClipsAtTheGivenSpeed) {
  struct Case {
    const char* name;
    bool cross;
    float speed;
  };
  for (const Case& c : {Case{"play", false, 2}, Case{"cross", true, 2}, Case{"play, half", false, 0.5f}}) {
    SCOPED_TRACE(c.name);
    AnimationEndListener* listener = Make();
    int ends = 0;
    if (c.cross)
      listener->Cross(kOut, Count(ends), c.speed);
    else
      listener->Play(kOut, Count(ends), c.speed);
    EXPECT_EQ(listener->isCrossFade, c.cross);
    EXPECT_FLOAT_EQ(listener->anim->GetState(kOut)->speed, c.speed);
    // Speed divides the running time: a clip of one second ends after 0.5 seconds at speed 2 and
    // after 2 seconds at speed 0.5.
    StepSeconds(Length(kOut) / c.speed - 2 * kFrame);
    EXPECT_EQ(ends, 0);
    StepFrames(3);
    EXPECT_EQ(ends, 1);
    engine::Object::DestroyImmediate(listener->gameObject());
  }
}

TEST_F(AnimationEndListenerTest, DefaultClipFormsAndDuration) {
  AnimationEndListener* listener = Make();
  EXPECT_FLOAT_EQ(listener->duration(), Length(kIn));
  int ends = 0;
  // Without a name the listener plays the animation's default clip and records that clip's name as
  // the last one played.
  listener->Play(Count(ends));
  EXPECT_EQ(listener->lastPlayedClip, kIn);
  StepSeconds(Length(kIn) / 2);
  EXPECT_NEAR(AnimationEndListenerExtension::GetProgress(listener), 0.5f, 0.05f);
  EXPECT_NEAR(AnimationEndListenerExtension::GetProgress(listener, kIn), 0.5f, 0.05f);
  AnimationEndListenerExtension::SetSpeed(listener, kIn, 3);
  EXPECT_FLOAT_EQ(listener->anim->GetState(kIn)->speed, 3);
  AnimationEndListenerExtension::SetSpeed(listener, 2);  // no `clip` set: nothing
  EXPECT_FLOAT_EQ(listener->anim->GetState(kIn)->speed, 3);
  // Once the listener has a clip of its own, the form of SetSpeed without a name acts on that
  // clip's state.
  listener->clip = listener->anim->clip();
  AnimationEndListenerExtension::SetSpeed(listener, 1);
  EXPECT_FLOAT_EQ(listener->anim->GetState(kIn)->speed, 1);
}

TEST_F(AnimationEndListenerTest, IsPlayingIsFalseWhileTheObjectIsInactive) {
  AnimationEndListener* listener = Make();
  listener->Play(kIn, nullptr);
  EXPECT_TRUE(listener->isPlaying());
  // The clip is not stopped here; hiding the object is enough to make isPlaying false.
  listener->gameObject()->SetActive(false);
  EXPECT_FALSE(listener->isPlaying());
}

TEST_F(AnimationEndListenerTest, StartsWithoutAnAnimationDoNothing) {
  AnimationEndListener* listener = Make();
  // Play normally shows its object, so an object that is still hidden afterwards tells that the
  // call gave up before that step.
  listener->gameObject()->SetActive(false);
  int ends = 0;
  listener->Play(1, kIn, Count(ends), 1);
  listener->anim = nullptr;
  listener->Play(kIn, Count(ends));  // cancels the delayed start all the same
  EXPECT_FALSE(listener->gameObject()->activeSelf());
  // Goes well past the one-second delay, when the cancelled start would have been due.
  StepSeconds(3);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(listener->duration(), 0);
}

}  // namespace
}  // namespace Korvi
