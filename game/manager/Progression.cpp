// The game manager's progression chain after a cleared stage (and, from
// HandleCatLevelUp on, at the title's lobby entry).

#include <algorithm>

#include "game/manager/CallOnce.h"
#include "game/manager/GameManager.h"
#include "game/manager/PlayerGetChecker.h"
#include "game/manager/ReviewControl.h"
#include "game/screens/items/PanelItemReward.h"
#include "game/screens/progress/PanelLevelUnlockConfirm.h"
#include "game/screens/progress/PanelLevelup.h"
#include "game/screens/title/PanelSeasonResult.h"
#include "online/records/GameServerRecords.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"

using Korvi::PopupType;

void GameManager::HandleClearStage(Korvi::GameClearResult /*gameResult*/, PopupType popupType) {
  if (!UserStorage::IsFirstStageCleared()) UserStorage::SetIsFirstStageCleared(true);
  if (!gameController) {
    AfterClearPopupOpened(popupType);
    return;
  }
  gameController->OpenClearPopup(engine::ui::WeakCall(this, &GameManager::AfterClearPopupOpened, popupType));
}

// Builds the chain backwards: each step is wrapped as the end action of the one before it, so the
// closures read from last to first but run from the season result to the level unlock. A new step
// has to be wired in at both neighbours, or the chain stops there.
void GameManager::AfterClearPopupOpened(PopupType popupType) {
  if (gameController) gameController->SetResultUI();
  // The closures can run long after this call returns, when a popup closes, so they hold a weak
  // Ref and test it instead of relying on `this`.
  engine::Ref<GameManager> self(this);
  auto unlock = [self, popupType] {
    if (!self) return;
    self->HandleLevelUnlock([self, popupType](bool moved) {
      if (moved && self) self->ClosePopupWithoutTween(popupType);
    });
  };
  // The review gate counts cleared stages, this one once the gate has been
  // passed: the first clear, which brings the free first cat, never asks.
  auto counted = [unlock] {
    // Runs as HandleReview's end action, also when no cat was given. With 4 stored, the gate
    // compares 4 and the total becomes 5 afterwards.
    UserStorage::SetPlayerRewardTotalCount(UserStorage::PlayerRewardTotalCount() + 1);
    unlock();
  };
  auto rewards = [self, counted](int newCats) {
    if (!self) return;
    // The cat count goes to both steps: 0 skips the item offer and the review popup, while the
    // count and the level unlock still follow.
    self->HandleRewardByCatCount(newCats, engine::ui::WeakCall(self, &GameManager::HandleReview, newCats, counted));
  };
  auto newPlayer = engine::ui::WeakCall(this, &GameManager::OpenPanel_NewPlayer, rewards);
  auto levelUp = engine::ui::WeakCall(this, &GameManager::HandleCatLevelUp, newPlayer);
  auto attendance = engine::ui::WeakCall(this, &GameManager::HandleAttendance, levelUp);
  HandleSeasonResult(attendance);
}

void GameManager::HandleSeasonResult(Action onEnd) {
  const GameServerRecords& records = GameServerRecords::Shared();
  if (!records.game.seasonEnded && !records.result.seasonEnded) return onEnd();
  // Once the popup is open its close carries the chain on.
  if (!PanelSeasonResult::Show(0, onEnd)) onEnd();
}

void GameManager::HandleAttendance(Action onEnd) {
  // OpenPopup stands last so that short-circuiting opens nothing unless the other tests hold; a
  // null answer falls through to onEnd.
  if (GameService::hasAttendReward && GlobalData::CurLevelID == 1 && GlobalData::CurPuzzleID == 2 &&
      OpenPopup(PopupType::vask_Attend, onEnd))
    return;
  onEnd();
}

