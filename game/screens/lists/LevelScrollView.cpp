/*
 * Turns level ids into list records and draws each record in a row that is reused for different
 * levels. LevelLists::Rows builds the records, Show hands them to the scroll view, and a row's
 * SetData stores its record before SetState draws it locked or unlocked. An unlock event redraws
 * the row of that level alone, while closing the locked-level popup redraws through the list's
 * shared callback. Taps go by the look last drawn, so SetState has to run before a tap can be
 * judged.
 */
#include "game/screens/lists/LevelScrollView.h"

#include <algorithm>

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "game/manager/GameManager.h"
#include "game/screens/lists/PanelLockLevelInfo.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "ui/localization/LocalizedText.h"

using Korvi::GameEventType;

void LevelScrollViewItemBase::SetData(std::shared_ptr<DataBase> record) {
  ScrollViewItemBase::SetData(record);
  // A record of another type leaves realData null; SetState then hides both looks, and the
  // subclasses stop before reading the level.
  realData = std::dynamic_pointer_cast<Data>(record);
  SetState();
}

void LevelScrollViewItemBase::SetState() {
  // Both looks go off first, because a reused row may still show the look of the level it held
  // before.
  if (stateLock) stateLock->SetActive(false);
  if (stateUnlock) stateUnlock->SetActive(false);
  if (!realData) return;
  const TableLevelPack::Data& level = realData->levelTableData;
  if (GameManager::IsLevelLocked(level.ID)) {
    if (stateLock) stateLock->SetActive(true);
    if (sprNew) sprNew->SetActive(false);
    return;
  }
  if (stateUnlock) stateUnlock->SetActive(true);
  Korvi::Localized(lblLevelName.get(), level.Title_L10);
  if (lblStageCount)
    lblStageCount->SetText(Korvi::Format("{0}/{1}", TableStage::instance()->GetClearedStageNum(level.ID),
                                         TablePuzzle::instance()->GetPuzzelCount(level.DbPack)));
  if (levelCats) levelCats->Set(level.ID);
  if (sprNew) sprNew->SetActive(UserStorage::HasNewLevelPack(level.ID));
}

std::vector<int> LevelScrollViewItemBase::GetCatIDs() const {
  return realData ? realData->levelTableData.GetCats() : std::vector<int>{};
}

void LevelScrollViewItemBase::Start() {
  // bound_ keeps a second Start from adding the handler again, which would run OnClick_BTN twice
  // for one tap.
  if (bound_ || !btn) return;
  bound_ = true;
  engine::ui::EventDelegate::Add(btn->onClick, engine::ui::WeakCall(this, &LevelScrollViewItemBase::OnClick_BTN));
}

void LevelScrollViewItemBase::OnEnable() {
  Korvi::EventBusExtension::BindUntilDisable(this, &LevelScrollViewItemBase::OnGameEvent);
}

void LevelScrollViewItemBase::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  // The event must carry the level's id as an int; a row without a record, or holding another
  // level, ignores it.
  if (type != GameEventType::OnUnlockLevel || !realData || !param.Is<int>()) return;
  if (param.Get<int>() == realData->levelTableData.ID) SetState();
}

void LevelScrollViewItemBase::OnClick_BTN() {
  if (!realData) return;
  GameManager* manager = GameManager::instance();
  const int levelId = realData->levelTableData.ID;
  if (IsLock()) {
    // The callback is copied out of the record, so the popup's close does not depend on this row,
    // which may hold another level by then.
    std::function<void()> update = realData->updateList;
    PanelLockLevelInfo::Show(levelId, [update] {
      if (update) update();
    });
    return;
  }
  UserStorage::SetCurLevelID(levelId);
  manager->ChangeToSelectStage(UserStorage::CurLevelID());
}

void NormalLevelScrollViewItem::SetData(std::shared_ptr<DataBase> record) {
  LevelScrollViewItemBase::SetData(record);
  if (!realData) return;
  Korvi::Localized(lblUnlockLevelName.get(), realData->levelTableData.Title_L10);
  if (lblUnlockPawAmt) lblUnlockPawAmt->SetText(Korvi::Format("{0}", realData->levelTableData.UnlockValue));
}

void TravelLevelScrollViewItem::SetData(std::shared_ptr<DataBase> record) {
  LevelScrollViewItemBase::SetData(record);
  if (!realData) return;
  const int price = realData->levelTableData.UnlockValue;
  // Having exactly the price is enough: at a price of 500, 500 coins show the on mark and 499 the
  // off mark.
  const bool affordable = GameData::instance().GetCoin() >= price;
  if (buyMarkOn.root) buyMarkOn.root->SetActive(affordable);
  if (buyMarkOff.root) buyMarkOff.root->SetActive(!affordable);
  for (BuyMark* mark : {&buyMarkOn, &buyMarkOff})
    if (mark->lblPrice) mark->lblPrice->SetText(Korvi::Format("{0:N0}", price));
  Korvi::Localized(lblUnlockLevelName.get(), realData->levelTableData.Title_L10);
  // GetCatIDs returns a copy, so sorting leaves the record alone. Cats 12, 3 and 7 become 3, 7,
  // 12, and the last one, 12, is shown.
  std::vector<int> cats = GetCatIDs();
  std::sort(cats.begin(), cats.end());
  if (lockCatImage && !cats.empty()) lockCatImage->Set(cats.back());
}

namespace LevelLists {

std::shared_ptr<ScrollViewBase::DataList> Rows(ScrollViewBase* view, const std::vector<int>& ids, int count) {
  auto list = std::make_shared<ScrollViewBase::DataList>();
  // The callback holds the view weakly, since a record or an open popup can keep it longer than
  // the view lives; it then does nothing.
  engine::Ref<ScrollViewBase> owner = view;
  auto update = [owner] {
    if (owner) owner->UpdateAllItem();
  };
  // The shorter of the two wins: a count of 10 with 6 ids gives 6 rows, and a count of zero or
  // less gives none. Each record's dataID is its position from 0, not its level id.
  const int n = std::min<int>(count, static_cast<int>(ids.size()));
  for (int i = 0; i < n; ++i)
    list->push_back(
        std::make_shared<LevelScrollViewItemBase::Data>(i, TableLevelPack::instance()->GetData(ids[i]), update));
  return list;
}

}  // namespace LevelLists

namespace {
void Show(ScrollViewBase* view, std::shared_ptr<ScrollViewBase::DataList> list) {
  // An empty list must leave here, because front() below needs at least one record.
  if (list->empty()) return view->Clear();
  const int first = list->front()->dataID;
  view->SetDataList(list, true, engine::ui::WeakCall(view, &ScrollViewBase::SortToShowPerfectly, first));
}
}  // namespace

std::shared_ptr<ScrollViewBase::DataList> NormalLevelScrollView::GetDatas() {
  return LevelLists::Rows(this, TableLevelPack::instance()->GetNomalLevelIDs(), GameManager::PuzzleCountHome());
}

void NormalLevelScrollView::SetDatas() { Show(this, GetDatas()); }

std::shared_ptr<ScrollViewBase::DataList> TravelLevelScrollView::GetDatas() {
  return LevelLists::Rows(this, TableLevelPack::instance()->GetTravelLevelIDs(), GameManager::PuzzleCountTravel());
}

void TravelLevelScrollView::SetDatas() { Show(this, GetDatas()); }
