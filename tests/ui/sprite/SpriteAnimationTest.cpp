// Frame-by-frame sprite animation, its random replay, and sprite sizing.
#include "ui/sprite/SpriteAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/math/MathUtil.h"
#include "foundation/math/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"
#include "ui/sprite/SpriteAnimationRandomPlay.h"
#include "ui/sprite/SpriteObject.h"

namespace Korvi {
namespace {

std::shared_ptr<const engine::Sprite> Frame(const std::string& name, float width = 64, float height = 32) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->rect = engine::Rect(0, 0, width, height);
  return sprite;
}

struct AnimSpec {
  std::vector<float> durations;  // one frame per entry; used with per-frame durations
  int fps = 30;
  bool useFrameDuration = false;
  float speed = 1;
  bool loop = true;
  bool playOnAwake = true;
};

// Frame changes seen: when (seconds) and which frame.
struct Change {
  double at;
  std::string frame;
};

class SpriteAnimationTest : public EngineTest {
 protected:
  void TearDown() override {
    MathUtil::SetGenerator(nullptr);
    EngineTest::TearDown();
  }

  // The renderer and the animation on one object, as a scene sets them up.
  SpriteAnimation* Make(const AnimSpec& spec, bool withSpriteObject = false) {
    engine::Templates::Register("UI/Flipbook", [spec, withSpriteObject](engine::GameObject& root) {
      auto* renderer = root.AddComponent<engine::SpriteRenderer>();
      if (withSpriteObject) root.AddComponent<SpriteObject>()->sprite = renderer;
      auto* anim = root.AddComponent<SpriteAnimation>();
      anim->sprTarget = renderer;
      anim->fps = spec.fps;
      anim->useFrameDuration = spec.useFrameDuration;
      anim->speed = spec.speed;
      anim->useLoop = spec.loop;
      anim->playOnAwake = spec.playOnAwake;
      for (size_t i = 0; i < spec.durations.size(); ++i)
        anim->frames.push_back({Frame("F" + std::to_string(i)), spec.durations[i]});
      engine::ui::EventDelegate::Add(anim->onComplete, [] {});
    });
    anim = engine::Templates::Instantiate("UI/Flipbook")->GetComponent<SpriteAnimation>();
    engine::ui::EventDelegate::Set(anim->onComplete, [this] { ++completes; });
    return anim;
  }
  std::string Shown() const {
    auto* r = anim->gameObject()->GetComponent<engine::SpriteRenderer>();
    return r->sprite ? r->sprite->name : "";
  }
  std::vector<Change> Watch(double seconds, double dt) {
    std::vector<Change> changes;
    std::string last = Shown();
    double t = 0;
    while (t + 1e-9 < seconds) {
      StepFrames(1, dt);
      t += dt;
      if (Shown() != last) changes.push_back({t, last = Shown()});
    }
    return changes;
  }

