// The animation component on scene objects, stepped by the engine's frames.
#include <gtest/gtest.h>

#include <map>

#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/UISprite.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Bad JSON or a clip that FromJson refuses throws here, so a typo in a test's clip fails that test
// instead of giving an empty clip.
std::shared_ptr<AnimationClip> Clip(const char* json) { return AnimationClip::FromJson(nlohmann::json::parse(json)); }

// Sits on the same object as the animation component, which hands it the events of the playing
// clip. Each entry has the form name@frame, so a test can check the exact frame as well as the
// order.
class EventLog : public Behaviour, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(const AnimationEvent& e, AnimationState& s) override {
    fired.push_back(e.functionName + "@" + std::to_string(Time::frameCount()));
    // Keep this as the last statement: it destroys the object that owns this component, so neither
    // fired nor any other member may be touched after it.
    if (destroyOnEvent) Object::DestroyImmediate(gameObject());
  }
  std::vector<std::string> fired;
  bool destroyOnEvent = false;
};

class AnimationComponentTest : public EngineTest {
 protected:
  // Builds the chain Cat > Head > Ear. Curve paths start below the object that carries the
  // component, so the ear is "Head/Ear" and an empty or absent path means the cat itself.
  GameObject* MakeCat() {
    GameObject* cat = GameObject::Create("Cat");
    GameObject* head = GameObject::Create("Head", cat->transform());
    GameObject::Create("Ear", head->transform());
    return cat;
  }
};

TEST_F(AnimationComponentTest, ClipPosesDescendantsByPathAtExactFrameTimes) {
  GameObject* cat = MakeCat();
  auto* anim = cat->AddComponent<Animation>();
  // With automatic play off, the clip's time starts at the explicit Play below, after both
  // transforms have been looked up.
  anim->playAutomatically = false;
  anim->SetClip(Clip(R"({"name": "Nod", "curves": [
      {"path": "Head", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]},
      {"path": "Head/Ear", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
      {"property": "localScale.x", "keys": [[0, 1], [1, 3]]}]})"));
  Transform* head = cat->transform()->Find("Head");
  Transform* ear = cat->transform()->Find("Head/Ear");
  ASSERT_TRUE(anim->Play());
  // A frame is 1/60 s, so 15 of them reach a quarter of each curve: head y is 2 * 0.25 = 0.5, ear
  // z is 90 * 0.25 = 22.5, and scale x is 1 + 2 * 0.25 = 1.5.
  StepFrames(15);  // 0.25 s
  EXPECT_NEAR(head->localPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(ear->localEulerAngles().z, 22.5f, 1e-2f);
  EXPECT_NEAR(cat->transform()->localScale().x, 1.5f, 1e-4f);
  // This makes 60 frames, exactly the clip's length. The last pose has to be written on the same
  // frame that stops the clip.
  StepFrames(45);
  EXPECT_NEAR(head->localPosition().y, 2.0f, 1e-4f);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationComponentTest, EventsReachReceiversOnTheFrameTheirTimeIsPassed) {
  GameObject* cat = MakeCat();
  auto* log = cat->AddComponent<EventLog>();
  auto* anim = cat->AddComponent<Animation>();
  auto clip = Clip(
      R"({"name": "Blink", "length": 1, "events": [{"time": 0.5, "function": "Half"}, {"time": 1, "function": "OnEnd"}]})");
  anim->SetClip(clip);  // plays by itself from its first frame
  // The number the next stepped frame will carry. The n-th frame from here is first + n - 1, so
  // the 30th, at 0.5 s, is first + 29 and the 60th, at 1 s, is first + 59.
  long first = Time::frameCount() + 1;
  StepFrames(29);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_TRUE(log->fired.empty()) << "29 frames are short of 0.5 s";
  StepFrames(1);
  ASSERT_EQ(log->fired.size(), 1u);
  EXPECT_EQ(log->fired[0], "Half@" + std::to_string(first + 29));
  StepFrames(30);
  ASSERT_EQ(log->fired.size(), 2u);
  EXPECT_EQ(log->fired[1], "OnEnd@" + std::to_string(first + 59));
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationComponentTest, ActiveCurvesSwitchObjectsAndColourCurvesUseTheInstalledAccess) {
  std::map<GameObject*, Color> colours;
  // The reader returns nullopt for an object without a colour, and the writer reports success with
  // true. Both hold a reference to the local map above, so they must not be used once this test
  // has returned.
  Animation::SetColorAccess({[&](GameObject& go) -> std::optional<Color> {
                               auto it = colours.find(&go);
                               if (it == colours.end()) return std::nullopt;
                               return it->second;
                             },
                             [&](GameObject& go, const Color& c) {
                               colours[&go] = c;
                               return true;
                             }});
  GameObject* cat = MakeCat();
  GameObject* ear = cat->transform()->Find("Head/Ear")->gameObject();
  // Gives the ear a colour to read. Without this entry the reader would answer nullopt for it.
  colours[ear] = Color::white();
  auto* anim = cat->AddComponent<Animation>();
  anim->SetClip(Clip(R"({"name": "Fade", "curves": [
      {"path": "Head/Ear", "property": "alpha", "keys": [[0, 1], [1, 0]]},
      {"path": "Head/Ear", "property": "color.g", "keys": [[0, 1], [1, 0.5]]},
      {"path": "Head", "property": "active", "interpolation": "constant", "keys": [[0, 1], [0.5, 0]]}]})"));
  // At 0.25 s alpha is 1 - 0.25 = 0.75 and green is 1 - 0.5 * 0.25 = 0.875. Two curves write
  // different channels of one colour, so neither may undo the other's write. The constant "active"
  // curve still holds its first key, 1.
  StepFrames(15);
  EXPECT_NEAR(colours[ear].a, 0.75f, 1e-4f);
  EXPECT_NEAR(colours[ear].g, 0.875f, 1e-4f);
  EXPECT_TRUE(cat->transform()->Find("Head")->gameObject()->activeSelf());
  // 31 frames in all, one more than the 30 that make 0.5 s, so rounding in the summed time cannot
  // leave the key at 0.5 unreached.
  StepFrames(16);
  EXPECT_FALSE(cat->transform()->Find("Head")->gameObject()->activeSelf());
  // The access is static and would outlive the map its lambdas refer to. Use EXPECT rather than
  // ASSERT above this line, because a failed ASSERT returns early and would skip the reset.
  Animation::SetColorAccess({});
}

