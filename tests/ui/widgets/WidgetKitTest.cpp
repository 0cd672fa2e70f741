/*
 * Builds small scenes under a shared root, calls one widget helper at a time and checks the state
 * it leaves in sprites, objects, tweeners, cameras or scroll views. The tests driven by a table of
 * cases make new objects for each case, so no case sees what an earlier one changed. Expected
 * values follow from the sizes, delays and positions set up in the same test and must be worked
 * out again when those change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UICamera.h"
#include "tests/ui/UITestBase.h"
#include "ui/widgets/WidgetKitExtension.h"
#include "ui/widgets/WidgetKitUtil.h"

using namespace engine;
using namespace engine::ui;
using Korvi::WidgetKitExtension;
using Korvi::WidgetKitUtil;

namespace {

class WidgetKitTest : public UITest {
 protected:
  void TearDown() override {
    // The handle is static, so a camera found in this test's scene would otherwise be offered to
    // the next test.
    WidgetKitUtil::_CAM2D = nullptr;
    UITest::TearDown();
  }
};

TEST_F(WidgetKitTest, ChangeSpriteShowsOnlyNamesTheAtlasHolds) {
  struct Case {
    const char* name;
    std::string spriteName;
    bool pixelPerfect;
    std::string shown;
    int width;
  };
  // A refused name must also skip the resize: the last two cases ask for pixel perfect and still
  // expect the width of 30, while a known name takes the sprite's own width of 8.
  for (const Case& c :
       {Case{"a known name", "framed", false, "framed", 30}, Case{"pixel perfect", "framed", true, "framed", 8},
        Case{"a name the atlas lacks", "missing", true, "white", 30}, Case{"an empty name", "", true, "white", 30}}) {
    SCOPED_TRACE(c.name);
    UISprite* s = Sprite(root, "white", 30, 20, 1);
    WidgetKitExtension::ChangeSprite(s, c.spriteName, c.pixelPerfect);
    EXPECT_EQ(s->spriteName(), c.shown);
    EXPECT_EQ(s->width(), c.width);
  }
  std::vector<UISprite*> both{Sprite(root, "white", 30, 20, 1), Sprite(root, "white", 30, 20, 1)};
  WidgetKitExtension::ChangeSprite(both, "framed");
  // Checking the last element shows that the call went past the first sprite of the list.
  EXPECT_EQ(both[1]->spriteName(), "framed");
}

TEST_F(WidgetKitTest, ToTexture2DCopiesTheSpriteRowsWithoutFlippingAndWhitensClearPixelsOnRequest) {
  // A 4x4 atlas whose pixel (x, y) holds red = x, green = y; the sprite is the 2x2 block at (1, 1)
  // from the bottom, with its bottom-left pixel fully transparent.
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->texture = std::make_shared<Texture2D>(4, 4);
  // Each colour spells out its own coordinates, so a wrong pixel tells where it was read from. The
  // block's top-right is atlas pixel (2, 2); a flipped read would give (2, 1), with green 1
  // instead of 2.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) atlas->texture->SetPixel32(x, y, Color32(x, y, 9, 255));
  atlas->texture->SetPixel32(1, 1, Color32(1, 1, 9, 0));
  atlas->AddSprite(engine::Sprite{"block", nullptr, Rect(1, 1, 2, 2), {}, {1, 1}});
  UISprite* s = Child("s", root)->AddComponent<UISprite>();
  s->SetAtlas(atlas);
  s->SetSpriteName("block");

  // The whitening pass runs first, so the second pass also shows that only the copy was whitened:
  // the atlas pixel must still be clear.
  for (bool useAlpha : {false, true}) {
    SCOPED_TRACE(useAlpha);
    auto tex = WidgetKitExtension::ToTexture2D(s, useAlpha);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->GetPixel32(1, 1), Color32(2, 2, 9, 255)) << "top-right of the block, not a row of the other half";
    EXPECT_EQ(tex->GetPixel32(1, 0), Color32(2, 1, 9, 255));
    // The clear pixel keeps its colour and zero alpha when useAlpha is true, and becomes opaque
    // white when it is false.
    EXPECT_EQ(tex->GetPixel32(0, 0), useAlpha ? Color32(1, 1, 9, 0) : Color32(255, 255, 255, 255));
  }
}

TEST_F(WidgetKitTest, ToggleActiveActsOnlyOnARealChange) {
  GameObject* parent = Child("parent", root);
  UISprite* s = Sprite(parent, "white", 10, 10, 1);
  // The probe counts enable and disable calls, which shows a needless switch that the final active
  // state would hide.
  auto* probe = s->gameObject()->AddComponent<EnableProbe>();
  WidgetKitExtension::ToggleActive(s, true);
  EXPECT_EQ(probe->enables, 1) << "only the enable of AddComponent";
  EXPECT_EQ(probe->disables, 0);

  // Separates the object's own flag, which stays on, from its state in the scene, which the parent
  // turns off.
  parent->SetActive(false);
  WidgetKitExtension::ToggleActive(s);  // asks for "on": its own flag is on already
  EXPECT_TRUE(s->gameObject()->activeSelf());
  parent->SetActive(true);
  // The object is now active in the scene as well, so the same call asks for "off" and the flag
  // changes.
  WidgetKitExtension::ToggleActive(s);
  EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(WidgetKitTest, ToggleItemsSwitchesByPosition) {
  struct Case {
    bool onlyOne, reversed;
    std::vector<bool> shown;
  };
  // For position 2 of five items, onlyOne shows item 2 alone; without it items 0 to 2 are shown,
  // the position included. The reversed flag inverts every item of either pattern.
  for (const Case& c :
       {Case{true, false, {false, false, true, false, false}}, Case{true, true, {true, true, false, true, true}},
        Case{false, false, {true, true, true, false, false}}, Case{false, true, {false, false, false, true, true}}}) {
    SCOPED_TRACE(testing::Message() << "onlyOne " << c.onlyOne << " reversed " << c.reversed);
    std::vector<GameObject*> items;
    for (int i = 0; i < 5; ++i) items.push_back(Child("item", root));
    WidgetKitExtension::ToggleItems(items, 2, c.onlyOne, c.reversed);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i]->activeSelf(), c.shown[i]) << i;
  }
}

TEST_F(WidgetKitTest, GetTweenersPutsTheLastToEndFirstAndKeepsEqualEndsInSceneOrder) {
  GameObject* bare = Child("bare", root);
  EXPECT_FALSE(WidgetKitUtil::GetTweeners(bare).has_value()) << "none, not an empty list";

  GameObject* popup = Child("popup", root);
  // Each tweener sits on its own child of the popup, so the order of these calls is the scene
  // order that breaks ties.
  auto add = [&](const char* name, float delay, float duration) {
    auto* t = Child(name, popup)->AddComponent<TweenAlpha>();
    t->delay = delay;
    t->duration = duration;
    return t;
  };
  // Ends 0.5, 0.8, 0.5 (+ 0.3 rounded apart from 0.5 by less than a half), 2.0, and 0.5 again.
  auto* a = add("a", 0, 0.5f);
  auto* b = add("b", 0.3f, 0.5f);
  auto* c = add("c", 0.2f, 0.3f);
  auto* d = add("d", 1, 1);
  auto* e = add("e", 0.25f, 0.25f);
  auto list = WidgetKitUtil::GetTweeners(popup);
  ASSERT_TRUE(list.has_value());
  // The end is delay plus duration: d at 2.0 and b at 0.8 lead, although b was added before d. The
  // three that end at 0.5 stay as added, which a sort that is not stable would not ensure.
  EXPECT_EQ(*list, (std::vector<UITweener*>{d, b, a, c, e}));

  // An inactive root's own tweener still counts; inactive children do not.
  popup->SetActive(false);
  auto* own = popup->AddComponent<TweenScale>();
  auto inactive = WidgetKitUtil::GetTweeners(popup);
  ASSERT_TRUE(inactive.has_value());
  EXPECT_EQ(*inactive, std::vector<UITweener*>{own});
}

TEST_F(WidgetKitTest, GetUIRectsCollectsWidgetsAndPanels) {
  EXPECT_FALSE(WidgetKitUtil::GetUIRects(Child("bare", root)).has_value());
  UIPanel* panel = Panel("panel", 3);
  UISprite* s = Sprite(panel->gameObject(), "white", 10, 10, 1);
  auto list = WidgetKitUtil::GetUIRects(panel->gameObject());
  ASSERT_TRUE(list.has_value());
  // The two are the child sprite and the panel on the searched object itself; the searches below
  // leave their order open.
  EXPECT_EQ(list->size(), 2u);
  EXPECT_NE(std::find(list->begin(), list->end(), s), list->end());
  EXPECT_NE(std::find(list->begin(), list->end(), panel), list->end());
}

TEST_F(WidgetKitTest, TheCachedCameraServesEveryLayerAndIsForgottenWhenDestroyed) {
  GameObject* other = GameObject::Create("elsewhere");
  other->SetLayer(9);
  // With false the lookup goes by the object's layer and does not fall back on some other camera.
  EXPECT_EQ(WidgetKitUtil::GetCamera2D(other, false), nullptr) << "no UI camera draws layer 9";
  Camera* first = WidgetKitUtil::GetCamera2D(Child("ui", root), true);
  ASSERT_NE(first, nullptr);
  // The same object that found no camera by its layer now gets the cached one, so with true a
  // filled cache wins over the layer.
  EXPECT_EQ(WidgetKitUtil::GetCamera2D(other, true), first);

  Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(WidgetKitUtil::_CAM2D) << "a weak handle: the destroyed camera reads as none";
  // With the cache empty the layer decides again, and still no camera draws layer 9.
  EXPECT_EQ(WidgetKitUtil::GetCamera2D(other, true), nullptr);
}

TEST_F(WidgetKitTest, PositionsSnapToWholeUnitsWithZeroDepth) {
  struct Case {
    Vector3 local, snapped;
  };
  // Snapping rounds down, neither to the nearest unit nor towards zero: 10.7 becomes 10, -3.2
  // becomes -4 and -0.5 becomes -1. Depth is dropped whatever its sign.
  for (const Case& c :
       {Case{{10.7f, -3.2f, 5}, {10, -4, 0}}, Case{{-0.5f, 0.5f, -2}, {-1, 0, 0}}, Case{{3, 4, 0}, {3, 4, 0}}}) {
    GameObject* go = Child("snap", root, c.local);
    WidgetKitUtil::SnapLocal(go->transform());
    EXPECT_EQ(go->transform()->localPosition(), c.snapped);
  }
  // The viewport's middle is the UI's centre: a child of a parent at (0.25, 0.75) lands at (-1, -1).
  GameObject* parent = Child("parent", root, {0.25f, 0.75f, 0});
  GameObject* ui = Child("ui", parent);
  WidgetKitUtil::SetPosition(ui->transform(), Vector3{0.5f, 0.5f, 0});
  // The centre lies at (-0.25, -0.75) as seen from the parent, and rounding down takes both to -1.
  EXPECT_EQ(ui->transform()->localPosition(), Vector3(-1, -1, 0));
}

TEST_F(WidgetKitTest, CenterOnBringsARowToTheMiddleWithinTheContent) {
  GameObject* holder = Child("holder", root);
  ScrollList list = Make::ScrollList(holder, "List", {300, 210}, 70);
  std::vector<GameObject*> rows;
  for (int i = 0; i < 9; ++i) rows.push_back(list.AddRow("Row" + std::to_string(i)));
  // Gives the list frames in which to lay out its rows before their positions are used.
  StepFrames(2);
  UIPanel* panel = list.view->panel();
  auto centreY = [&] {
    // Corners 0 and 2 are opposite each other, so their mean height is the panel's middle.
    auto c = panel->worldCorners();
    return (c[0].y + c[2].y) / 2;
  };
  // Row 4 has four rows on either side, so it can reach the middle without running into an end of
  // the content.
  WidgetKitUtil::CenterOn(list.view, rows[4]->transform());
  EXPECT_NEAR(rows[4]->transform()->position().y, centreY(), 0.5f);
  EXPECT_NEAR(panel->transform()->localPosition().x, 0, 0.001f) << "a vertical view does not move sideways";

  // The last row cannot come to the middle: the content's end stops at the view's edge.
  WidgetKitUtil::CenterOn(list.view, rows[8]->transform());
  Vector4 clip = panel->finalClipRegion();
  Bounds content = list.view->bounds();
  // The clip region holds a centre and a size, so y minus half of w is the view's bottom edge.
  EXPECT_NEAR(content.min().y, clip.y - clip.w / 2, 0.5f);
  // Comparing the position with its own rounded value checks that the panel rests on a whole unit.
  EXPECT_EQ(panel->transform()->localPosition().y, std::round(panel->transform()->localPosition().y));
}

}  // namespace
