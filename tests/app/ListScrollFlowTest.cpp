// Every scrolling list the game opens, driven as a player drives it on the
// local backend: a drag that starts on a row's button moves the list, flings
// carry it to its last row and no further, and the last row's button then
// does what it shows. And the stage list and the level list take a player
// into stage 1-30 and into level 5 by touches alone.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "game/screens/cats/CatInvenScrollView.h"
#include "game/screens/cats/CatProfileButton.h"
#include "game/screens/cats/DecoScrollViews.h"
#include "game/screens/cats/PanelProfile.h"
#include "game/screens/common/TabView.h"
#include "game/screens/items/PanelInventory.h"
#include "game/screens/lists/LevelScrollView.h"
#include "game/screens/lists/StageScrollView.h"
#include "game/screens/stage/VPanelStageReady.h"
#include "game/screens/title/PanelRank.h"
#include "game/screens/title/RankList.h"
#include "game/views/SceneSelectLevel.h"
#include "game/views/SceneSelectStage.h"
#include "online/auth/AuthService.h"
#include "online/service/GameService.h"
#include "platform/render/Display.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIWidget.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"
#include "ui/list/ScrollViewItemBase.h"

namespace {

using engine::Vector2;
using Korvi::PopupType;
using Korvi::SceneType;
namespace ui = engine::ui;

class ListScrollFlowTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    BootPastTheFirstStageToLobby();
    ASSERT_TRUE(Pump([] { return !GameService::isBusy(); }));
  }

  static Vector2 ScreenOfWorld(engine::Vector3 world) {
    engine::GameObject* uiRoot = engine::GameObject::Find("UI Root");
    const engine::Vector3 local = uiRoot ? uiRoot->transform()->InverseTransformPoint(world) : world;
    return {engine::kDesignWidth / 2.0f + local.x, engine::kDesignHeight / 2.0f + local.y};
  }
  /// A point of the list's clip area, by fractions of its size from its centre.
  static Vector2 InList(const ui::UIScrollView* list, float fx, float fy) {
    const auto corners = list->panel()->worldCorners();  // bottom-left, top-left, top-right, bottom-right
    const Vector2 bl = ScreenOfWorld(corners[0]), tr = ScreenOfWorld(corners[2]);
    return {(bl.x + tr.x) / 2 + fx * (tr.x - bl.x), (bl.y + tr.y) / 2 + fy * (tr.y - bl.y)};
  }
  /// A finger from `from` to `to` in `steps` frames; `hold` keeps it still before it lifts, so nothing flings.
  void Drag(Vector2 from, Vector2 to, int steps, bool hold) {
    engine::Input::InjectPointerDown(from);
    StepFrames(1);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::InjectPointerMove({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
      StepFrames(1);
    }
    if (hold) StepFrames(10);
    engine::Input::InjectPointerUp(to);
    StepFrames(1);
  }
  /// How far the list's content has moved along it (up is towards its end).
  static float Position(const ui::UIScrollView* list) { return list->transform()->localPosition().y; }
  static bool Overflows(const ui::UIScrollView* list) {
    return list->bounds().size().y > list->panel()->finalClipRegion().w + 1;
  }

  /// A slow drag of 120 pixels up from `from`, then a notch of the wheel, move an overflowing list, a list that fits
  /// not at all.
  void ExpectDragMoves(const ui::UIScrollView* list, Vector2 from) {
    const float before = Position(list);
    Drag(from, {from.x, from.y + 120}, 6, true);
    StepSeconds(1);
    const float dragged = Position(list);
    // And the mouse wheel, the pointer resting where the drag began: a notch down brings later rows up.
    engine::Input::InjectPointerMove(from);
    StepFrames(1);
    engine::Input::InjectScroll({0, -1});
    StepSeconds(1);
    if (Overflows(list)) {
      EXPECT_NEAR(dragged - before, 120, 6) << "a drag from a row's button moves the list with the finger";
      EXPECT_GT(Position(list), dragged + 10) << "the wheel turns the list";
    } else {
      EXPECT_NEAR(Position(list), before, 1) << "a list that fits stays put";
    }
  }
  /// Flings the list upwards until a fling no longer moves it; false when it never rests.
  bool FlingToEnd(const ui::UIScrollView* list) {
    for (int i = 0; i < 60; ++i) {
      const float before = Position(list);
      Drag(InList(list, 0.45f, -0.35f), InList(list, 0.45f, 0.35f), 3, false);
      StepSeconds(1);
      if (std::abs(Position(list) - before) < 0.5f) return true;
    }
    return false;
  }

  /// Every widget of the row lies inside the list's clip area.
  static bool DrawnWhole(const ui::UIScrollView* list, engine::GameObject* row) {
    const ui::UIPanel* panel = list->panel();
    const engine::Vector4 clip = panel->finalClipRegion();
    bool any = false;
    for (const ui::UIWidget* w : row->GetComponentsInChildren<ui::UIWidget>(false)) {
      if (!w->isActiveAndEnabled()) continue;
      any = true;
      for (const engine::Vector3& corner : w->worldCorners()) {
        const engine::Vector3 at = panel->transform()->InverseTransformPoint(corner);
        if (std::abs(at.x - clip.x) > clip.z / 2 + 0.5f || std::abs(at.y - clip.y) > clip.w / 2 + 0.5f) return false;
      }
    }
    return any;
  }
  static int IdOf(const ScrollViewItemBase::DataBase& record) { return record.dataID; }
  static int IdOf(const Korvi::ScrollViewItemBase::DataBase& record) { return record.dataId; }
  /// The row of a pooled list that shows record `id`, when one does.
  template <class Row, class List>
  static Row* RowOf(const List* list, int id) {
    for (const auto& ref : list->itemList)
      if (auto* row = dynamic_cast<Row*>(ref.get());
          row && row->gameObject()->activeInHierarchy() && row->data && IdOf(*row->data) == id)
        return row;
    return nullptr;
  }
  /// The last active button under `go`, in the order the template made them.
  static ui::UIButton* LastButton(engine::GameObject* go) {
    ui::UIButton* last = nullptr;
    if (go)
      for (ui::UIButton* b : go->GetComponentsInChildren<ui::UIButton>(false))
        if (b->gameObject()->activeInHierarchy() && b->isEnabled()) last = b;
    return last;
  }

  /// The common check of a pooled list: a drag from the first row (from its last button when it has
  /// one) moves it, flings bring its last record fully into view and rest there; returns the last
  /// record's row.
  template <class Row, class List>
  Row* ScrollToLastRow(List* list) {
    const ui::UIScrollView* sv = list ? list->scrollView.get() : nullptr;
    if (!sv || !list->itemDataList || list->itemDataList->empty()) return nullptr;
    Row* first = RowOf<Row>(list, IdOf(*list->itemDataList->front()));
    EXPECT_NE(first, nullptr) << "the list opens on its first row";
    if (!first) return nullptr;
    ui::UIButton* onFirst = LastButton(first->gameObject());
    ExpectDragMoves(sv, onFirst ? ScreenOf(onFirst) : ScreenOf(first));
    EXPECT_TRUE(FlingToEnd(sv));
    const int last = IdOf(*list->itemDataList->back());
    Row* row = RowOf<Row>(list, last);
    EXPECT_TRUE(row && DrawnWhole(sv, row->gameObject())) << "flings reach the last row and stop with it in view";
    return row;
  }

  /// The title's levels button: the level view with its home list set.
  SceneSelectLevel* OpenLevels() {
    Tap(Title()->btnLevelSelect.get());
    StepSeconds(1.5);
    return dynamic_cast<SceneSelectLevel*>(Manager()->sceneChanger->curScene.get());
  }
  /// Taps the chosen row's button of the level list and waits for the stage list.
  SceneSelectStage* PickLevelRow(LevelScrollViewItemBase* row) {
    if (!row || !row->btn) return nullptr;
    Tap(row->btn.get());
    StepSeconds(1.5);
    auto* view = dynamic_cast<SceneSelectStage*>(Manager()->sceneChanger->curScene.get());
    return view && view->scrollView && view->scrollView->itemDataList ? view : nullptr;
  }
  /// Taps a stage button and the ready popup's start; true once the game view plays that stage.
  bool PlayInto(StageButton* button) {
    if (!button) return false;
    const int stage = button->id;
    Tap(button->btnSelect.get());
    StepSeconds(1);
    const PopupType readyType = VPanelStageReady::PopupTypeOf(GlobalData::CurLevelID);
    auto* ready = dynamic_cast<VPanelStageReady*>(Manager()->GetOpeningPopup(readyType));
    EXPECT_NE(ready, nullptr) << "the stage's button opens the stage-ready popup";
    if (!ready) return false;
    EXPECT_EQ(ready->stage, stage);
    Tap(ready->btnStart.get());
    return Pump(
        [stage] { return Manager()->GetCurSceneType() == SceneType::Game && GlobalData::CurPuzzleID == stage; });
  }
  static StageButton* StageButtonOf(StageScrollViewItem* page, int stage) {
    if (page)
      for (const auto& button : page->stageButtons)
        if (button && button->id == stage && button->gameObject()->activeInHierarchy()) return button.get();
    return nullptr;
  }
};

