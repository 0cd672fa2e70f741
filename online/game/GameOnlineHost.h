#pragma once
// The backend client's view of the running game: the tamper-tagged preference
// store, the device's codes, the engine's clocks, and the balances of game data.
// What lies above this layer (the signed-in player, the stage's coin counters)
// is read through the three hooks below, which whoever owns that state sets;
// while a hook is empty the host answers an empty player id or 0 coins.

#include <functional>
#include <string>

#include "online/service/OnlineHost.h"

class GameOnlineHost : public OnlineHost {
 public:
  explicit GameOnlineHost(std::string appVersion) : appVersion_(std::move(appVersion)) {}

  std::string GetPref(const std::string& key, const std::string& fallback) override;
  void SetPref(const std::string& key, const std::string& value) override;
  bool CanUseInternet() override;
  std::string DeviceType() override;
  std::string CountryCode() override;
  std::string LanguageCode() override;
  std::string AppVersion() override { return appVersion_; }
  std::string PlayerId() override { return playerId ? playerId() : std::string(); }
  double RealtimeSinceStartup() override;
  std::int64_t UnixTime() override;
  Balances CurrentBalances() override;
  int RewardCoin() override { return rewardCoin ? rewardCoin() : 0; }
  int SearchedCoin() override { return searchedCoin ? searchedCoin() : 0; }

  std::function<std::string()> playerId;
  std::function<int()> rewardCoin;
  std::function<int()> searchedCoin;

 private:
  std::string appVersion_;
};
