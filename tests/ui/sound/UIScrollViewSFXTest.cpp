/*
 * Checks a component that ticks as the items of a list pass a pivot. Init takes the items and the
 * current one and sounds a tick itself. After that, a check at the end of each frame looks for an
 * item close enough to the pivot and ticks if it is neither the current nor the previous one. Most
 * tests place bare transforms by hand to get exact distances; the last one flings a real scroll
 * list. Distances are measured in world units, so pixel sizes have to be converted first.
 */
#include "ui/sound/UIScrollViewSFX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Make.h"
#include "tests/ui/sound/SoundKitTestKit.h"

namespace Korvi {
namespace {

namespace Make = engine::ui::Make;
using engine::GameObject;
using engine::Ref;
using engine::Transform;

const SoundKitItemInfo kTick{"SFX", "SFX_Tick", false};

class UIScrollViewSFXTest : public SoundKitTest {
 protected:
  /// A tick player measuring against a pivot at the world origin, made as a builder makes it.
  UIScrollViewSFX* MakeTicker(float rangeH, float rangeV, Transform* pivotAt = nullptr) {
    GameObject* go = GameObject::Create("Ticker");
    // Kept inactive until the target, both ranges and the pivot are set, so that activation finds
    // them complete.
    go->SetActive(false);
    auto* sfx = go->AddComponent<UIScrollViewSFX>();
    sfx->target = kTick;
    sfx->rangeH = rangeH;
    sfx->rangeV = rangeV;
    // A new object at the origin stands in when no pivot is given, so an item's position is also
    // its distance from the pivot.
    sfx->pivot = pivotAt ? pivotAt : GameObject::Create("Pivot")->transform();
    go->SetActive(true);
    return sfx;
  }
  static Transform* Item(const char* name, float x, float y) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition({x, y, 0});
    return t;
  }
};

TEST_F(UIScrollViewSFXTest, TargetZoneIsStrictlyInsideTheRangesOfTheAxesSwitchedOn) {
  struct Case {
    float rangeH, rangeV, dx, dy;
    bool active;
    bool inZone;
  };
  // The limits themselves are outside: dx 0.1 with a range of 0.1 fails, while dy -0.29 with 0.3
  // passes, the sign being ignored. A range of 0 switches its axis off, so dy 5.0 does not matter
  // when rangeV is 0. With both at 0 nothing is in the zone, not even an item on the pivot, and an
  // inactive item is not either.
  const Case cases[] = {
      {0.1f, 0.3f, 0.05f, 0.2f, true, true},  {0.1f, 0.3f, 0.1f, 0.0f, true, false},
      {0.1f, 0.3f, 0.0f, -0.3f, true, false}, {0.1f, 0.3f, -0.05f, -0.29f, true, true},
      {0.1f, 0.0f, 0.05f, 5.0f, true, true},  {0.0f, 0.3f, 5.0f, 0.2f, true, true},
      {0.0f, 0.0f, 0.0f, 0.0f, true, false},  {0.1f, 0.3f, 0.0f, 0.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rangeH << " " << c.rangeV << " at " << c.dx << "," << c.dy);
    Transform* pivot = Item("Pivot", 0.0f, 0.0f);
    UIScrollViewSFX* sfx = MakeTicker(c.rangeH, c.rangeV, pivot);
    Transform* item = Item("Item", c.dx, c.dy);
    item->gameObject()->SetActive(c.active);
    EXPECT_EQ(sfx->IsInTargetZone(item), c.inZone);
  }
}

TEST_F(UIScrollViewSFXTest, TicksForANewItemButNotForTheOneBefore) {
  UIScrollViewSFX* sfx = MakeTicker(0.1f, 0.3f);
  Transform* a = Item("A", 0, 0);
  Transform* b = Item("B", 0, 1);
  Transform* c = Item("C", 0, 2);
  // The second argument becomes the current item. The previous one is looked up in the zone, which
  // gives A, standing on the pivot.
  sfx->Init({a, b, c}, b);
  EXPECT_EQ(voices(), 1) << "the tick of Init";
  EXPECT_EQ(sfx->prevItem.get(), a) << "the first item in the zone";
  EXPECT_EQ(sfx->currItem.get(), b);

  struct Step {
    Transform* inZone;  // the others are moved away
    int voices;
    Transform *prev, *curr;
  };
  // The pair starts as A, B. C is in neither place, so it ticks and the pair becomes B, C. B is
  // then the previous item and stays quiet, but A has dropped out of the pair and ticks again,
  // giving C, A.
  const Step steps[] = {
      {a, 1, a, b},        // still A: the item before
      {b, 1, a, b},        // the current one
      {a, 1, a, b},        // back to A: no tick, nothing changes
      {c, 2, b, c},        // a new item
      {nullptr, 2, b, c},  // nothing in the zone
      {b, 2, b, c},        // back again
      {a, 3, c, a},        // A is new once more
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.inZone ? s.inZone->name() : "none");
    // The others go to y 5, far beyond the 0.3 range, so the zone never holds more than one item.
    for (Transform* t : {a, b, c}) t->SetPosition({0, t == s.inZone ? 0.0f : 5.0f, 0});
    StepFrames(1);
    EXPECT_EQ(voices(), s.voices);
    EXPECT_EQ(sfx->prevItem.get(), s.prev);
    EXPECT_EQ(sfx->currItem.get(), s.curr);
  }
}