void GameManager::HandleCatLevelUp(Action onEnd) {
  const int cat = UserStorage::CurPlayer();
  // The table test guards GetLevelUpValue against a cat without a row.
  if (UserStorage::HasCat(cat) && !UserStorage::IsCatLevelMax(cat) && TableCat::instance()->Has(cat)) {
    const int value = TableCat::instance()->GetLevelUpValue(cat);
    // Reaching the value is enough: 50 of 50 offers the level-up, 49 goes straight on. One call
    // offers one level-up at most.
    if (UserStorage::GetFriendShip(cat) >= value) {
      if (PanelLevelup::Show(cat, value, onEnd)) return;
    }
  }
  onEnd();
}

void GameManager::OpenPanel_NewPlayer(std::function<void(int)> onEnd) {
  if (!playerGetChecker) {
    onEnd(0);
    return;
  }
  playerGetChecker->OpenPanel_NewPlayer(std::move(onEnd));
}

void GameManager::HandleRewardByCatCount(int newCatCount, Action onEnd) {
  if (newCatCount <= 0) {
    onEnd();
    return;
  }
  // The new cats only open this step; the comparison uses the total owned. With one new cat and a
  // total of 5, items asking for 5 or fewer qualify.
  HandleItemRewardByCondition(UserStorage::GetTotalMyCatCount(), "CatCount", std::move(onEnd), [](int) {});
}

void GameManager::HandleItemRewardByCondition(int curValue, const std::string& conditionType, Action onEnd,
                                              std::function<void(int)> canHandle) {
  TableCatItem* items = TableCatItem::instance();
  std::vector<int> offered;
  for (int id : items->GetItemIds(conditionType))
    if (!UserStorage::HasItem(id) && items->GetObtainValue(id) <= curValue) offered.push_back(id);
  if (offered.empty()) {
    onEnd();
    return;
  }
  // The stable sort keeps table order among equal orders: for 20, 10, 10 the first of the two tens
  // is offered. The rest stay unowned and can come up in a later call.
  std::stable_sort(offered.begin(), offered.end(),
                   [items](int a, int b) { return items->GetData(a).RewardOrder < items->GetData(b).RewardOrder; });
  const int id = offered.front();
  // The popup answers through its own end action; its close stands in when it closes without one.
  Action end = CallOnce<>(std::move(onEnd));
  // `end` serves the answer, the close and the refusal below. onEnd has been moved from, so it
  // must not be used past this point.
  if (!PanelItemReward::Show(id, end, end)) {
    end();
    return;
  }
  // Runs as soon as the popup is open, without waiting for its answer, and not at all when nothing
  // was offered.
  if (canHandle) canHandle(id);
}

void GameManager::HandleReview(int rewardCount, Action onEnd) {
  // Calling an empty std::function throws, so a missing end action becomes one that does nothing
  // before it is passed on.
  if (!onEnd) onEnd = [] {};
  if (!reviewControl) {
    onEnd();
    return;
  }
  reviewControl->HandleReview(rewardCount, std::move(onEnd));
}

void GameManager::HandleLevelUnlock(std::function<void(bool)> onEnd) {
  TableLevelPack* levels = TableLevelPack::instance();
  int level = 0;
  for (const TableLevelPack::Data& data : levels->GetAllDatas()) {
    // Takes the first match in table order, not the cheapest: with 40 stars and locked levels
    // asking 50, 30 and 20, the one asking 30 is chosen.
    if (data.UnlockType == "paw" && IsLevelLocked(data.ID) && data.UnlockValue <= UserStorage::TotalStar()) {
      level = data.ID;
      break;
    }
  }
  if (level == 0) {
    onEnd(false);
    return;
  }
  engine::Ref<GameManager> self(this);
  // The choice is stored even if the manager is gone; only the view change needs it. onEnd comes
  // last, so the clear popup is closed after the switch to the level. Answer and close share this
  // one closure, so a close after a yes does not add a no.
  auto closing = CallOnce<bool>([self, level, onEnd](bool accepted) {
    if (accepted) {
      UserStorage::SetCurLevelID(level);
      if (self) self->ChangeToSelectStage(level);
    }
    onEnd(accepted);
  });
  // The back key closes the confirmation without an answer: its close stands in as a no.
  if (!PanelLevelUnlockConfirm::Show(level, closing, [closing] { closing(false); })) onEnd(false);
}
