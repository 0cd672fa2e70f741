#pragma once
// The progress values of the achievement framework: a map from progress key
// to a masked value, kept in memory from Load and written to the preference
// "_ACHIEVE_STORE" only on Flush. The stored form is "|key:value" for every
// entry (in key order), both as decimal integers; the empty text for an
// empty store.
//
// A stored piece that is not two decimal 32-bit integers joined by ":" (a
// damaged or hand-edited preference) is skipped with a warning; the pieces
// around it still load.

#include <map>
#include <string>

#include "framework/storage/SafeInt.h"

namespace Korvi::Achievement {

class AchieveStore {
 public:
  static constexpr const char* ACHIEVE_STORE = "_ACHIEVE_STORE";

  static inline std::map<int, SafeInt> store;

  static void Init() { Load(); }
  /// A new map from the stored text; a later piece with the same key replaces an earlier one.
  static void Load();
  static void Flush();
  /// A new empty map; the stored text stays until the next Flush.
  static void Clear() { store.clear(); }
  static bool Has(int hash) { return store.contains(hash); }
  /// 0 when absent.
  static int Get(int hash);
  /// Returns progress.
  static int Set(int hash, int progress);
  static int Incr(int hash, int amount) { return Set(hash, SafeInt::WrapAdd(Get(hash), amount)); }

  /// The stored form of the current map.
  static std::string ToText();
};

}  // namespace Korvi::Achievement
