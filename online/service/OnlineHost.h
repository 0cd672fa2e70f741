#pragma once
// What the backend client reads from the layers around it: device codes, the
// preference store, clocks, the signed-in player and the player's balances.
// GameOnline::Install puts in the game's own host (GameOnlineHost, over
// EncryptedPlayerPrefs, EngineUtil, GameData and UserStorage, with hooks for
// the signed-in player and the stage's coins); DesktopOnlineHost is the
// stand-alone default, and tests install fakes.

#include <cstdint>
#include <memory>
#include <string>

struct Balances {
  int coin = 0;
  int ruby = 0;
  int life = 0;
  int tket = 0;
  int hint = 0;
  int tstr = 0;  // stars over all levels
};

class OnlineHost {
 public:
  virtual ~OnlineHost() = default;

  /// The preference store's reading rule: the stored, untampered value, or
  /// `fallback` stored under the key and returned.
  virtual std::string GetPref(const std::string& key, const std::string& fallback) = 0;
  virtual void SetPref(const std::string& key, const std::string& value) = 0;
  /// Writes the preferences set so far to the device now, so that a record of
  /// a call outlives a kill while the call is on its way.
  virtual void SavePrefs() {}

  virtual bool CanUseInternet() = 0;
  virtual std::string DeviceType() = 0;    // "8" on Linux
  virtual std::string CountryCode() = 0;   // upper case
  virtual std::string LanguageCode() = 0;  // lower case
  virtual std::string AppVersion() = 0;
  virtual std::string PlayerId() = 0;  // the signed-in player's id

  virtual double RealtimeSinceStartup() = 0;  // seconds, unscaled
  virtual std::int64_t UnixTime() = 0;        // whole seconds since 1970 UTC

  virtual Balances CurrentBalances() = 0;
  virtual int RewardCoin() = 0;    // coins rewarded in this stage
  virtual int SearchedCoin() = 0;  // coins found on the board in this stage
};

/// A host for a desktop run without the game around it: preferences in memory,
/// the system clocks, the locale from $LANG, zero balances.
class DesktopOnlineHost : public OnlineHost {
 public:
  explicit DesktopOnlineHost(std::string appVersion = "1.0.0");
  std::string GetPref(const std::string& key, const std::string& fallback) override;
  void SetPref(const std::string& key, const std::string& value) override;
  bool CanUseInternet() override;
  std::string DeviceType() override { return "8"; }
  std::string CountryCode() override;
  std::string LanguageCode() override;
  std::string AppVersion() override { return appVersion_; }
  std::string PlayerId() override { return playerId; }
  double RealtimeSinceStartup() override;
  std::int64_t UnixTime() override;
  Balances CurrentBalances() override { return balances; }
  int RewardCoin() override { return 0; }
  int SearchedCoin() override { return 0; }

  std::string playerId;
  Balances balances;

 private:
  struct Prefs;
  std::shared_ptr<Prefs> prefs_;
  std::string appVersion_;
};
