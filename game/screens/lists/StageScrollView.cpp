/*
 * Cuts the puzzle ids of the current level's pack into page records and fills a row's buttons from
 * one record at a time. GetDatas builds the records, a row's SetData hands consecutive ids to its
 * buttons by slot, and a button asks the tables for its own state. No record stores the level: it
 * is read from GlobalData::CurLevelID at each step, so the pages have to be rebuilt when that
 * level changes.
 */
#include "game/screens/lists/StageScrollView.h"

#include <algorithm>

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/stage/VPanelStageReady.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/tables/TableStage.h"

void StageButton::Start() {
  // The flag keeps a repeated Start from adding a second handler, which would open the popup twice
  // for one tap.
  if (bound_ || !btnSelect) return;
  bound_ = true;
  engine::ui::EventDelegate::Add(btnSelect->onClick, engine::ui::WeakCall(this, &StageButton::OnClick_Select));
}

void StageButton::Set(int stageId) {
  id = stageId;
  if (lblStage) lblStage->SetText(Korvi::Format("{0}", id));
  const int level = GlobalData::CurLevelID;
  TableStage* table = TableStage::instance();
  isClear = table->IsCleared(level, id);
  isLock = table->IsLocked(level, id);
  const int starCount = table->GetStarNum(level, id);
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < starCount);
  if (lockObj) lockObj->SetActive(isLock);
  if (unLockObj) unLockObj->SetActive(!isLock);
  const int pack = TableLevelPack::instance()->GetLevelPack(level);
  // Rewards are looked up by pack and stage, while clear, lock and star states go by level and
  // stage.
  if (rewardMark) rewardMark->SetActive(!isClear && TablePuzzle::instance()->GetRewardNum(pack, id) != 0);
  const bool recent = !isLock && !isClear;
  if (tweenForRecentStage) {
    if (recent) {
      tweenForRecentStage->SetEnabled(true);
      tweenForRecentStage->PlayForward();
    } else {
      // A stopped pulse leaves the scale wherever it was, so a button reused for another stage is
      // put back to full size.
      tweenForRecentStage->transform()->SetLocalScale({1, 1, 1});
      tweenForRecentStage->SetEnabled(false);
    }
  }
  if (markForRecentStage) markForRecentStage->SetActive(recent);
}

void StageButton::OnClick_Select() {
  if (lockObj && lockObj->activeSelf()) return;
  StartGame(id);
}

void StageButton::StartGame(int stage) {
  if (GameService::isBusy()) return;
  const int level = GlobalData::CurLevelID;
  // The answer captures the stage number and not the button, whose id may have changed by then if
  // its row was bound to another page.
  VPanelStageReady::Show(level, stage, VPanelStageReady::Mode::Start, [stage](bool granted) {
    if (granted) GameManager::instance()->ChangeToGame(stage);
  });
}

// Both ends of the range are included; a range with its end below its start holds no stage and
// gives false.
bool StageScrollViewItem::Data::HasRecentStage(int levelId) const {
  TableStage* table = TableStage::instance();
  for (int id = startIndex; id <= endIndex; ++id)
    if (!table->IsCleared(levelId, id) && !table->IsLocked(levelId, id)) return true;
  return false;
}

void StageScrollViewItem::SetData(std::shared_ptr<DataBase> record) {
  ScrollViewItemBase::SetData(record);
  // A null record, or one of another type, gives null here, and the row then stays with all its
  // buttons hidden.
  realData = std::dynamic_pointer_cast<Data>(record);
  // The buttons are collected once, inactive ones included, and their order in this list decides
  // which stage each one shows.
  if (stageButtons.empty())
    for (StageButton* button : GetComponentsInChildren<StageButton>(true)) stageButtons.emplace_back(button);
  // Everything is hidden first because the row may have shown a fuller page: going from five
  // stages to two must leave three buttons off.
  for (auto& button : stageButtons)
    if (button) button->gameObject()->SetActive(false);
  if (!realData) return;
  for (int id = realData->startIndex; id <= realData->endIndex; ++id) {
    const std::size_t slot = static_cast<std::size_t>(id - realData->startIndex);
    if (slot >= stageButtons.size() || !stageButtons[slot]) break;  // a page has five places
    stageButtons[slot]->Set(id);
    stageButtons[slot]->gameObject()->SetActive(true);
  }
}

namespace StageLists {

// With first 11 and last 22 the pages are 11-15, 16-20 and 21-22; the min cuts the last one short.
// If last is below first the list is empty.
std::shared_ptr<ScrollViewBase::DataList> Pages(int first, int last) {
  auto list = std::make_shared<ScrollViewBase::DataList>();
  for (int start = first; start <= last; start += StageScrollView::STAGE_COUNT_PER_VIEW)
    list->push_back(std::make_shared<StageScrollViewItem::Data>(
        start, std::min(start + StageScrollView::STAGE_COUNT_PER_VIEW - 1, last)));
  return list;
}

}  // namespace StageLists

std::shared_ptr<ScrollViewBase::DataList> StageScrollView::GetDatas() {
  const int pack = TableLevelPack::instance()->GetLevelPack(GlobalData::CurLevelID);
  const int first = TablePuzzle::instance()->GetStartPuzzleID(pack);
  // The last id is inclusive, hence the -1; a pack with no puzzles gives last = first - 1 and so
  // no pages.
  return StageLists::Pages(first, first + TablePuzzle::instance()->GetPuzzelCount(pack) - 1);
}

int StageScrollView::GetDataIdCenterOn() {
  // The list already bound to the view is preferred; a fresh one is built only before the first
  // binding.
  const auto pages = itemDataList ? itemDataList : GetDatas();
  if (pages->empty()) return -1;
  for (const auto& page : *pages) {
    auto data = std::dynamic_pointer_cast<StageScrollViewItem::Data>(page);
    if (data && data->HasRecentStage(GlobalData::CurLevelID)) return data->dataID;
  }
  // This reads the base record's dataID, a separate field from the one Data declares; the Data
  // constructor sets both to the page's first stage id, so both returns mean the same thing.
  return pages->front()->dataID;
}
