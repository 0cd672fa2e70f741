/*
 * Lays out grids of unequal items and checks where they land, then checks a follower that tracks a
 * point and a modifier that ties effects to a widget's render queue. Grids are built inactive and
 * activated once their fields are set, so the first layout already sees them. Positions are read
 * along one axis in child-list order. One test scatters the items and lays them out again to tell
 * springs from direct placement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/SpringPosition.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UICamera.h"
#include "tests/ui/UITestBase.h"
#include "ui/widgets/UIGridEx.h"

using namespace engine;
using namespace engine::ui;
using namespace Korvi;

namespace {

class GridPlacementTest : public UITest {
 protected:
  /// A grid built inactive with one sprite item per size (a size below 0: that item is fixed at
  /// -size with a measured sprite of 10), then shown.
  UIGridEx* Grid(UIGrid::Arrangement arrangement, const std::vector<int>& sizes, Pivot pivot = Pivot::TopLeft,
                 bool smooth = false) {
    GameObject* go = Child("grid", root);
    go->SetActive(false);
    auto* grid = go->AddComponent<UIGridEx>();
    grid->arrangement = arrangement;
    grid->pivot = pivot;
    grid->animateSmoothly = smooth;
    for (int size : sizes) {
      int measured = size < 0 ? 10 : size;
      bool horizontal = arrangement == UIGrid::Arrangement::Horizontal;
      // The other axis is 30 throughout, so a size taken from the wrong axis would show in the
      // positions.
      UISprite* s = Sprite(go, "white", horizontal ? measured : 30, horizontal ? 30 : measured, 1);
      if (size < 0) {
        auto* fixed = s->gameObject()->AddComponent<UIGridItemBase>();
        (horizontal ? fixed->fixedWidth : fixed->fixedHeight) = -size;
      }
    }
    go->SetActive(true);
    StepFrames(1);
    return grid;
  }
  static std::vector<float> Xs(UIGrid* g) {
    std::vector<float> out;
    for (Transform* t : g->GetChildList()) out.push_back(t->localPosition().x);
    return out;
  }
  static std::vector<float> Ys(UIGrid* g) {
    std::vector<float> out;
    for (Transform* t : g->GetChildList()) out.push_back(t->localPosition().y);
    return out;
  }
};

TEST_F(GridPlacementTest, ItemsOfDifferentSizesFollowEachOtherASpanApart) {
  using A = UIGrid::Arrangement;
  struct Case {
    const char* name;
    A arrangement;
    std::vector<int> sizes;
    Pivot pivot;
    std::vector<float> at;
  };
  // An item starts its predecessor's size plus a span of 20 further on: 100 + 20 = 120, then 120 +
  // 50 + 20 = 190, or 204 with the middle one fixed at 64. The pivot shifts the row by the offset
  // of its last item, 190, not by the full extent: half of it for the centre, all of it for the
  // right. Columns run downwards, so offsets are negative unless the bottom pivot adds 190.
  for (const Case& c : {
           Case{"a row", A::Horizontal, {100, 50, 80}, Pivot::TopLeft, {0, 120, 190}},
           Case{"a fixed width wins over the widgets", A::Horizontal, {100, -64, 80}, Pivot::TopLeft, {0, 120, 204}},
           Case{"centred row", A::Horizontal, {100, 50, 80}, Pivot::Center, {-95, 25, 95}},
           Case{"right-aligned row", A::Horizontal, {100, 50, 80}, Pivot::Right, {-190, -70, 0}},
           Case{"a column", A::Vertical, {100, 50, 80}, Pivot::TopLeft, {0, -120, -190}},
           Case{"a column from its bottom", A::Vertical, {100, 50, 80}, Pivot::Bottom, {190, 70, 0}},
       }) {
    SCOPED_TRACE(c.name);
    UIGridEx* grid = Grid(c.arrangement, c.sizes, c.pivot);
    EXPECT_EQ(c.arrangement == A::Horizontal ? Xs(grid) : Ys(grid), c.at);
    EXPECT_EQ(c.arrangement == A::Horizontal ? Ys(grid) : Xs(grid), std::vector<float>(3, 0));
  }
  UIGridEx* grid = Grid(A::Horizontal, {100, 50, 80});
  auto list = grid->GetChildList();
  struct Limit {
    int limit, extent;
  };
  // The limit counts items, and the span after the last one is included: 100 + 20 = 120 for one,
  // 290 for three. A limit past the end gives the full extent, one of 0 or below gives 0.
  for (const Limit& l : {Limit{-1, 0}, Limit{0, 0}, Limit{1, 120}, Limit{3, 290}, Limit{9, 290}})
    EXPECT_EQ(grid->CalcSize(list, l.limit), l.extent) << l.limit;
}

TEST_F(GridPlacementTest, ASmoothGridSpringsItsItemsAndPlacesFadingInItemsAtOnce) {
  UIGridEx* grid = Grid(UIGrid::Arrangement::Horizontal, {100, 50, 80});
  auto list = grid->GetChildList();
  for (Transform* t : list) t->SetLocalPosition({500, 0, 0});
  grid->animateSmoothly = true;
  grid->Reposition();
  // Reposition starts the springs but moves nothing itself; positions change once time is stepped.
  EXPECT_EQ(grid->springs.size(), 3u);
  EXPECT_EQ(list[1]->localPosition().x, 500) << "still on its way";
  StepSeconds(2);
  EXPECT_EQ(Xs(grid), (std::vector<float>{0, 120, 190}));

  // The middle item fades in: it and every item after it are placed at once.
  for (Transform* t : list) t->SetLocalPosition({500, 0, 0});
  grid->animateFadeIn = true;
  auto* fade = list[1]->gameObject()->AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  // The tween is put at its start, so the item counts as fading in. The first item comes before
  // it, still gets a spring and stays at 500 because no time is stepped.
  fade->Sample(0, false);
  grid->Reposition();
  EXPECT_EQ(grid->springs.size(), 1u);
  EXPECT_EQ(list[1]->localPosition().x, 120);
  EXPECT_EQ(list[2]->localPosition().x, 190);
  EXPECT_EQ(list[0]->localPosition().x, 500);
}

TEST_F(GridPlacementTest, ARepositionerLaysTheGridOutAgainAtTheEndOfItsFirstFrame) {
  GameObject* go = Child("grid", root);
  go->SetActive(false);
  auto* grid = go->AddComponent<UIGrid>();
  int layouts = 0;
  // The callback is set before activation so that the layout from the grid's own start is counted
  // too.
  grid->onReposition = [&] { ++layouts; };
  auto* again = go->AddComponent<UIGridReposition>();
  go->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(again->widGrid.get(), grid);
  EXPECT_EQ(layouts, 3) << "the grid's own start, then now and at the end of the frame";
  EXPECT_FALSE(again->enabled());
}

TEST_F(GridPlacementTest, AFollowerSnapsOverItsPointToWholeUnits) {
  Camera* ui = UICamera::first()->cachedCamera();
  GameObject* go = Child("follower", root);
  auto* follow = go->AddComponent<UIFollowPosition>();
  // Both cameras are the same, so the point keeps its place until it is snapped. Snapping goes
  // down, not towards zero: 10.7 becomes 10 and -3.2 becomes -4. The depth of 5 is dropped.
  follow->Init(root->transform()->TransformPoint({10.7f, -3.2f, 5}), ui, ui);
  StepFrames(1);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(10, -4, 0));
}

TEST_F(GridPlacementTest, RenderQueuesFollowTheWidgetsDrawCallWithoutTouchingSharedMaterials) {
  UIPanel* panel = Panel("panel", 1);
  UISprite* widget = Sprite(panel->gameObject(), "white", 20, 20, 1);
  auto shared = Material::Create("Sprites/Default");
  GameObject* effect = Child("effect", root);
  std::vector<SpriteRenderer*> renderers{effect->AddComponent<SpriteRenderer>(),
                                         Child("spark", effect)->AddComponent<SpriteRenderer>()};
  for (auto* r : renderers) r->material = shared;
  auto* modifier = effect->AddComponent<RenderQueueModifier>();
  modifier->SetTarget(widget);
  modifier->type = RenderQueueModifier::RenderType::Back;
  StepFrames(2);
  // The renderer on the child is covered as well as the one on the effect itself.
  for (auto* r : renderers) EXPECT_EQ(r->renderQueue(), 2000);
  EXPECT_EQ(shared->renderQueue, 3000);
  EXPECT_EQ(modifier->lastQueue, 2000);

  // The modifier remembers the last queue it applied, 2000, and writes again only when the
  // widget's queue changes, so a value set from outside stays. The new queue of 3100 then gives
  // 2100, 1000 below it.
  renderers[0]->renderQueueOverride = 42;
  StepFrames(1);
  EXPECT_EQ(renderers[0]->renderQueue(), 42) << "nothing more until the draw call's queue changes";
  panel->renderQueueOverride = 3100;
  StepFrames(2);
  for (auto* r : renderers) EXPECT_EQ(r->renderQueue(), 2100);
}

}  // namespace