TEST_F(ListScrollFlowTest, TheLevelListsScrollFromTheirRowsAndTheirLastRowOpensItsLock) {
  SceneSelectLevel* view = OpenLevels();
  ASSERT_NE(view, nullptr);
  struct Tab {
    const char* name;
    int index;
  };
  for (const Tab& tab : {Tab{"home", 0}, Tab{"travel", 1}}) {
    SCOPED_TRACE(tab.name);
    Tap(view->tabView->tabBtns[static_cast<size_t>(tab.index)]->info.tabButton.get());
    StepSeconds(1);
    ScrollViewBase* list = tab.index == 0 ? static_cast<ScrollViewBase*>(view->normalLevelScrollView.get())
                                          : static_cast<ScrollViewBase*>(view->travelLevelScrollView.get());
    ASSERT_NE(list, nullptr);
    auto* last = ScrollToLastRow<LevelScrollViewItemBase>(list);
    SaveFrame(std::string("levels-") + tab.name);
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(last->IsLock()) << "the last level of each list is locked for this player";
    Tap(last->btn.get());
    StepSeconds(1);
    EXPECT_EQ(Top(), PopupType::lockLevelInfo) << "the locked level's row shows its lock";
    PressBack();
    StepSeconds(1);
    EXPECT_EQ(Top(), PopupType::none);
  }
}