TEST_F(AnimationComponentTest, ColourCurvesReachSpritesAndWidgetsByDefault) {
  GameObject* root = GameObject::Create("Banner");
  auto* sprite = GameObject::Create("Glow", root->transform())->AddComponent<SpriteRenderer>();
  auto* widget = GameObject::Create("Label", root->transform())->AddComponent<ui::UISprite>();
  auto* anim = root->AddComponent<Animation>();
  anim->SetClip(Clip(R"({"name": "In", "curves": [
      {"path": "Glow", "property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"path": "Label", "property": "color.r", "keys": [[0, 1], [1, 0]]}]})"));
  // Half of the one-second clip: the sprite's alpha has risen to 0.5 and the widget's red has
  // fallen to 0.5. No colour access is installed here, so the built-in handling of both component
  // types is what gets tested.
  StepFrames(30);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(widget->color.r, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(widget->color.g, 1.0f) << "other channels are left alone";
}

TEST_F(AnimationComponentTest, CrossFadeBlendsTwoClipsOnTheObject) {
  GameObject* cat = MakeCat();
  auto* anim = cat->AddComponent<Animation>();
  anim->playAutomatically = false;
  anim->AddClip(Clip(
      R"({"name": "Low", "wrapMode": "Loop", "length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]})"));
  anim->AddClip(Clip(
      R"({"name": "High", "wrapMode": "Loop", "length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 4], [1, 4]]}]})"));
  anim->Play("Low");
  // Low has to be playing already, or there would be nothing to fade from. Low holds x at 0 and
  // High holds it at 4, so x is four times High's weight.
  StepFrames(1);
  anim->CrossFade("High", 0.5f);
  // 0.25 s of a 0.5 s fade gives High a weight of 0.5, and x = 0 * 0.5 + 4 * 0.5 = 2.
  StepFrames(15);  // half the fade
  EXPECT_NEAR(anim->GetState("High")->weight, 0.5f, 1e-4f);
  EXPECT_NEAR(cat->transform()->localPosition().x, 2.0f, 1e-3f);
  StepFrames(15);
  EXPECT_FALSE(anim->IsPlaying("Low"));
  EXPECT_NEAR(cat->transform()->localPosition().x, 4.0f, 1e-4f);
}

TEST_F(AnimationComponentTest, AHandlerThatDestroysTheObjectEndsTheStepSafely) {
  GameObject* cat = MakeCat();
  auto* log = cat->AddComponent<EventLog>();
  log->destroyOnEvent = true;
  auto* anim = cat->AddComponent<Animation>();
  anim->SetClip(Clip(
      R"({"name": "Boom", "length": 0.1, "events": [{"time": 0.05, "function": "A"}, {"time": 0.06, "function": "B"}]})"));
  // Tests false once its object is destroyed. The raw pointers cat, log and anim dangle after the
  // steps below, so only this may be read.
  Ref<GameObject> ref(cat);
  // "A" is due at about the third frame (3 / 60 = 0.05 s), and its handler destroys the object
  // during the step. The frames left over show that the engine carries on without it.
  StepFrames(10);
  EXPECT_FALSE(ref);
}

TEST_F(AnimationComponentTest, DisabledComponentDoesNotMoveOn) {
  GameObject* cat = MakeCat();
  auto* anim = cat->AddComponent<Animation>();
  anim->SetClip(Clip(R"({"name": "Slide", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})"));
  StepFrames(6);
  anim->SetEnabled(false);
  // Half a second passes while disabled, yet the state stays at 6 / 60 = 0.1 s. Six more frames
  // after enabling bring x to 0.2; had time run on, it would be 0.7.
  StepFrames(30);
  EXPECT_NEAR(anim->GetState("Slide")->time, 0.1, 1e-4);
  anim->SetEnabled(true);
  StepFrames(6);
  EXPECT_NEAR(cat->transform()->localPosition().x, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace engine
