/*
 * Spreads the synchronisation's state over three places: the account token goes to the secret
 * store, the data version and hash to the encrypted preferences, and the saved data itself stays
 * with UserStorage. A change of account empties the preferences but does not touch the token,
 * which is replaced only through SetStoredToken.
 */
#include "online/game/UserStorageSyncStore.h"

#include <utility>
#include <vector>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "online/service/SecretStore.h"
#include "platform/engine/Log.h"
#include "shell/storage/StorageKeys.h"
#include "shell/storage/UserStorage.h"

using Korvi::EncryptedPlayerPrefs;

// A token that was never stored reads as an empty text, so callers need no separate case for a
// first run.
std::string UserStorageSyncStore::StoredToken() { return secrets_.Get(kTokenKey).value_or(""); }
void UserStorageSyncStore::SetStoredToken(const std::string& token) {
  try {
    secrets_.Set(kTokenKey, token);
  } catch (const std::runtime_error&) {
    // A disk that cannot be written must not keep the player from the game:
    // the run goes on, and a later run that reads the old token wipes only for
    // a server copy, which this run's saves keep up to date.
    engine::Log::Warning("[UserStorage] the account's token cannot be stored; the game goes on without it");
  }
}
int UserStorageSyncStore::PDV() { return EncryptedPlayerPrefs::GetInt(StorageKeys::PDV, 0); }
void UserStorageSyncStore::SetPDV(int version) { EncryptedPlayerPrefs::SetInt(StorageKeys::PDV, version); }
std::string UserStorageSyncStore::PDH() { return EncryptedPlayerPrefs::GetString(StorageKeys::PDH, ""); }
void UserStorageSyncStore::SetPDH(const std::string& hash) { EncryptedPlayerPrefs::SetString(StorageKeys::PDH, hash); }

// Works in three steps: read what must survive, delete everything, write it back. The version and
// hash are not carried over, so PDV reads 0 and PDH reads empty afterwards.
void UserStorageSyncStore::WipeForAccountChange() {
  bool agreement = EncryptedPlayerPrefs::GetBool(StorageKeys::IsAgreementShow, false);
  // Each key is read and rewritten with the accessor of its type, so a new key that must survive
  // belongs in the list that matches how it is stored.
  std::vector<std::pair<const char*, int>> ints;
  for (const char* key :
       {StorageKeys::FirstActivate, StorageKeys::FirstLaunch, StorageKeys::PassGuestCheck, StorageKeys::PassLogin})
    ints.emplace_back(key, EncryptedPlayerPrefs::GetInt(key, 0));
  std::vector<std::pair<const char*, std::string>> texts;
  for (const char* key :
       {StorageKeys::BackendToken, StorageKeys::LastUserId, StorageKeys::UserId, StorageKeys::UserToken})
    texts.emplace_back(key, EncryptedPlayerPrefs::GetString(key, ""));

  EncryptedPlayerPrefs::DeleteAll();

  // A key that was absent before the wipe exists after it with its default, 0 or an empty text.
  EncryptedPlayerPrefs::SetBool(StorageKeys::IsAgreementShow, agreement);
  for (auto& [key, value] : ints) EncryptedPlayerPrefs::SetInt(key, value);
  for (auto& [key, value] : texts) EncryptedPlayerPrefs::SetString(key, value);
}

nlohmann::ordered_json UserStorageSyncStore::CurrentData() { return UserStorage::CurrentServerData(); }
std::string UserStorageSyncStore::CurrentDataText() { return UserStorage::CurrentServerDataText(); }
bool UserStorageSyncStore::KeepLocalCopy() { return UserStorage::KeepLocalCopy(); }
void UserStorageSyncStore::AdoptServerCopy(const nlohmann::ordered_json& result) {
  UserStorage::AdoptServerCopy(result);
}
