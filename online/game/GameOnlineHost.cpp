/*
 * Answers the backend client by forwarding to the engine, the framework and the game's own state.
 * Nothing read here is cached, so each call gives the value of that moment.
 */
#include "online/game/GameOnlineHost.h"

#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/time/TimeUtil.h"
#include "online/auth/AuthOnlineHost.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"

using Korvi::EncryptedPlayerPrefs;

// Must read through the same wrapper that SetPref writes with; the plain engine preferences are
// not interchangeable with it.
std::string GameOnlineHost::GetPref(const std::string& key, const std::string& fallback) {
  return EncryptedPlayerPrefs::GetString(key, fallback);
}

void GameOnlineHost::SetPref(const std::string& key, const std::string& value) {
  EncryptedPlayerPrefs::SetString(key, value);
}

void GameOnlineHost::SavePrefs() { engine::PlayerPrefs::Save(); }

bool GameOnlineHost::CanUseInternet() { return Korvi::EngineUtil::CanUseInternet(); }
std::string GameOnlineHost::DeviceType() { return Korvi::EngineUtil::GetDeviceType(); }
std::string GameOnlineHost::CountryCode() { return Korvi::EngineUtil::GetCountryCode(); }
std::string GameOnlineHost::LanguageCode() { return Korvi::EngineUtil::GetLanguageCode(); }
// Counts from start-up, so it suits intervals within one run; UnixTime is the one to compare
// across runs.
double GameOnlineHost::RealtimeSinceStartup() { return engine::Time::realtimeSinceStartupAsDouble(); }
std::int64_t GameOnlineHost::UnixTime() { return Korvi::TimeUtil::GetTimeStamp(); }

std::string GameOnlineHost::PlayerId() { return AuthOnlineHost::SignedInPlayerId(); }
int GameOnlineHost::RewardCoin() { return GlobalData::GetRewardCoin(); }
int GameOnlineHost::SearchedCoin() { return GlobalData::GetSearchedCoin(); }

// Collects a snapshot from two sources: the star total comes from user storage, the other amounts
// from game data. Ask again after a balance changes.
Balances GameOnlineHost::CurrentBalances() {
  GameData& data = GameData::instance();
  Balances b;
  b.coin = data.GetCoin();
  b.ruby = data.GetRuby();
  b.life = data.GetLife();
  b.tket = data.GetItemTket();
  b.hint = data.GetHint();
  b.tstr = UserStorage::TotalStar();
  return b;
}
