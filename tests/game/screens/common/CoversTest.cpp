/*
 * Checks the panels that cover the lobby for a moment: the transition that hides a view change,
 * the act that plays a group of tweeners, and the banners that close on their own. Popups are
 * handed to BuildWith as plain builder functions, opened through the manager, and then time is
 * stepped and the open popups and logged lines are compared. Order is read from one shared list,
 * where views log their entry and Listen adds a line for a closed panel. Because a builder takes
 * just the parent, the transition's delays reach it through a global that has to be filled before
 * the lobby is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/screens/common/PanelRewardStageEnter.h"
#include "game/screens/common/PanelSolve.h"
#include "game/screens/common/PanelTransition.h"
#include "game/screens/common/PanelTutorialStageEnter.h"
#include "game/screens/common/TweenAct.h"
#include "platform/engine/Subscription.h"
#include "platform/widgets/Tweeners.h"
#include "shell/core/GameEventType.h"
#include "tests/game/screens/common/ScreenTestSupport.h"

namespace {

using Korvi::GameEventType;
using Korvi::PopupType;

struct Timing {
  float delay, duration;
};

// The tweener is left disabled, so it does not start with its object but waits for whatever plays
// it.
engine::ui::TweenAlpha* AddTweener(engine::GameObject* go, Timing t) {
  auto* tweener = go->AddComponent<engine::ui::TweenAlpha>();
  tweener->from = 0;
  tweener->to = 1;
  tweener->delay = t.delay;
  tweener->duration = t.duration;
  tweener->SetEnabled(false);
  return tweener;
}

// The delays of the cover being tested; the builder reads them.
std::vector<float> coverDelays;

// Each entry of coverDelays becomes one child under TweenRoot with a 0.25 s fade, so delays {0,
// 0.35} give a cover whose last tweener ends at 0.35 + 0.25 = 0.6 s.
PopupBase* BuildCover(engine::Transform* parent) {
  engine::GameObject* go = engine::ui::Make::Child(parent, "Cover");
  go->AddComponent<engine::ui::UIPanel>();
  engine::GameObject* root = engine::ui::Make::Child(go, "TweenRoot");
  for (std::size_t i = 0; i < coverDelays.size(); ++i)
    AddTweener(engine::ui::Make::Child(root, "Part" + std::to_string(i)), {coverDelays[i], 0.25f});
  auto* cover = go->AddComponent<PanelTransition>();
  cover->tweenRoot = root;
  go->SetActive(false);
  return cover;
}
// Wraps T::Create in the exact function type BuildWith takes, since a pointer to a function
// returning T* does not convert to one returning PopupBase*.
template <class T>
PopupBase* Make(engine::Transform* parent) {
  return T::Create(parent);
}

class CoversTest : public screentest::ScreenTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void Listen() {
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(
        Korvi::Callback<GameEventType, const Korvi::Value&>::Anonymous([this](GameEventType t, const Korvi::Value& v) {
          if (t == GameEventType::CloseEndPanel) lines.push_back("closed " + v.ToString());
        })));
  }
  // A line that is absent gives lines.size(), an index past every real one, so a view that was not
  // entered fails the order check.
  std::ptrdiff_t IndexOf(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  }
};

TEST_F(CoversTest, TheViewChangesBehindTheCoverBeforeItClosesWhateverItsDelays) {
  struct Case {
    const char* name;
    std::vector<float> delays;
  } const cases[] = {
      {"two delays", {0, 0.35f}},
      {"a single tweener", {0}},
      {"tweeners that start together", {0.1f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coverDelays = c.delays;
    BuildWith({{PopupType::transition, &BuildCover}});
    Listen();
    // Drops what the start-up logged, so the indexes below come from this change of view alone.
    lines.clear();
    manager->ChangeTo(Korvi::SceneType::SelectLevel);
    StepSeconds(1.5);
    EXPECT_TRUE(Shown(level)) << "the views were swapped";
    EXPECT_FALSE(IsOpen(PopupType::transition)) << "the cover is gone";
    const std::string closed = "closed " + std::to_string(static_cast<int>(PopupType::none));
    EXPECT_LT(IndexOf("Enter SelectLevel"), IndexOf(closed)) << "swapped while covered";
    // Rebuilds the fixture by hand so the next case gets a new lobby, with a cover made from its
    // own delays. The SetUp of the last case is matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

// An act lasts as long as its greatest delay plus duration: the first case ends at 1.0, 0.7 and
// 0.9 s, so the act ends at 1.0. The second play shows that the callback fires again, once, after
// a finished run.
TEST_F(CoversTest, AnActEndsWithItsLongestTweenerOncePerPlay) {
  struct Case {
    const char* name;
    std::vector<Timing> timings;
    double endsAfter;
  } const cases[] = {
      {"the longest by delay and duration", {{0, 1.0f}, {0.5f, 0.2f}, {0.3f, 0.6f}}, 1.0},
      {"instant tweeners", {{0, 0}, {0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = engine::GameObject::Create("Act");
    // The act is added while the object is inactive and its parts already exist; activating it
    // afterwards lets it find them before the first Play.
    go->SetActive(false);
    for (std::size_t i = 0; i < c.timings.size(); ++i)
      AddTweener(engine::GameObject::Create("Part", go->transform()), c.timings[i]);
    auto* act = go->AddComponent<TweenAct>();
    go->SetActive(true);
    ASSERT_EQ(act->tweeners.size(), c.timings.size());
    int ends = 0;
    for (int play = 1; play <= 2; ++play) {
      act->Play([&] { ++ends; });
      // At 0.9 s the end must still be outstanding, and 0.2 s later, at 1.1 s, it must have come.
      // Instant tweeners have no moment before their end, so they skip the first check.
      if (c.endsAfter > 0) {
        StepSeconds(c.endsAfter - 0.1);
        EXPECT_EQ(ends, play - 1) << "not before the longest ends";
      }
      StepSeconds(0.2);
      EXPECT_EQ(ends, play);
    }
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(CoversTest, StageEnterBannersPlayTheirActThenCloseThemselves) {
  BuildWith({{PopupType::tutorialStageEnter, &Make<PanelTutorialStageEnter>},
             {PopupType::rewardStageEnter, &Make<PanelRewardStageEnter>},
             {PopupType::solve, &Make<PanelSolve>}});
  for (PopupType type : {PopupType::tutorialStageEnter, PopupType::rewardStageEnter}) {
    SCOPED_TRACE(Korvi::ToString(type));
    ASSERT_NE(manager->OpenPopup(type), nullptr);
    // Samples at 1 s and 2.5 s bracket the end of the act, so the test does not depend on its
    // exact length.
    StepSeconds(1);
    EXPECT_TRUE(IsOpen(type)) << "still playing";
    StepSeconds(1.5);
    EXPECT_FALSE(IsOpen(type));
    EXPECT_FALSE(manager->IsBlocked());
    // It plays again from the start on the next stage.
    ASSERT_NE(manager->OpenPopup(type), nullptr);
    StepSeconds(1);
    EXPECT_TRUE(IsOpen(type));
    StepSeconds(1.5);
    EXPECT_FALSE(IsOpen(type));
  }
  // This panel is closed from outside while it may still be playing; the further half second gives
  // anything left of its act time to run, and the panel must stay closed.
  ASSERT_NE(manager->OpenPopup(PopupType::solve), nullptr);
  StepSeconds(0.5);
  manager->ClosePopupWithoutTween(PopupType::solve);
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::solve));
}

}  // namespace
