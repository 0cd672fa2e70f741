#pragma once
// The backend client's view of the running game: the tamper-tagged preference
// store, the device's codes, the engine's clocks, the balances of game data,
// the stage's found and reward coins of the run state, and the signed-in
// player (by AuthOnlineHost's rule).

#include <string>

#include "online/service/OnlineHost.h"

class GameOnlineHost : public OnlineHost {
 public:
  explicit GameOnlineHost(std::string appVersion) : appVersion_(std::move(appVersion)) {}

  std::string GetPref(const std::string& key, const std::string& fallback) override;
  void SetPref(const std::string& key, const std::string& value) override;
  void SavePrefs() override;
  bool CanUseInternet() override;
  std::string DeviceType() override;
  std::string CountryCode() override;
  std::string LanguageCode() override;
  std::string AppVersion() override { return appVersion_; }
  std::string PlayerId() override;
  double RealtimeSinceStartup() override;
  std::int64_t UnixTime() override;
  Balances CurrentBalances() override;
  int RewardCoin() override;
  int SearchedCoin() override;

 private:
  std::string appVersion_;
};
