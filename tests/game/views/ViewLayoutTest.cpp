// The HUD row of coins and lives lies over the top of every view: no button of
// a view may sit under it, where a touch meant for one reaches the other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/cats/LevelCatImageList.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/lists/LevelScrollView.h"
#include "platform/render/Display.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/core/SceneType.h"
#include "shell/storage/UserStorage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/screens/LayoutChecks.h"

namespace {

using Korvi::SceneType;

// The earlier sign-in is set up before the lobby is entered, so each test starts in the lobby.
class ViewLayoutTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    EnterLobby();
  }
};

// Walks up the parent chain, so the root counts as under itself, and a null start gives false.
bool Under(const engine::Transform* t, const engine::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// A label with no text shows nothing, whatever its box.
bool IsBlank(const engine::ui::UIWidget* w) {
  // The cast gives null for a widget of another kind, which therefore never counts as blank.
  const auto* label = dynamic_cast<const engine::ui::UILabel*>(w);
  return label && label->text().empty();
}

TEST_F(ViewLayoutTest, NoButtonOfAViewLiesUnderTheHud) {
  for (SceneType view : {SceneType::title, SceneType::SelectLevel, SceneType::SelectStage, SceneType::Game}) {
    SCOPED_TRACE(std::string(Korvi::ToString(view)));
    Manager()->ChangeTo(view);
    StepSeconds(1);
    ::Hud* hud = nullptr;
    // Huds may exist on inactive objects as well, so only one that is active in the hierarchy is
    // taken for this view.
    for (::Hud* h : engine::Object::FindObjectsOfType<::Hud>())
      if (h->gameObject()->activeInHierarchy()) hud = h;
    ASSERT_NE(hud, nullptr);
    std::vector<layoutcheck::Box> row;
    // Collects the screen boxes of the HUD's visible parts one by one, so a button may lie in a
    // gap between them.
    for (engine::ui::UIWidget* w : hud->GetComponentsInChildren<engine::ui::UIWidget>())
      if (w->gameObject()->activeInHierarchy() && !IsBlank(w)) row.push_back(layoutcheck::ScreenBox(w));
    int buttons = 0;
    for (engine::ui::UIButton* b : engine::Object::FindObjectsOfType<engine::ui::UIButton>()) {
      // The HUD's own buttons are left out, as they would overlap the very boxes they contributed
      // to the row.
      if (!b->gameObject()->activeInHierarchy() || Under(b->transform(), hud->transform())) continue;
      if (!b->GetComponent<engine::ui::UIWidget>()) continue;
      ++buttons;
      const layoutcheck::Box box = layoutcheck::ScreenBox(b);
      for (const layoutcheck::Box& part : row)
        EXPECT_FALSE(layoutcheck::Overlap(box, part)) << b->gameObject()->name() << " lies under the HUD";
    }
    // Without this the test would pass on a view where no button was found and nothing was
    // compared.
    EXPECT_GT(buttons, 0);
  }
}

TEST_F(ViewLayoutTest, TheFirstLevelsRowShowsItsCatsOwnedOrDarkInDarkInk) {
  // Owning one cat before the view opens gives the row a picture to show bright.
  UserStorage::AddMyCat(1);
  Manager()->ChangeTo(SceneType::SelectLevel);
  StepSeconds(1);
  // Objects are not taken to come in screen order, so the row with the greatest y, the topmost, is
  // picked as the first level's.
  NormalLevelScrollViewItem* first = nullptr;
  for (NormalLevelScrollViewItem* row : engine::Object::FindObjectsOfType<NormalLevelScrollViewItem>())
    if (row->lblLevelName && row->lblLevelName->gameObject()->activeInHierarchy() &&
        (!first || row->transform()->position().y > first->transform()->position().y))
      first = row;
  ASSERT_NE(first, nullptr);
  const std::vector<int> cats = TableLevelPack::instance()->GetData(1).GetCats();
  ASSERT_FALSE(cats.empty());
  int shown = 0;
  for (const LevelCatImageList::Item& place : first->levelCats->items) {
    // Hidden places do not advance the index, so the second active place is matched with the
    // second cat even if a hidden one lies between.
    if (!place.root->activeSelf()) continue;
    const int cat = cats[static_cast<size_t>(shown++)];
    EXPECT_EQ(place.onImg->gameObject()->activeSelf(), UserStorage::HasCat(cat)) << "cat " << cat;
    EXPECT_EQ(place.offImg->gameObject()->activeSelf(), !UserStorage::HasCat(cat)) << "cat " << cat;
  }
  ASSERT_EQ(shown, static_cast<int>(cats.size())) << "a place for each of the pack's cats";
  // Samples the pixel in the middle of the first place's picture: a box from 100 to 140 across is
  // read at 120.
  const layoutcheck::Box owned = layoutcheck::ScreenBox(first->levelCats->items.front().onImg->tex.get());
  const engine::Color32 picture = engine::RenderPipeline::CaptureScreen()->GetPixel32(
      static_cast<int>((owned.left + owned.right) / 2), static_cast<int>((owned.bottom + owned.top) / 2));
  // The three channels must sum to more than 450: (200, 150, 120) gives 470 and passes, an even
  // grey of 150 does not.
  EXPECT_GT(picture.r + picture.g + picture.b, 3 * 150) << "the owned cat's picture is drawn bright";
  for (engine::ui::UILabel* text : {first->lblLevelName.get(), first->lblStageCount.get()})
    EXPECT_GT(layoutcheck::InkedPixels(text), 20) << text->text() << ": dark ink on the light row";
}

}  // namespace
