/*
 * Drives the progress popups through the popup manager with taps, the back key and stepped time,
 * then checks the labels, models, clips and saved data. A test calls Build first, which ties each
 * popup type to its factory and prepares the data the popups read. The level-up, new-cat and
 * level-unlock popups change saved data in Set, so the tests read UserStorage and GameManager
 * straight after Set, before a button is pressed. The buttons only decide what follows: callbacks,
 * cleared marks, a screen change or quitting. Time is stepped after opening and before the first
 * tap, because a popup needs a moment to stand open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/CatTemplates.h"
#include "game/screens/common/PanelNotice.h"
#include "game/screens/progress/PanelExitGame.h"
#include "game/screens/progress/PanelLevelUnlockConfirm.h"
#include "game/screens/progress/PanelLevelup.h"
#include "game/screens/progress/PanelNoticeAllLevelClear.h"
#include "game/screens/progress/PanelPlayerReward.h"
#include "game/screens/progress/PanelStageAllClear.h"
#include "game/screens/progress/PanelStageMoveConfirm.h"
#include "platform/anim/AnimResources.h"
#include "platform/engine/Application.h"
#include "platform/engine/Templates.h"
#include "shell/anim/AnimationPlayer.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/screens/common/ScreenTestSupport.h"

namespace {

using Korvi::PopupType;

// Gives every popup's Create the same signature, returning the base pointer, so that the addresses
// of the instances fit one factory table in Build.
template <class T>
PopupBase* Make(engine::Transform* parent) {
  return T::Create(parent);
}

class ProgressPopupsTest : public screentest::ScreenTest {
 public:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::RegisterAnimationResources();
    CatTemplates::Register();
  }
  void TearDown() override {
    // The template registry is static and outlives the fixture, so it is emptied here and each
    // test registers its templates anew.
    engine::Templates::Clear();
    ScreenTest::TearDown();
  }
  void Build() {
    BuildWith({{PopupType::StageAllClear, &Make<PanelStageAllClear>},
               {PopupType::levelUp, &Make<PanelLevelup>},
               {PopupType::playerReward, &Make<PanelPlayerReward>},
               {PopupType::levelUnlockConfirm, &Make<PanelLevelUnlockConfirm>},
               {PopupType::noticeAllLevelClear, &Make<PanelNoticeAllLevelClear>},
               {PopupType::notice, &Make<PanelNotice>},
               {PopupType::exitGame, &Make<PanelExitGame>},
               {PopupType::stageMoveConfirm, &Make<PanelStageMoveConfirm>}});
    LoadTables();
    UserStorage::SetCurCushion(26);
    GameData::instance().ToggleNoAds(true);  // interstitials answer at once
  }
  // T cannot be deduced from the arguments, so callers name it. The null check is an EXPECT
  // because gtest's ASSERT macros need a function returning void; a null pointer therefore reaches
  // the caller.
  template <class T>
  T* Open(PopupType type) {
    T* popup = manager->Open<T>(type);
    EXPECT_NE(popup, nullptr) << Korvi::ToString(type);
    return popup;
  }
  /// A cat that has appeared, at `level`, with `friendship` points.
  static void MeetCat(int catId, int level, int friendship) {
    UserStorage::SetCatAppearance(catId);
    // Levels are only raised: a cat already at `level` or above keeps its level.
    for (int l = UserStorage::GetCatLevel(catId); l < level; ++l) UserStorage::LevelUpCat(catId);
    // Adds the difference to the points already there, so the total ends at `friendship`: with 20
    // points stored and 150 wanted it adds 130. It runs after the level-ups, so that any points
    // they change are evened out too.
    UserStorage::AddCatFriendShip(catId, friendship - UserStorage::GetFriendShip(catId));
  }
};

TEST_F(ProgressPopupsTest, LevelUpRaisesTheCatAtSetUpAndShowsTheNewLevel) {
  Build();
  // Cat 2 goes from level 3 to 4 and keeps 150 - 40 = 110 points. Cat 3 goes from 9 to 10, where
  // the label shows the maximum in place of a number, and spends its points down to 0.
  struct Case {
    int cat, level, friendship, amount;
    std::string shown;
  } const cases[] = {{2, 3, 150, 40, "LV.4"}, {3, 9, 100, 100, "Lv.Max"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    MeetCat(c.cat, c.level, c.friendship);
    auto* popup = Open<PanelLevelup>(PopupType::levelUp);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->anim->IsPlaying("AniPanelLevelupAct_0")) << "the opening clip plays as it opens";
    popup->Set(c.cat, c.amount);
    EXPECT_EQ(UserStorage::GetCatLevel(c.cat), c.level + 1);
    EXPECT_EQ(UserStorage::GetFriendShip(c.cat), c.friendship - c.amount);
    EXPECT_EQ(popup->lblLevel->text(), c.shown);
    ASSERT_EQ(popup->catProfilePivot->childCount(), 1) << "one cat model, the previous one replaced";
    auto* cat = popup->catProfilePivot->GetChild(0)->gameObject()->GetComponent<AnimationPlayer>();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->aniName, popup->CAT_ANI_1);
    // The opening clip has to finish before the act's clip takes over, hence the check on a second
    // clip name after half a second.
    StepSeconds(0.5);
    EXPECT_TRUE(popup->anim->IsPlaying("AniPanelLevelupAct")) << "the act plays once the popup stands open";
    StepSeconds(3);
    EXPECT_EQ(cat->aniName, popup->CAT_ANI_2) << "after the click clip the cat idles";
    EXPECT_TRUE(cat->isPlaying);
    PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(PopupType::levelUp));
  }
}

TEST_F(ProgressPopupsTest, NewCatIsOwnedAtSetUpAndShownPlaying) {
  Build();
  MeetCat(5, 1, 80);
  // Meeting a cat does not make it owned. Without this check the ownership test after Set could
  // pass for the wrong reason.
  ASSERT_FALSE(UserStorage::HasCat(5));
  auto* popup = Open<PanelPlayerReward>(PopupType::playerReward);
  // The first call spends 50 of the 80 points. The second spends 0, so the 30 expected below also
  // shows that nothing is charged twice.
  popup->Set(5, 50);
  popup->Set(5, 0);  // a second set-up replaces the model
  EXPECT_TRUE(UserStorage::HasCat(5));
  EXPECT_TRUE(UserStorage::HasNewCat());
  EXPECT_EQ(UserStorage::GetFriendShip(5), 30);
  ASSERT_EQ(popup->catPivot->childCount(), 1);
  auto* cat = popup->catPivot->GetChild(0)->gameObject()->GetComponent<AnimationPlayer>();
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->aniName, "LAniCatClick_Idle");
  StepSeconds(0.5);
  // The model is drawn over the popup's frame, not hidden behind it.
  engine::Transform* face = cat->transform()->Find("Head/Face");
  ASSERT_NE(face, nullptr);
  // A spot of the frame away from the model serves as the reference colour. If the frame covered
  // the model, the pixel at the face would have this same colour.
  const engine::Color32 bareFrame = PixelOf(PopupLayout::Frame(popup->gameObject()), -250, 0);
  EXPECT_NE(PixelOf(face), bareFrame) << "the face shows over the frame";
  Tap(popup->btnOK.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::playerReward));
}

TEST_F(ProgressPopupsTest, LevelPopupsUnlockTheLevelAtSetUpAndAnswerByTheirButton) {
  Build();
  // Yes clears the level's new mark and answers true; close clears the new-cat mark and answers
  // false; the back key calls nothing back and leaves both marks.
  struct Case {
    const char* name;
    int press;  // 0 yes, 1 close, 2 back key
    std::vector<bool> answers;
    bool newMark, newCat;
  } const cases[] = {
      {"yes", 0, {true}, false, true},
      {"close", 1, {false}, true, false},
      {"back key", 2, {}, true, true},
  };
  const int levelId = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both marks are set again in each pass, since the pass before may have cleared one of them.
    UserStorage::SetNewLevelPack(levelId, true);
    UserStorage::SetHasNewCat(true);
    // Set unlocks a level for the rest of the test, so each case takes its own: 3 + 1 + press
    // gives 4, 5 and 6.
    ASSERT_TRUE(GameManager::IsLevelLocked(levelId + 1 + c.press));
    std::vector<bool> answers;
    auto* popup = Open<PanelLevelUnlockConfirm>(PopupType::levelUnlockConfirm);
    popup->onClosedPanel = [&](bool go) { answers.push_back(go); };
    popup->Set(levelId + 1 + c.press);
    EXPECT_FALSE(GameManager::IsLevelLocked(levelId + 1 + c.press)) << "unlocked when shown";
    EXPECT_EQ(popup->lblLevelName->text(), "Level " + std::to_string(levelId + 1 + c.press));
    // Set pointed the popup at level 4, 5 or 6. Pointing it back to 3 makes the button act on the
    // level whose new mark was set above.
    popup->levelID = levelId;
    StepSeconds(0.5);
    if (c.press == 0) Tap(popup->btnYes.get());
    if (c.press == 1) Tap(popup->btnClose.get());
    if (c.press == 2) PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(PopupType::levelUnlockConfirm));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(UserStorage::HasNewLevelPack(levelId), c.newMark);
    EXPECT_EQ(UserStorage::HasNewCat(), c.newCat);
  }

  auto* completed = Open<PanelStageAllClear>(PopupType::StageAllClear);
  ASSERT_TRUE(GameManager::IsLevelLocked(10));
  completed->Set(10);
  EXPECT_FALSE(GameManager::IsLevelLocked(10));
  EXPECT_EQ(completed->lblLevelName->text(), "Level 10");
  StepSeconds(0.5);
  Tap(completed->btnClose.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::StageAllClear));
}

TEST_F(ProgressPopupsTest, NoticesAndConfirmationsDoWhatTheirButtonsSay) {
  Build();
  manager->OpenNotice("The shop opens tomorrow.");
  StepSeconds(0.5);
  auto* notice = dynamic_cast<PanelNotice*>(manager->GetOpeningPopup(PopupType::notice));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->lblMsg->text(), "The shop opens tomorrow.");
  Tap(notice->btnClose.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::notice));

  auto* allClear = Open<PanelNoticeAllLevelClear>(PopupType::noticeAllLevelClear);
  StepSeconds(0.5);
  Tap(allClear->btnOK.get());
  StepSeconds(2);
  EXPECT_TRUE(Shown(level));
  EXPECT_FALSE(IsOpen(PopupType::noticeAllLevelClear));

  // Counts over both passes, cancel first: it must still be 0 after cancel and 1 after OK.
  int moves = 0;
  for (bool ok : {false, true}) {
    auto* move = Open<PanelStageMoveConfirm>(PopupType::stageMoveConfirm);
    move->Set([&] { ++moves; });
    StepSeconds(0.5);
    Tap(ok ? move->btnOK.get() : move->btnCancel.get());
    StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(PopupType::stageMoveConfirm));
    EXPECT_EQ(moves, ok ? 1 : 0);
  }
  auto* unset = Open<PanelStageMoveConfirm>(PopupType::stageMoveConfirm);
  // Emptied explicitly, so that no action from the loop above can be left to run.
  unset->onClickOk = {};
  StepSeconds(0.5);
  Tap(unset->btnOK.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::stageMoveConfirm)) << "with no action it only closes";

  auto* exit = Open<PanelExitGame>(PopupType::exitGame);
  StepSeconds(0.5);
  Tap(exit->btnClose.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::exitGame));
  // Checked before the yes button is tried, while a quit request could only have come from the
  // close button.
  EXPECT_FALSE(engine::Application::quitRequested());
  exit = Open<PanelExitGame>(PopupType::exitGame);
  StepSeconds(0.5);
  Tap(exit->btnYes.get());
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
