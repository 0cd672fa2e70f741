/*
 * Fills the stage-selection view for GlobalData::CurLevelID, which must be set before Enter. The
 * level's type is read once there, and that one result picks the titles, planes, cats, background
 * and scroll bar, so the looks do not mix. The scroll bar is attached in a callback handed over
 * with the page data; Exit clears the pages, and the next Enter sets them again for its own level.
 */
#include "game/views/SceneSelectStage.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/storage/Constants.h"
#include "game/manager/GameManager.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIProgressBar.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "ui/localization/LocalizedText.h"

namespace {
// One of a home/travel pair shown, the other hidden.
void ShowOneOf(engine::GameObject* home, engine::GameObject* travel, bool isTravel) {
  if (home) home->SetActive(!isTravel);
  if (travel) travel->SetActive(isTravel);
}
}  // namespace

void SceneSelectStage::Init() {
  SceneBase::Init();
  if (btnPrev) engine::ui::EventDelegate::Bind(btnPrev->onClick, this, &SceneSelectStage::OnClick_Prev);
  if (btnShop) engine::ui::EventDelegate::Bind(btnShop->onClick, this, &SceneSelectStage::OnClick_Shop);
  if (btnOption) engine::ui::EventDelegate::Bind(btnOption->onClick, this, &SceneSelectStage::OnClick_Option);
  if (scrollView) scrollView->Init();
}

void SceneSelectStage::Enter() {
  SceneBase::Enter();
  const int levelId = GlobalData::CurLevelID;
  TableLevelPack* levels = TableLevelPack::instance();
  const bool isTravel = levels->GetLevelType(levelId) == Korvi::Constants::LEVEL_TYPE_TRAVEL;
  ShowOneOf(titleHome, titleTravel, isTravel);
  ShowOneOf(planeHome, planeTravel, isTravel);
  Korvi::Localized(lblLevelName.get(), levels->GetLevelTitle(levelId));
  // Opening the level's stages is what takes away its new mark.
  UserStorage::SetNewLevelPack(levelId, false);

  // Both cat lists are hidden first, because an earlier visit to a level of the other type may
  // have left its list shown.
  if (levelCats_Home) levelCats_Home->gameObject()->SetActive(false);
  if (levelCats_Travel) levelCats_Travel->gameObject()->SetActive(false);
  if (LevelCatImageList* cats = isTravel ? levelCats_Travel.get() : levelCats_Home.get()) {
    cats->gameObject()->SetActive(true);
    cats->Set(levelId);
  }

  TableStage* stages = TableStage::instance();
  const int puzzles = TablePuzzle::instance()->GetPuzzelCount(levels->GetLevelPack(levelId));
  if (lblClearStage) lblClearStage->SetText(Korvi::Format("{0}/{1}", stages->GetClearedStageNum(levelId), puzzles));
  if (lblStar)
    lblStar->SetText(
        Korvi::Format("{0} / {1}", stages->GetTotalMyStarNum(levelId), GameManager::GetTotalStarNum(levelId)));
  ShowOneOf(bgHome, bgTravel, isTravel);

  if (scrollView) {
    // A weak reference, since the callback may run when the view is gone; it tests the view and
    // its scroll view before using them.
    engine::Ref<SceneSelectStage> self(this);
    auto onSet = [self, isTravel] {
      SceneSelectStage* view = self.get();
      if (!view || !view->scrollView) return;
      engine::GameObject* bar = (isTravel ? view->scrollBarTravel : view->scrollBarHome).get();
      // A missing bar object gives the scroll view a null bar instead of the other look's bar.
      view->scrollView->SetScrollBar(bar ? bar->GetComponent<engine::ui::UIScrollBar>() : nullptr);
      ShowOneOf(view->scrollBarHome, view->scrollBarTravel, isTravel);
      // Comes last, once the bar is attached, and settles the pages around the one now centred.
      view->scrollView->SortToShowPerfectly(view->scrollView->GetDataIdCenterOn());
    };
    scrollView->SetDataList(scrollView->GetDatas(), true, onSet);
  }
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeScene, Korvi::Value(Korvi::SceneType::SelectStage));
}

void SceneSelectStage::Exit() {
  SceneBase::Exit();
  if (scrollView) scrollView->Clear();
}

void SceneSelectStage::OnClick_Prev() { GameManager::instance()->ChangeTo(Korvi::SceneType::SelectLevel); }

void SceneSelectStage::OnClick_Shop() { OpenCoinShop(); }

void SceneSelectStage::OnClick_Option() { OpenOptionsWithoutLogin(); }
