#pragma once
// GlobalData: the state of the current run (which level and stage is played,
// the music, the block theme, the coins of the running stage). Nothing of it
// is stored; it starts from the values below with every app run.

#include <optional>
#include <string>

#include "framework/storage/SafeInt.h"

class GlobalData {
 public:
  /// Level pack being browsed or played.
  static inline int CurLevelID = 0;
  /// Stage (puzzle id within the pack) being played.
  static inline int CurPuzzleID = 0;
  /// Music last started through the game manager; none until then.
  static inline std::optional<std::string> CurBgmName;
  /// Hidden coins may be placed on the next puzzle.
  static inline bool CanPutCoin = true;

  /// Name of the block theme in use, "" at start.
  static const std::string& BlockTheme();
  /// Stores a different name and dispatches ChangeBlockTheme with it; the
  /// name already set changes nothing and dispatches nothing.
  static void SetBlockTheme(const std::string& name);

  /// Both coin counters back to 0 (at every puzzle set-up).
  static void ResetGainedCoinInGame();
  static int GetRewardCoin();
  static int IncrRewardCoin(int amount);
  static int GetSearchedCoin();
  static int IncrSearchedCoin(int amount);

  /// Everything back to its start values, as at a new app run.
  static void Reset();

 private:
  static Korvi::SafeInt& rewardCoin();
  static Korvi::SafeInt& searchedCoin();
  static std::string& blockTheme();
};
