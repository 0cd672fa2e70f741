/*
 * Registers builders that assemble the level rows and the stage page on a given root object, and
 * lays out the grid of cat thumbnails. LevelRow makes what both level rows have in common and
 * leaves the locked look empty, for each template to fill with its own price or paw parts. The
 * builders only create and wire widgets: texts stay blank and the level rows' buttons have no
 * handler until the row components set them from their records.
 */
#include "game/screens/lists/ListLayout.h"

#include <tuple>

#include "game/screens/cats/CatImageView.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/lists/LevelScrollView.h"
#include "game/screens/lists/StageScrollView.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UITexture.h"

namespace Make = engine::ui::Make;

namespace {

constexpr int kLevelRowWidth = 600, kLevelRowHeight = 200;
constexpr int kStageButton = 110;

// The parts every level row has: its button, the two looks, the name and count, the cats and the new mark.
template <class Row>
Row* LevelRow(engine::GameObject& root) {
  root.SetLayer(engine::LayerMask::kUI);
  auto* row = root.AddComponent<Row>();
  // The button is 184 units tall in a 200-unit row, so neighbouring rows keep a gap of 16 between
  // their panels.
  row->btn = Make::Button(&root, "btn", "Panel_Inner", {kLevelRowWidth, kLevelRowHeight - 16}, nullptr);
  engine::GameObject* unlock = Make::Child(row->btn.get(), "stateUnlock");
  row->stateUnlock = unlock;
  row->lblLevelName = Make::At(Make::Label(unlock, "lblLevelName", "", 40), -120, 40);
  row->lblStageCount = Make::At(Make::Label(unlock, "lblStageCount", "", 32), -120, -30);
  row->lblLevelName->color = row->lblStageCount->color = ScreenText::kInk;  // on the row's light panel
  row->levelCats = Make::Child(unlock, "levelCats", {145, -18, 0})->AddComponent<LevelCatImageList>();
  // Six columns of 48 units (42 plus the gap) make a grid 288 wide. Centred at x 145 it runs from
  // 1 to 289, just inside the panel's right edge at 300; more columns or a larger size would spill
  // over it.
  ListLayout::CatPlaces(row->levelCats.get(), 6, 2, 42);
  row->sprNew = Make::At(Make::Sprite(unlock, "sprNew", "Icon_New", {44, 44}), 260, 60)->gameObject();
  engine::GameObject* lock = Make::Child(row->btn.get(), "stateLock");
  row->stateLock = lock;
  // The row starts in its unlocked look; SetState chooses the real one once the row has a record.
  lock->SetActive(false);
  return row;
}

}  // namespace

namespace ListLayout {

void CatPlaces(LevelCatImageList* list, int columns, int rows, int size) {
  constexpr int kGap = 6;
  const float step = static_cast<float>(size + kGap);
  // The shown places are laid out again, centred, whenever the list is set.
  auto* grid = list->gameObject()->AddComponent<engine::ui::UIGrid>();
  grid->arrangement = engine::ui::UIGrid::Arrangement::Horizontal;
  grid->maxPerLine = columns;
  grid->cellWidth = grid->cellHeight = step;
  grid->pivot = engine::ui::Pivot::Center;
  grid->hideInactive = true;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Places are centred on the list's object, with the top row first. For 6 columns, 2 rows and
      // a step of 48, x runs from -120 to 120 and y is 24, then -24. Dividing by 2.0f keeps the
      // half steps; integer division would shift an even number of columns by half a cell.
      const engine::Vector3 at{(c - (columns - 1) / 2.0f) * step, ((rows - 1) / 2.0f - r) * step, 0};
      engine::GameObject* place = Make::Child(list->gameObject(), "Cat" + std::to_string(r * columns + c), at);
      LevelCatImageList::Item item;
      item.root = place;
      // Both pictures fill the same spot at the same depth, so only one of the two is meant to be
      // visible at a time.
      item.onImg = CatImageView::Create(place, "on", size, 5);  // over the row's panel
      item.offImg = CatImageView::Create(place, "off", size, 5);
      item.offImg->tex->color = engine::Color(0.35f, 0.35f, 0.35f, 1);  // a cat not yet owned
      // Places start hidden, so a list that has not been set shows no blank thumbnails.
      place->SetActive(false);
      list->items.push_back(item);
    }
}

