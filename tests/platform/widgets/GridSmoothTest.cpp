/*
 * Tests the spring that eases a transform to a position and the grid that lays out its children,
 * either at once or through such springs. Time is stepped by hand, so an item can be checked
 * before, during and after its movement.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/widgets/SpringPosition.h"
#include "platform/widgets/UIGrid.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

class GridSmoothTest : public WidgetTest {
 protected:
  void TearDown() override {
    // The spring test leaves the time scale at 0, which would pause whatever runs next.
    Time::SetTimeScale(1);
    WidgetTest::TearDown();
  }
};

TEST_F(GridSmoothTest, ASpringMovesOneTransformOnUnscaledTimeAndReportsItsArrivalOnce) {
  Time::SetTimeScale(0);
  GameObject* go = Child("item", root);
  int arrivals = 0;
  auto* spring = SpringPosition::Begin(go, {100, 0, 0}, 15);
  spring->onFinished = [&] { ++arrivals; };
  StepFrames(1);
  float first = go->transform()->localPosition().x;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 100);
  StepSeconds(3);
  // Compared exactly, so the spring has to snap onto its target instead of only coming near it. It
  // then disables itself.
  EXPECT_EQ(go->transform()->localPosition(), Vector3(100, 0, 0));
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(spring->enabled());
}

// A grid whose layout step is replaced keeps its child list and timing.
struct ReversedGrid : UIGrid {
  // Reposition passes the children in here, so b at index 1 lands at -100.
  void ResetPosition(const std::vector<Transform*>& list) override {
    for (size_t i = 0; i < list.size(); ++i) list[i]->SetLocalPosition({-100.0f * static_cast<float>(i), 0, 0});
  }
};

TEST_F(GridSmoothTest, TheLayoutStepCanBeReplacedAndTheGridCanSpringItsItems) {
  GameObject* go = Child("grid", root);
  auto* custom = go->AddComponent<ReversedGrid>();
  Child("a", go);
  GameObject* b = Child("b", go);
  custom->Reposition();
  EXPECT_EQ(b->transform()->localPosition().x, -100);

  GameObject* go2 = Child("grid2", root);
  auto* grid = go2->AddComponent<UIGrid>();
  grid->cellWidth = 50;
  GameObject* c = Child("c", go2);
  GameObject* d = Child("d", go2);
  grid->animateSmoothly = true;
  grid->Reposition();
  // Both items get a spring, even c, whose cell is where it already stands.
  EXPECT_EQ(grid->springs.size(), 2u);
  EXPECT_EQ(d->transform()->localPosition().x, 0) << "on its way";
  StepSeconds(2);
  EXPECT_EQ(c->transform()->localPosition().x, 0);
  // d has index 1, one cellWidth of 50 from the start.
  EXPECT_EQ(d->transform()->localPosition().x, 50);
}

}  // namespace
