/*
 * Turns a category, action and name into store keys, changes the values under them and reports
 * which achievements a change unlocked. The triple forms of Set and Incr get their keys from
 * KeySet and pass each one to the int form through ChangeAll. The int form writes the store first
 * and then, if asked, compares the achievements unlocked now with unlockedAchieveIds. Init has to
 * run before the first such change, or achievements that already hold would be reported as new.
 */
#include "services/achievement/AchieveControl.h"

#include <algorithm>
#include <stdexcept>

#include "services/achievement/AchieveItems.h"
#include "services/achievement/AchieveSettings.h"
#include "services/achievement/AchieveStore.h"
#include "services/achievement/AchieveUtil.h"

namespace Korvi::Achievement {

void AchieveControl::Init() {
  // The store has to be loaded first, because the unlock conditions read their values from it.
  AchieveStore::Load();
  unlockedAchieveIds = AchieveSettings::instance().GetUnlockedAchieveIds();
}

void AchieveControl::Flush() { AchieveStore::Flush(); }

void AchieveControl::Clear() { AchieveStore::Clear(); }

int AchieveControl::Get(int itemId) const {
  const AchieveItem* item = AchieveItems::instance().Get(itemId);
  if (!item) throw std::out_of_range("[KORVI::AchieveControl] Get:: no item has the id " + std::to_string(itemId));
  return AchieveStore::Get(item->hash);
}

int AchieveControl::GetByHash(int hash) const { return AchieveStore::Get(hash); }

// The span points into matchedKey_ or into a list held by availableHasheLookup, so a matchAll
// result must be used before the next matchAll call overwrites it. The operation text only goes
// into the log message.
std::span<const int> AchieveControl::KeySet(const char* operation, const std::string& category,
                                            const std::string& action, const std::string& name, bool matchAll) {
  if (!matchAll) return GetAvailableHashes(category, action, name);
  const int key = AchieveUtil::MakeAchieveItemHash(category, action, name);
  matchedKey_.clear();
  if (AchieveItems::instance().IsExistsHash(key)) {
    matchedKey_.push_back(key);
  } else {
    engine::Log::Error(std::string("[KORVI::AchieveControl] ") + operation + ":: hashes.Count=0 , category=" +
                       category + " , action=" + action + " , name=" + name + " , matchAll=True");
  }
  return matchedKey_;
}

int AchieveControl::Get(const std::string& category, const std::string& action, const std::string& name,
                        bool matchAll) {
  std::span<const int> keys = KeySet("Get", category, action, name, matchAll);
  return keys.empty() ? -1 : AchieveStore::Get(keys.front());
}

template <class Change>
std::vector<int> AchieveControl::ChangeAll(std::span<const int> keys, Change change) {
  std::vector<int> unlocked;
  for (int key : keys) {
    // Each change is checked against the list left by the one before, so an achievement that
    // unlocks at the first key and stays unlocked is not reported again at the second.
    std::vector<int> now = change(key);
    unlocked.insert(unlocked.end(), now.begin(), now.end());
  }
  return unlocked;
}

std::vector<int> AchieveControl::Set(const std::string& category, const std::string& action, const std::string& name,
                                     bool matchAll, int progress, bool checkUnlock) {
  return ChangeAll(KeySet("Set", category, action, name, matchAll),
                   [&](int key) { return Set(key, progress, checkUnlock); });
}

std::vector<int> AchieveControl::Incr(const std::string& category, const std::string& action, const std::string& name,
                                      bool matchAll, int amount, bool checkUnlock) {
  return ChangeAll(KeySet("Incr", category, action, name, matchAll),
                   [&](int key) { return Incr(key, amount, checkUnlock); });
}

std::vector<int> AchieveControl::Set(int itemId, int progress, bool checkUnlock) {
  AchieveStore::Set(itemId, progress);
  return checkUnlock ? GetNewUnlockedAchieveIds() : std::vector<int>{};
}

std::vector<int> AchieveControl::Incr(int itemId, int amount, bool checkUnlock) {
  AchieveStore::Incr(itemId, amount);
  return checkUnlock ? GetNewUnlockedAchieveIds() : std::vector<int>{};
}

// Candidates run from the full triple down to the category alone, and Get reads the first one that
// an item defines. With action and name both empty, all four candidates are equal and at most one
// key remains.
const std::vector<int>& AchieveControl::GetAvailableHashes(const std::string& category, const std::string& action,
                                                           const std::string& name) {
  const int k = AchieveUtil::MakeAchieveItemHash(category, action, name);
  if (auto it = availableHasheLookup.find(k); it != availableHasheLookup.end()) return it->second;
  availableHashes = {k, AchieveUtil::MakeAchieveItemHash(category, action),
                     AchieveUtil::MakeAchieveItemHash(category, name), AchieveUtil::MakeAchieveItemHash(category)};
  std::vector<int> keys;
  for (int candidate : availableHashes)
    if (std::ranges::find(keys, candidate) == keys.end() && AchieveItems::instance().IsExistsHash(candidate))
      keys.push_back(candidate);
  availableHashes.clear();
  // An empty result is remembered too, so items added later are not picked up for this key.
  // References to unordered_map values survive later insertions, which keeps the lists handed out
  // earlier valid.
  return availableHasheLookup[k] = std::move(keys);
}

// With 1 and 3 unlocked before and 1, 3 and 7 now, only 7 is returned. An achievement whose
// conditions stop holding drops out of the remembered list, so it counts as new when it unlocks
// again.
std::vector<int> AchieveControl::GetNewUnlockedAchieveIds() {
  // Sorted, so that the diff stays cheap for hundreds of achievements.
  std::vector<int> before = std::move(unlockedAchieveIds);
  // The binary search below needs this order; the new list stays in the order of the settings.
  std::ranges::sort(before);
  unlockedAchieveIds = AchieveSettings::instance().GetUnlockedAchieveIds();
  std::vector<int> result;
  for (int id : unlockedAchieveIds)
    if (!std::ranges::binary_search(before, id) && std::ranges::find(result, id) == result.end()) result.push_back(id);
  AchieveStore::Flush();
  return result;
}

int AchieveControl::GetReward(int id) {
  const AchieveSetting* setting = AchieveSettings::instance().Get(id);
  return setting ? setting->rewardId : 0;
}

}  // namespace Korvi::Achievement
