/*
 * Keeps the coin counters and the theme name in function-local statics, which the public calls
 * reach through private accessors returning references. A theme change also goes out on the event
 * bus.
 */
#include "shell/run/GlobalData.h"

#include "framework/core/EventBus.h"
#include "platform/engine/StaticState.h"
#include "shell/core/GameEventType.h"

namespace {
// The constant exists for its initialiser, which hands over Reset during static initialisation.
const bool registered = engine::StaticState::Register(&GlobalData::Reset);
}  // namespace

// The masked counters are made on first use, not at static initialisation,
// so that they never draw their masks before the random source exists.
Korvi::SafeInt& GlobalData::rewardCoin() {
  static Korvi::SafeInt value(0);
  return value;
}

Korvi::SafeInt& GlobalData::searchedCoin() {
  static Korvi::SafeInt value(0);
  return value;
}

std::string& GlobalData::blockTheme() {
  static std::string value;
  return value;
}

const std::string& GlobalData::BlockTheme() { return blockTheme(); }

void GlobalData::SetBlockTheme(const std::string& name) {
  if (blockTheme() == name) return;
  // Stored before the dispatch, so a listener that reads BlockTheme() already gets the new name.
  blockTheme() = name;
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeBlockTheme, Korvi::Value(name));
}

void GlobalData::ResetGainedCoinInGame() {
  rewardCoin().Reset(0);
  searchedCoin().Reset(0);
}

int GlobalData::GetRewardCoin() { return rewardCoin().Get(); }
int GlobalData::IncrRewardCoin(int amount) { return rewardCoin().Incr(amount); }
int GlobalData::GetSearchedCoin() { return searchedCoin().Get(); }
int GlobalData::IncrSearchedCoin(int amount) { return searchedCoin().Incr(amount); }

void GlobalData::Reset() {
  CurLevelID = 0;
  CurPuzzleID = 0;
  CurBgmName.reset();
  CanPutCoin = true;
  // Cleared directly rather than through SetBlockTheme, so a reset dispatches no ChangeBlockTheme.
  blockTheme().clear();
  ResetGainedCoinInGame();
}
