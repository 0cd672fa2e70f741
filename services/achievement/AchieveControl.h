#pragma once
// The front of the achievement framework: counts progress values under the
// keys of (category, action, name) triples and tells which achievements the
// changes unlocked. Local only: nothing here reaches the games service.
//
// A triple updates a set of keys. With matchAll, only its own key, and only
// when an item defines it (else the set is empty and an error is logged).
// Without, the key and every more general key of the same category that an
// item defines: (c, a, n), (c, a), (c, n), (c), repeats dropped, in that
// order; the set is worked out once per key and then remembered.
//
// Changes stay in memory; a change made with checkUnlock answers the ids it
// newly unlocked and flushes the store to the preferences.
//
// The int forms of Set and Incr take the number as the key itself (the
// triple forms call them with keys), while Get(itemId) reads under the key of
// the item with that id: a value set through Set(n) is read through GetByHash(n).

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/Singleton.h"

namespace Korvi::Achievement {

class AchieveControl : public SingletonMB<AchieveControl> {
 public:
  std::vector<int> unlockedAchieveIds;
  std::unordered_map<int, std::vector<int>> availableHasheLookup;
  std::vector<int> availableHashes;

  /// Loads the store and remembers which achievements are unlocked now.
  void Init();
  void Flush();
  /// Empties the store in memory; the stored text stays until the next flush.
  void Clear();

  /// The value under the key of the item with that id; std::out_of_range when no item has it.
  int Get(int itemId) const;
  int GetByHash(int hash) const;
  /// The value under the first key of the triple's key set; -1 when the set is empty.
  int Get(const std::string& category, const std::string& action, const std::string& name, bool matchAll);

  /// Set or add to every key of the triple's key set. With checkUnlock, the
  /// ids newly unlocked by each change in turn (collected in order); else none.
  std::vector<int> Set(const std::string& category, const std::string& action, const std::string& name, bool matchAll,
                       int progress, bool checkUnlock);
  std::vector<int> Incr(const std::string& category, const std::string& action, const std::string& name, bool matchAll,
                        int amount, bool checkUnlock);
  /// Set or add to the value under the number itself, used as the key. With
  /// checkUnlock, GetNewUnlockedAchieveIds(); else none.
  std::vector<int> Set(int itemId, int progress, bool checkUnlock);
  std::vector<int> Incr(int itemId, int amount, bool checkUnlock);

  /// The keys that a change of the triple updates (see above).
  const std::vector<int>& GetAvailableHashes(const std::string& category, const std::string& action,
                                             const std::string& name);
  /// The ids unlocked now that were not before (without repeats, in list
  /// order); remembers the new list and flushes the store.
  std::vector<int> GetNewUnlockedAchieveIds();
  /// The setting's reward id; 0 when no setting has that id.
  int GetReward(int id);

 private:
  std::span<const int> KeySet(const char* operation, const std::string& category, const std::string& action,
                              const std::string& name, bool matchAll);
  template <class Change>
  std::vector<int> ChangeAll(std::span<const int> keys, Change change);

  std::vector<int> matchedKey_;  // the one key of a matchAll set
};

}  // namespace Korvi::Achievement