TEST_F(ListScrollFlowTest, TheStageListTakesAPlayerIntoStage30ByTouches) {
  // A player through stage 1-29: stage 30 is the next one, on the stage list's last page.
  for (int stage = 2; stage <= 29; ++stage)
    TableStage::instance()->SetStageClear(1, stage, 3, 10, Korvi::GameClearResult::perfect);
  SceneSelectLevel* levels = OpenLevels();
  ASSERT_NE(levels, nullptr);
  SceneSelectStage* stages = PickLevelRow(RowOf<LevelScrollViewItemBase>(levels->normalLevelScrollView.get(), 0));
  ASSERT_NE(stages, nullptr);
  ASSERT_EQ(GlobalData::CurLevelID, 1);
  // The list opens on the page of the next stage, the last one: back to its top first, by drags.
  StageScrollView* list = stages->scrollView.get();
  auto firstShown = [&] {
    auto* page = RowOf<StageScrollViewItem>(list, list->itemDataList->front()->dataID);
    return page && DrawnWhole(list->scrollView.get(), page->gameObject());
  };
  for (int i = 0; i < 20 && !firstShown(); ++i) {
    Drag(InList(list->scrollView.get(), -0.45f, 0.35f), InList(list->scrollView.get(), -0.45f, -0.35f), 3, false);
    StepSeconds(1.5);
  }
  ASSERT_TRUE(firstShown());
  auto* page = ScrollToLastRow<StageScrollViewItem>(list);
  EXPECT_TRUE(PlayInto(StageButtonOf(page, 30)));
}