  SpriteAnimation* anim = nullptr;
  int completes = 0;
};

TEST_F(SpriteAnimationTest, FramesAdvanceAtTheirRate) {
  struct Case {
    const char* name;
    AnimSpec spec;
    double seconds, dt;
    std::vector<Change> changes;
    int completes;
    bool playingAfter;
  };
  const double f = 1.0 / 30;
  const Case cases[] = {
      {"two frames at 30 fps, looping",
       {{0, 0}},
       0.2,
       0.005,
       {{f, "F1"}, {2 * f, "F0"}, {3 * f, "F1"}, {4 * f, "F0"}, {5 * f, "F1"}},
       2,
       true},
      {"once: the last frame stays",
       {{0, 0, 0}, 30, false, 1, false},
       0.3,
       0.005,
       {{f, "F1"}, {2 * f, "F2"}},
       1,
       false},
      {"a single frame never advances", {{0}}, 0.5, 0.005, {}, 0, true},
      {"per-frame durations at speed 2",
       {{0.2f, 0.4f, 0.2f}, 30, true, 2, false},
       0.5,
       0.005,
       {{0.1, "F1"}, {0.3, "F2"}},
       1,
       false},
      {"a long frame gap skips frames", {{0, 0, 0, 0}, 30, false, 1, false}, 0.11, 0.11, {{0.11, "F3"}}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    completes = 0;
    Make(c.spec);
    EXPECT_TRUE(anim->ready());
    EXPECT_EQ(Shown(), "F0");
    std::vector<Change> changes = Watch(c.seconds, c.dt);
    ASSERT_EQ(changes.size(), c.changes.size());
    for (size_t i = 0; i < changes.size(); ++i) {
      EXPECT_NEAR(changes[i].at, c.changes[i].at, c.dt + 1e-6) << i;
      EXPECT_EQ(changes[i].frame, c.changes[i].frame) << i;
    }
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(anim->isPlaying(), c.playingAfter);
    engine::Object::DestroyImmediate(anim->gameObject());
  }
}

TEST_F(SpriteAnimationTest, ANonLoopingPassEndsWithItsIndexBackAtZero) {
  Make({{0, 0}, 30, false, 1, false});
  Watch(1, 0.01);
  EXPECT_EQ(Shown(), "F1");
  EXPECT_EQ(anim->idx, 0);
  EXPECT_EQ(completes, 1);
  anim->Play();
  EXPECT_EQ(Shown(), "F0");
  Watch(1, 0.01);
  EXPECT_EQ(completes, 2);
}

TEST_F(SpriteAnimationTest, HasSpriteAndHasAnimation) {
  struct Case {
    const char* name;
    AnimSpec spec;
    bool hasSprite, hasAnimation;
  };
  const Case cases[] = {
      {"no frames", {{}}, false, false},
      {"one frame", {{0}}, true, false},
      {"two frames", {{0, 0}}, true, true},
      {"fps 0", {{0, 0}, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.spec);
    EXPECT_EQ(anim->hasSprite, c.hasSprite);
    EXPECT_EQ(anim->hasAnimation, c.hasAnimation);
    StepFrames(10);  // never throws or spins
    engine::Object::DestroyImmediate(anim->gameObject());
  }
}

TEST_F(SpriteAnimationTest, FramesOfNoTimeDoNotHangTheFrame) {
  Make({{0, 0, 0}, 30, true});
  StepFrames(3);  // returns: at most a frame's change per step
  EXPECT_EQ(Shown(), "F0");
  EXPECT_EQ(completes, 1);
}

TEST_F(SpriteAnimationTest, GotoAndStopThenResume) {
  Make({{0, 0, 0, 0}, 10});
  anim->GotoAndStop(2);
  EXPECT_EQ(Shown(), "F2");
  EXPECT_FALSE(anim->isPlaying());
  StepSeconds(0.5);
  EXPECT_EQ(Shown(), "F2");
  anim->Resume();
  std::vector<Change> changes = Watch(0.25, 0.01);
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes[0].frame, "F3");
  EXPECT_NEAR(changes[0].at, 0.1, 0.011);
  EXPECT_EQ(changes[1].frame, "F0");
}

TEST_F(SpriteAnimationTest, RateAndSpeedSetters) {
  Make({{0.2f, 0.4f}, 30, true, 1, true, false});
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->frameTime, 0.2f);
  anim->SetAnimationSpeed(2);
  EXPECT_FLOAT_EQ(anim->frameTime, 0.1f);
  anim->SetFramesPerSecond(10);  // also with per-frame durations, until the next frame
  EXPECT_FLOAT_EQ(anim->frameTime, 0.05f);
  EXPECT_EQ(anim->framesPerSecond(), 10);
  EXPECT_FLOAT_EQ(anim->animationSpeed(), 2);
  anim->SetLoop(false);
  EXPECT_FALSE(anim->loop());
  EXPECT_EQ(anim->totalFrames(), 2);
}

TEST_F(SpriteAnimationTest, DisposeDestroysTheSpriteObjectOrItsOwnObject) {
  for (bool withSpriteObject : {true, false}) {
    SCOPED_TRACE(withSpriteObject);
    Make({{0, 0}}, withSpriteObject);
    engine::Ref<engine::GameObject> go(anim->gameObject());
    anim->Dispose();
    EXPECT_FALSE(go);
  }
}

TEST_F(SpriteAnimationTest, RandomReplayHidesBetweenRuns) {
  auto random = std::make_shared<ScriptedSeededRandom>();
  random->doubles = {0.0, 0.0};
  MathUtil::SetGenerator(random);
  engine::Templates::Register("UI/Sparkle", [](engine::GameObject& root) {
    auto* holder = engine::GameObject::Create("Sparkle", root.transform());
    auto* renderer = holder->AddComponent<engine::SpriteRenderer>();
    auto* anim = holder->AddComponent<SpriteAnimation>();
    anim->sprTarget = renderer;
    anim->fps = 10;
    anim->useLoop = false;
    anim->frames = {{Frame("F0"), 0}, {Frame("F1"), 0}};
    auto* player = root.AddComponent<SpriteAnimationRandomPlay>();
    player->anim = anim;
    player->startDelay = 1;
    player->disableOnEnd = true;
  });
  auto* player = engine::Templates::Instantiate("UI/Sparkle")->GetComponent<SpriteAnimationRandomPlay>();
  engine::GameObject* sparkle = player->spriteAnimation()->gameObject();
  EXPECT_EQ(player->target(), sparkle->GetComponent<engine::SpriteRenderer>());
  struct Sample {
    double at;
    bool visible;
  };
  // Hidden for the start delay, a 0.2 s run, hidden for the 2 s pause, the next run.
  const Sample samples[] = {{0.5, false}, {1.1, true}, {1.3, false}, {3.1, false}, {3.3, true}, {3.5, false}};
  double t = 0;
  for (const Sample& s : samples) {
    StepSeconds(s.at - t, 0.01);
    t = s.at;
    EXPECT_EQ(sparkle->activeSelf(), s.visible) << s.at;
  }
  engine::Object::DestroyImmediate(player);
  StepSeconds(6);  // the pending run dies with its player
  EXPECT_FALSE(sparkle->activeSelf());
  EXPECT_TRUE(sparkle->GetComponent<SpriteAnimation>()->onComplete.empty());
}

TEST_F(SpriteAnimationTest, PlayRunsAtOnceAndCancelsThePendingRun) {
  auto random = std::make_shared<ScriptedSeededRandom>();
  random->doubles = {0.0};
  MathUtil::SetGenerator(random);
  Make({{0, 0}, 10, false, 1, false});
  auto* player = anim->gameObject()->AddComponent<SpriteAnimationRandomPlay>();
  player->anim = anim;
  StepSeconds(0.35, 0.01);  // one run done, its pause begun
  EXPECT_EQ(completes, 1);
  player->Play();
  EXPECT_TRUE(anim->isPlaying());
  StepSeconds(0.3, 0.01);
  EXPECT_EQ(completes, 2);
}

TEST_F(SpriteAnimationTest, SpriteObjectSizesByPixels) {
  struct Case {
    const char* name;
    bool byRadius;
    float value, scale, radius, size;
  };
  const Case cases[] = {
      {"size 32", false, 32, 0.5f, 16, 32},
      {"radius 32", true, 32, 1, 32, 64},
      {"size 128", false, 128, 2, 64, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = engine::GameObject::Create("Dot");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = Frame("Dot", 64, 48);
    go->SetActive(false);
    auto* object = go->AddComponent<SpriteObject>();
    object->sprite = renderer;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(object->PPU, 100);
    EXPECT_FLOAT_EQ(object->UPP, 0.01f);
    EXPECT_FLOAT_EQ(object->pixelSize.x, 64);
    EXPECT_FLOAT_EQ(object->unitSize.y, 0.48f);
    if (c.byRadius)
      object->radius(c.value);
    else
      object->size(c.value);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(go->transform()->localScale().z, c.scale);
    EXPECT_FLOAT_EQ(object->radius(), c.radius);
    EXPECT_FLOAT_EQ(object->size(), c.size);
    object->SetPosition({1.5f, -0.25f, 0});
    EXPECT_FLOAT_EQ(object->x(), 150);
    EXPECT_FLOAT_EQ(object->y(), -25);
    object->Dispose();
  }
}

TEST_F(SpriteAnimationTest, ASpriteOfNoWidthIsNotSizedByDividingByZero) {
  auto* go = engine::GameObject::Create("Empty");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  go->SetActive(false);
  go->AddComponent<SpriteObject>()->sprite = renderer;
  go->SetActive(true);
  go->GetComponent<SpriteObject>()->size(32);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);
  EXPECT_EQ(CountLogs("[SpriteObject]", engine::LogType::Warning), 1);
  go->GetComponent<SpriteObject>()->SetColor(engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(renderer->color.g, 0);
}

}  // namespace
}  // namespace Korvi
