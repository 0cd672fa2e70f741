// Several child animations started together; the end rides on the longest.
#include "ui/anim/AnimationSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

// Builds a clip that moves x from 0 to 1 over the given length. The tests look a clip's state up
// by this name, so it has to be unique within a sequence.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length) {
  auto clip = engine::AnimationClip::FromJson(nlohmann::json::parse(
      R"({"name": ")" + name + R"(", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [)" +
      std::to_string(length) + ", 1]]}]}"));
  // The text from std::to_string carries six decimals, so the length is set again from the float
  // itself and the sums of length and delay stay exact enough to compare.
  clip->length = length;
  return clip;
}

struct ItemSpec {
  float length, delay;
};

class AnimationSequenceTest : public EngineTest {
 protected:
  // A sequence object whose children each carry one animation, as a scene lays it out.
  AnimationSequence* Make(const std::vector<ItemSpec>& specs, bool autoPlay = false) {
    // The lambda copies specs and autoPlay because the template keeps it and runs it at
    // Instantiate. Tests that call Make several times reuse the one name, so the latest
    // registration has to win.
    engine::Templates::Register("UI/Sequence", [specs, autoPlay](engine::GameObject& root) {
      auto* sequence = root.AddComponent<AnimationSequence>();
      sequence->autoPlay = autoPlay;
      for (size_t i = 0; i < specs.size(); ++i) {
        auto* child = engine::GameObject::Create("Item" + std::to_string(i), root.transform());
        auto* anim = child->AddComponent<engine::Animation>();
        // A clip that started by itself would already be playing before its delay had passed, and
        // the checks on Playing would mean nothing.
        anim->playAutomatically = false;
        anim->SetClip(Clip("Clip" + std::to_string(i), specs[i].length));
        SequenceItem item;
        item.anim = anim;
        item.delay = specs[i].delay;
        sequence->items.push_back(item);
      }
    });
    return engine::Templates::Instantiate("UI/Sequence")->GetComponent<AnimationSequence>();
  }
  static bool Playing(const AnimationSequence* s, size_t i) { return s->items[i].anim->isPlaying(); }
};

TEST_F(AnimationSequenceTest, DurationIsTheLongestClipPlusDelay) {
  struct Case {
    const char* name;
    std::vector<ItemSpec> items;
    float duration;
  };
  // The duration is the largest length plus delay, and 0 for no items. In the third case 1.0 + 0.5
  // beats 1.2 + 0, giving 1.5, although the second clip is the longer one.
  const Case cases[] = {
      {"no items", {}, 0},
      {"one item", {{1.0f, 0}}, 1.0f},
      {"the delay counts", {{1.0f, 0.5f}, {1.2f, 0}}, 1.5f},
      {"equal totals", {{1.0f, 0.5f}, {1.5f, 0}}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationSequence* s = Make(c.items);
    EXPECT_FLOAT_EQ(s->duration(), c.duration);
    engine::Object::DestroyImmediate(s->gameObject());
  }
}

// Both items total 1.5 seconds. The end callback hangs on a clip event of one item, and a tie goes
// to the earlier one, so item 0 holds the event and item 1 none.
TEST_F(AnimationSequenceTest, TheEndRidesOnTheFirstLongestItem) {
  AnimationSequence* s = Make({{1.0f, 0.5f}, {1.5f, 0}});
  int ends = 0;
  s->Play([&] { ++ends; });
  auto events = [&](size_t i) { return s->items[i].anim->GetState("Clip" + std::to_string(i))->clip->events().size(); };
  EXPECT_EQ(events(0), 1u);
  EXPECT_EQ(events(1), 0u);
  EXPECT_FALSE(Playing(s, 0));  // waits for its delay
  EXPECT_TRUE(Playing(s, 1));
  EXPECT_TRUE(s->isPlaying());
  // The steps add up to 0.55, 1.45 and 1.55 seconds: just past the delay of 0.5, just short of the
  // total of 1.5, and just past it.
  StepSeconds(0.55);
  EXPECT_TRUE(Playing(s, 0));
  StepSeconds(0.9);
  EXPECT_EQ(ends, 0);
  StepSeconds(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(s->isPlaying());
  // The end event is taken off the clip once it has fired, so it cannot ride along into a later
  // play.
  EXPECT_EQ(events(0), 0u);
  StepSeconds(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimationSequenceTest, PlayWhilePlayingRestartsFromTheBeginning) {
  AnimationSequence* s = Make({{1.0f, 0.5f}, {1.2f, 0}});
  int first = 0, second = 0;
  s->Play([&] { ++first; });
  StepSeconds(0.3);
  s->Play([&] { ++second; });
  EXPECT_NEAR(s->items[1].anim->GetState("Clip1")->time, 0, 1e-6);
  EXPECT_FALSE(Playing(s, 0));  // the first play's pending start is gone
  // This reaches 0.45 seconds after the restart but 0.75 after the first Play. A start left over
  // from the first play would have come at 0.5 and shown here.
  StepSeconds(0.45);
  EXPECT_FALSE(Playing(s, 0));
  StepSeconds(0.1);
  EXPECT_TRUE(Playing(s, 0));
  StepSeconds(1.1);
  // A restart drops the first callback without calling it. By now 1.65 seconds have passed since
  // the second Play, beyond its total of 1.5.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AnimationSequenceTest, StopCancelsStartsAndCallbacks) {
  AnimationSequence* s = Make({{1.0f, 0.5f}, {0.5f, 0}});
  int ends = 0;
  s->Play([&] { ++ends; });
  // At 0.2 seconds item 0 still waits for its delay and item 1 is midway, so Stop has to deal with
  // a pending start as well as a running clip.
  StepSeconds(0.2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->delays.empty());
  EXPECT_TRUE(s->events.empty());
  StepSeconds(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(ends, 0);
}

TEST_F(AnimationSequenceTest, ADelayedStartActivatesItsObjectAndNeverOutlivesTheSequence) {
  AnimationSequence* s = Make({{0.5f, 0.5f}});
  engine::Animation* anim = s->items[0].anim.get();
  anim->gameObject()->SetActive(false);
  // A null callback is accepted: the sequence plays with nobody to tell about its end.
  s->Play(nullptr);
  StepSeconds(0.6);
  EXPECT_TRUE(anim->gameObject()->activeSelf());
  EXPECT_TRUE(anim->isPlaying());

  AnimationSequence* other = Make({{0.5f, 0.5f}});
  engine::Animation* otherAnim = other->items[0].anim.get();
  otherAnim->gameObject()->SetActive(false);
  other->Play(nullptr);
  // Detached from its parent, the animation is not destroyed with the sequence, so a start that
  // was still pending would find a live object and switch it on.
  otherAnim->transform()->SetParent(nullptr);  // the animation outlives its sequence
  engine::Object::DestroyImmediate(other->gameObject());
  StepSeconds(1);
  EXPECT_FALSE(otherAnim->gameObject()->activeSelf());
}

TEST_F(AnimationSequenceTest, AutoPlayStartsOnTheFirstFrame) {
  for (bool autoPlay : {true, false}) {
    SCOPED_TRACE(autoPlay);
    AnimationSequence* s = Make({{1.0f, 0}}, autoPlay);
    EXPECT_FALSE(s->isPlaying());
    // autoPlay takes effect with the first frame and not inside Instantiate, which leaves a caller
    // time to change the sequence before it runs.
    StepFrames(1);
    EXPECT_EQ(s->isPlaying(), autoPlay);
    engine::Object::DestroyImmediate(s->gameObject());
  }
}

}  // namespace
}  // namespace Korvi