TEST_F(ListScrollFlowTest, TheLevelListTakesAPlayerIntoLevel5ByTouches) {
  for (int level = 2; level <= 5; ++level) GameManager::UnlockLevel(level);
  SceneSelectLevel* levels = OpenLevels();
  ASSERT_NE(levels, nullptr);
  NormalLevelScrollView* list = levels->normalLevelScrollView.get();
  constexpr int kLevel5 = 4;  // the fifth row's record
  auto level5Shown = [&] {
    auto* row = RowOf<LevelScrollViewItemBase>(list, kLevel5);
    return row && DrawnWhole(list->scrollView.get(), row->gameObject());
  };
  ASSERT_FALSE(level5Shown()) << "level 5 starts below the view";
  // Short slow drags, each started on a row's button, until level 5's row shows whole.
  for (int i = 0; i < 10 && !level5Shown(); ++i) {
    auto* row = RowOf<LevelScrollViewItemBase>(list, 0);
    const Vector2 from = row ? ScreenOf(row->btn.get()) : InList(list->scrollView.get(), 0, 0);
    Drag({from.x, std::max(from.y - 150, InList(list->scrollView.get(), 0, -0.45f).y)},
         {from.x, std::max(from.y - 150, InList(list->scrollView.get(), 0, -0.45f).y) + 100}, 5, true);
    StepSeconds(1);
  }
  auto* row = RowOf<LevelScrollViewItemBase>(list, kLevel5);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(level5Shown());
  SceneSelectStage* stages = PickLevelRow(row);
  ASSERT_NE(stages, nullptr);
  EXPECT_EQ(GlobalData::CurLevelID, row->realData->levelTableData.ID);
  const int first = TableStage::instance()->GetNonClearedPuzzleID(GlobalData::CurLevelID);
  auto* page = RowOf<StageScrollViewItem>(stages->scrollView.get(), stages->scrollView->itemDataList->front()->dataID);
  EXPECT_TRUE(PlayInto(StageButtonOf(page, first)));
}

TEST_F(ListScrollFlowTest, TheCatCollectionScrollsToItsLastRow) {
  // Cats the player has met show their card, owned or not; the last row then has cards too.
  for (int cat : TableCat::instance()->GetCatIds()) UserStorage::SetCatAppearance(cat);
  Tap(Title()->btnPlayerSelect.get());
  StepSeconds(1);
  auto* inventory = dynamic_cast<PanelInventory*>(Manager()->GetOpeningPopup(PopupType::inventory));
  ASSERT_NE(inventory, nullptr);
  auto* last = ScrollToLastRow<CatInvenScrollViewItem>(inventory->catScrollView.get());
  ASSERT_NE(last, nullptr);
  ui::UIButton* open = LastButton(last->gameObject());
  ASSERT_NE(open, nullptr) << "a cat of the last row shows its card";
  Tap(open);
  StepSeconds(1);
  EXPECT_EQ(Top(), PopupType::profile) << "the last row's card opens its cat's profile";
}