void RegisterTemplates() {
  engine::Templates::Register(NormalLevelScrollView::ROW_TEMPLATE, [](engine::GameObject& root) {
    auto* row = LevelRow<NormalLevelScrollViewItem>(root);
    engine::GameObject* lock = row->stateLock.get();
    row->lblUnlockLevelName = Make::At(Make::Label(lock, "lblUnlockLevelName", "", 36), -120, 30);
    Make::At(Make::Sprite(lock, "Paw", "Icon_Paw", {40, 40}), -160, -30);
    row->lblUnlockPawAmt = Make::At(Make::Label(lock, "lblUnlockPawAmt", "", 32), -100, -30);
    row->lblUnlockLevelName->color = row->lblUnlockPawAmt->color = ScreenText::kInk;
  });
  engine::Templates::Register(TravelLevelScrollView::ROW_TEMPLATE, [](engine::GameObject& root) {
    auto* row = LevelRow<TravelLevelScrollViewItem>(root);
    engine::GameObject* lock = row->stateLock.get();
    row->lblUnlockLevelName = Make::At(Make::Label(lock, "lblUnlockLevelName", "", 36), -120, 30);
    row->lblUnlockLevelName->color = ScreenText::kInk;
    engine::GameObject* cat = Make::Child(lock, "lockCatImage", {-230, 0, 0});
    row->lockCatImage = cat->AddComponent<CatImageView>();
    row->lockCatImage->tex = cat->AddComponent<engine::ui::UITexture>();
    row->lockCatImage->tex->SetDimensions(100, 100);
    // The tuples hold pointers, so the loop fills the row's own marks and not copies. Both marks
    // sit at the same spot, which works because SetData always shows one and hides the other.
    for (auto [mark, name, sprite] : {std::tuple{&row->buyMarkOn, "buyMarkOn", "Button_Green"},
                                      std::tuple{&row->buyMarkOff, "buyMarkOff", "Button_Grey"}}) {
      engine::ui::UISprite* back = Make::At(Make::Sprite(lock, name, sprite, {200, 70}), 160, -30);
      mark->root = back->gameObject();
      Make::At(Make::Sprite(back, "Coin", "SkillCoin", {36, 36}), -60, 0);
      mark->lblPrice = Make::At(Make::Label(back, "lblPrice", "", 30), 20, 0);
    }
  });
  engine::Templates::Register(StageScrollView::ROW_TEMPLATE, [](engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::kUI);
    auto* page = root.AddComponent<StageScrollViewItem>();
    for (int i = 0; i < StageScrollView::STAGE_COUNT_PER_VIEW; ++i) {
      // Button 2 sits at the page's centre, with button 0 at -260 and button 4 at 260. The spacing
      // of 130 leaves 20 units between buttons 110 wide, so a change to kStageButton needs a look
      // at this number too.
      engine::GameObject* go = Make::Child(&root, "StageButton" + std::to_string(i), {(i - 2) * 130.0f, 0, 0});
      auto* button = go->AddComponent<StageButton>();
      button->btnSelect = Make::Button(go, "btnSelect", "Button_Blue", {kStageButton, kStageButton}, nullptr);
      button->lblStage = Make::At(Make::Label(button->btnSelect.get(), "lblStage", "", 36), 0, 10);
      // Stars are added from left to right at -30, 0 and 30, so stars[0] is the leftmost; at 28
      // units wide they stay 2 apart.
      for (int s = 0; s < 3; ++s)
        button->stars.emplace_back(
            Make::At(Make::Sprite(go, "Star" + std::to_string(s), "Star", {28, 28}), (s - 1) * 30.0f, -36)
                ->gameObject());
      button->lockObj = Make::Sprite(go, "lockObj", "Button_Grey", {kStageButton, kStageButton})->gameObject();
      button->unLockObj = Make::Child(go, "unLockObj");
      button->rewardMark = Make::At(Make::Sprite(go, "rewardMark", "SkillCoin", {30, 30}), 40, 40)->gameObject();
      button->markForRecentStage =
          Make::At(Make::Sprite(go, "markForRecentStage", "Star", {30, 30}), -40, 40)->gameObject();
      // The pulse scales the button and the label under it. The stars, lock and marks are siblings
      // of the button, so they keep their size. One swing to 1.1 and back takes 1.2 seconds.
      auto* pulse = button->btnSelect->gameObject()->AddComponent<engine::ui::TweenScale>();
      pulse->from = {1, 1, 1};
      pulse->to = {1.1f, 1.1f, 1};
      pulse->duration = 0.6f;
      pulse->style = engine::ui::UITweener::Style::PingPong;
      // Off by default; otherwise every button on the page would pulse, not just the one marked as
      // recent.
      pulse->SetEnabled(false);
      button->tweenForRecentStage = pulse;
      page->stageButtons.emplace_back(button);
    }
  });
}

}  // namespace ListLayout
