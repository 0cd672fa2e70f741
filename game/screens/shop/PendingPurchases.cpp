/*
 * Works through the recorded purchases that got no answer, strictly one after another. Settle
 * drops the records that need no request, sends the first that does, and is continued from that
 * request's callback at the next index.
 */
#include "game/screens/shop/PendingPurchases.h"

#include <memory>
#include <vector>

#include "game/manager/GameManager.h"
#include "game/screens/items/ItemProducts.h"
#include "game/screens/lists/PanelLockLevelInfo.h"
#include "online/service/GameService.h"
#include "platform/engine/Log.h"
#include "shell/data/RewardType.h"
#include "shell/storage/UserStorage.h"

namespace PendingPurchases {
namespace {

bool IsItem(int pid) { return RewardTypeKey::RT_PROD_CATITEMS().contains(pid); }
bool IsLevel(int pid) { return RewardTypeKey::RT_LEVELS().contains(pid); }

// The list is a snapshot shared with the callbacks, so it outlives this call and is not disturbed
// when records are forgotten on the way.
void Settle(std::shared_ptr<const std::vector<int>> pids, std::size_t next, std::function<void()> onDone) {
  for (; next < pids->size(); ++next) {
    const int pid = (*pids)[next];
    if (!IsItem(pid) && !IsLevel(pid)) {
      GameService::ForgetPendingPurchase(pid);
      continue;
    }
    if (Owned(pid)) {
      GameService::ForgetPendingPurchase(pid);
      continue;
    }
    engine::Log::Info("[PendingPurchases] a purchase whose answer never came is asked again: " + std::to_string(pid));
    GameService::Purchase(
        pid,
        [pids, next, onDone, pid](const GameService::Json&) {
          // Given before forgotten: if the app dies between the two, the record remains, and the
          // next pass finds the product owned and only drops the record.
          Give(pid);
          GameService::ForgetPendingPurchase(pid);
          Settle(pids, next + 1, onDone);
        },
        [pids, next, onDone](ResponseState state) {
          // A refusal has forgotten the purchase already: nothing was paid for it.
          if (state == ResponseState::REQUEST_ERROR) return Settle(pids, next + 1, onDone);
          engine::Log::Warning("[PendingPurchases] a purchase asked again is not answered now; it is kept for later");
          onDone();
        });
    // The callbacks carry on from here; looping further would send several purchases at once.
    return;
  }
  onDone();
}

}  // namespace

bool Owned(int pid) {
  // Product ids are the item number plus a base: PID_ITEM_BASE + 7 is item 7.
  if (IsItem(pid)) return UserStorage::HasItem(pid - ItemProducts::PID_ITEM_BASE);
  if (IsLevel(pid)) return GameManager::IsLevelUnlocked(pid - PanelLockLevelInfo::PID_LEVEL_BASE);
  return false;
}

void Give(int pid) {
  if (IsItem(pid)) UserStorage::AddItem(pid - ItemProducts::PID_ITEM_BASE);
  if (IsLevel(pid)) GameManager::UnlockLevel(pid - PanelLockLevelInfo::PID_LEVEL_BASE);
}

// onDone is called unchecked, so it must not be empty.
void Reconcile(std::function<void()> onDone) {
  Settle(std::make_shared<const std::vector<int>>(GameService::PendingPurchases()), 0, std::move(onDone));
}

}  // namespace PendingPurchases