TEST_F(ListScrollFlowTest, TheProfileEditorsListsScrollToTheirLastRow) {
  // A player with cat 1 who owns the last sticker and the last cushion: their cells show a select button.
  const int lastSticker = TableCatItem::instance()->GetItemIds_Sticker().back();
  const int lastCushion = TableCatItem::instance()->GetItemIds_Prop().back();
  UserStorage::SetCatAppearance(1);
  UserStorage::AddMyCat(1);
  UserStorage::AddItem(lastSticker);
  UserStorage::AddItem(lastCushion);
  ASSERT_TRUE(Pump([] { return !GameService::isBusy(); }));
  Tap(Title()->btnPlayerSelect.get());
  StepSeconds(1);
  auto* inventory = dynamic_cast<PanelInventory*>(Manager()->GetOpeningPopup(PopupType::inventory));
  ASSERT_NE(inventory, nullptr);
  auto* firstRow = RowOf<CatInvenScrollViewItem>(inventory->catScrollView.get(), 0);
  ASSERT_NE(firstRow, nullptr);
  ui::UIButton* firstCard = nullptr;
  for (const auto& card : firstRow->catProfileButtons)
    if (card && card->catID == 1)
      for (const auto& open : card->btnProfileOpen)
        if (open && open->gameObject()->activeInHierarchy()) firstCard = open.get();
  ASSERT_NE(firstCard, nullptr);
  Tap(firstCard);
  StepSeconds(1);
  auto* editor = dynamic_cast<PanelProfile*>(Manager()->GetOpeningPopup(PopupType::profile));
  ASSERT_NE(editor, nullptr);
  struct List {
    const char* name;
    int tab;
    ScrollViewBase* view;
    std::function<bool()> chosen;  // the last item is on the cat
  };
  for (const List& list :
       {List{"stickers", 0, editor->stickerScrollView.get(),
             [&] { return editor->IsStickerAttached(lastSticker) || editor->IsItemAttached(lastSticker); }},
        List{"cushions", 1, editor->cushionScrollView.get(), [&] { return editor->IsCushionAttached(lastCushion); }}}) {
    SCOPED_TRACE(list.name);
    ui::UIButton* tab = editor->tabView->tabBtns[static_cast<size_t>(list.tab)]->info.tabButton.get();
    if (tab->gameObject()->activeInHierarchy()) Tap(tab);
    StepSeconds(1);
    ASSERT_TRUE(list.view->gameObject()->activeInHierarchy());
    auto* last = ScrollToLastRow<DecoScrollViewItem>(list.view);
    SaveFrame(std::string("editor-") + list.name);
    ASSERT_NE(last, nullptr);
    ui::UIButton* select = LastButton(last->gameObject());
    ASSERT_NE(select, nullptr) << "the owned last item has its select button";
    EXPECT_FALSE(list.chosen());
    Tap(select);
    StepSeconds(1);
    EXPECT_TRUE(list.chosen()) << "the last item's button puts it on the cat";
    EXPECT_EQ(Top(), PopupType::profile);
  }
}

TEST_F(ListScrollFlowTest, TheRankListScrollsToItsLastRow) {
  for (int i = 0; i < 120; ++i)
    server->SeedSeasonScore(Korvi::Format("p{0:D3}", i), Korvi::Format("Rival {0}", i), 1000 + (150 - i) * 10);
  server->SeedSeasonScore(AuthService::playerId().value_or(""), "Mia", 5);
  ASSERT_NE(Manager()->OpenPopup(PopupType::vask_Rank), nullptr);
  ASSERT_TRUE(Pump([] { return !GameService::isBusy(); }));
  StepSeconds(1);
  auto* rank = dynamic_cast<PanelRank*>(Manager()->GetOpeningPopup(PopupType::vask_Rank));
  ASSERT_NE(rank, nullptr);
  // The top 100 list, the longer one.
  if (rank->btnTop100 && rank->btnTop100->gameObject()->activeInHierarchy()) Tap(rank->btnTop100.get());
  ASSERT_TRUE(Pump([] { return !GameService::isBusy(); }));
  StepSeconds(1);
  RankList* list = rank->scrollView.get();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->itemDataList && list->itemDataList->size() >= 100);
  // Back to its top by drags: the list may open on the player's own row.
  auto firstShown = [&] {
    auto* row = RowOf<RankItem>(list, IdOf(*list->itemDataList->front()));
    return row && DrawnWhole(list->scrollView.get(), row->gameObject());
  };
  for (int i = 0; i < 40 && !firstShown(); ++i) {
    Drag(InList(list->scrollView.get(), 0, 0.35f), InList(list->scrollView.get(), 0, -0.35f), 3, false);
    StepSeconds(1.5);
  }
  EXPECT_NE(ScrollToLastRow<RankItem>(list), nullptr);
  SaveFrame("rank");
}

}  // namespace