TEST_F(UIScrollViewSFXTest, ChecksOnlyFromTheFrameAfterInitAndNotForItemsGone) {
  UIScrollViewSFX* sfx = MakeTicker(0.1f, 0.3f);
  Transform* a = Item("A", 0, 5);
  Transform* b = Item("B", 0, 5);
  sfx->Init({a, b}, a);
  // Moved in after Init with no frame run yet, so the single voice is still the one from Init.
  b->SetPosition({0, 0, 0});
  EXPECT_EQ(voices(), 1);
  StepFrames(1);
  EXPECT_EQ(voices(), 2) << "checked at the end of the next frame";
  // After B's tick the previous item is A, so bringing A in must not tick. The destroyed B is
  // still in the list given to Init, and the check has to pass over it.
  a->SetPosition({0, 0, 0});
  engine::Object::DestroyImmediate(b->gameObject());
  StepFrames(1);
  EXPECT_EQ(voices(), 2) << "A is the item before; B is gone";
  // Init ticks even without items or a current one, taking the count from 2 to 3; the three frames
  // after it add nothing.
  sfx->Init({}, nullptr);
  StepFrames(3);
  EXPECT_EQ(voices(), 3) << "an empty list only ticks for Init";
}

TEST_F(UIScrollViewSFXTest, RangesOfZeroTickOnlyForInit) {
  UIScrollViewSFX* sfx = MakeTicker(0, 0);
  std::vector<Ref<Transform>> items;
  for (int i = 0; i < 4; ++i) items.push_back(Item("Row", 0, static_cast<float>(i)));
  sfx->Init(items, items[0]);
  for (int frame = 0; frame < 8; ++frame) {
    // Row i stands exactly on the pivot in frame 2 * i, row 3 in frame 6, so eight frames bring
    // all four through it.
    for (int i = 0; i < 4; ++i) items[i]->SetPosition({0, i - frame * 0.5f, 0});  // each passes the pivot
    StepFrames(1);
  }
  EXPECT_EQ(voices(), 1);
}

TEST_F(UIScrollViewSFXTest, FlungListTicksForEachRowPassingThePivot) {
  constexpr int kRowHeight = 70;
  GameObject* panel = Panel("Sounds", 1)->gameObject();
  engine::ui::ScrollList list = Make::ScrollList(panel, "List", {400, 300}, kRowHeight);
  std::vector<Ref<Transform>> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(list.AddRow("Row" + std::to_string(i))->transform());
  StepFrames(1);  // laid out

  // Row heights are in the list's own units and the ranges in world units; this scale converts one
  // to the other.
  const float worldPerPixel = root->transform()->lossyScale().y;
  GameObject* pivot = Make::Child(panel, "Pivot");  // the view's centre; it does not scroll
  // Half a row to either side, 35 of 70 units, makes the zone one row high, so the rows enter it
  // one after another.
  UIScrollViewSFX* sfx = MakeTicker(0.1f, kRowHeight * 0.5f * worldPerPixel, pivot->transform());
  Transform* first = nullptr;
  // Uses the component's own test to find the row at the centre, so that Init starts from the row
  // that is really there and the first frame adds no tick.
  for (const auto& row : rows)
    if (!first && sfx->IsInTargetZone(row.get())) first = row.get();
  ASSERT_NE(first, nullptr) << "a row sits at the centre";
  sfx->Init(rows, first);

  Transform* view = list.view->transform();
  const float start = view->localPosition().y;
  Press(0, -100);
  // The pointer travels from -100 to 60, which is 160 units or a little over two rows. The three
  // rows asserted below can be reached only if the list glides on after the release.
  for (float y : {-60.0f, -20.0f, 20.0f, 60.0f}) MoveTo(0, y);
  Release(0, 60);
  StepFrames(120);  // the list glides on and stops
  const float travelled = view->localPosition().y - start;
  const int rowsPassed = static_cast<int>(std::floor(travelled / kRowHeight));
  ASSERT_GE(rowsPassed, 3) << "a fling, not a drag";
  // Takes off the tick of Init. Voices can stand for ticks because the clip is long enough for the
  // earlier ones to be still sounding.
  const int ticks = voices() - 1;
  // One tick of tolerance either way, as the distance is rounded down to whole rows while the
  // glide may start or stop partway through one.
  EXPECT_GE(ticks, rowsPassed - 1);
  EXPECT_LE(ticks, rowsPassed + 1);

  StepFrames(30);
  EXPECT_EQ(voices() - 1, ticks) << "quiet once the list stands";

  // Flung again and destroyed on the way: its watch ends with it.
  Press(0, -100);
  for (float y : {-60.0f, -20.0f, 20.0f}) MoveTo(0, y);
  Release(0, 20);
  engine::Object::Destroy(sfx->gameObject());
  // Read after the drag, so ticks made while the pointer moved are included and only the glide
  // after Destroy is tested.
  const int before = voices();
  StepFrames(60);
  EXPECT_EQ(voices(), before);
}

}  // namespace
}  // namespace Korvi
