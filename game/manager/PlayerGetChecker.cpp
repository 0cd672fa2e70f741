/*
 * Picks at most one cat per call, the playing cat before the one its level rewards, and turns the
 * popup's outcome into the count that the chain passes on.
 */
#include "game/manager/PlayerGetChecker.h"

#include "game/manager/GameManager.h"
#include "game/screens/progress/PanelPlayerReward.h"
#include "puzzle/tables/TableCat.h"
#include "shell/storage/UserStorage.h"

void PlayerGetChecker::OpenPanel_NewPlayer(std::function<void(int)> onEnd) {
  const int cat = UserStorage::CurPlayer();
  TableCat* cats = TableCat::instance();
  if (cat <= 0 || !cats->Has(cat)) {
    onEnd(0);
    return;
  }
  const int value = cats->GetObtainValue(cat);
  // With an obtain value of 30, friendship 30 passes and 29 does not; a cat already owned falls
  // through to the level reward.
  if (cats->GetObtainType(cat) == "paw" && UserStorage::GetFriendShip(cat) >= value && !UserStorage::HasCat(cat)) {
    OpenPanel_PlayerReward(cat, value, std::move(onEnd));
    return;
  }
  const int reward = cats->GetRewardCatByCatLevel(cat, UserStorage::GetCatLevel(cat));
  if (reward > 0 && !UserStorage::HasCat(reward)) {
    OpenPanel_PlayerReward(reward, 0, std::move(onEnd));
    return;
  }
  onEnd(0);
}

void PlayerGetChecker::OpenPanel_PlayerReward(int playerId, int obtainValue, std::function<void(int)> onEnd) {
  // Captures a copy, so onEnd can still be called below when Show refuses.
  auto onClose = [onEnd] { onEnd(1); };
  if (!PanelPlayerReward::Show(playerId, obtainValue, onClose)) onEnd(0);
}
