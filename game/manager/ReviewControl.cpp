/*
 * Decides whether the chain pauses for the review popup; the index moves on only once that popup
 * has opened.
 */
#include "game/manager/ReviewControl.h"

#include "game/manager/GameManager.h"
#include "shell/storage/UserStorage.h"

void ReviewControl::HandleReview(int rewardCount, std::function<void()> onEnd) {
  const int given = UserStorage::PlayerRewardTotalCount();
  if (rewardCount != 0 && !UserStorage::Review() && given >= UserStorage::ReviewIndex() &&
      GameManager::instance()->OpenPopup(Korvi::PopupType::Review, onEnd)) {
    // Opened at 7 given, the next request waits for 12.
    UserStorage::SetReviewIndex(given + 5);
    return;
  }
  onEnd();
}
