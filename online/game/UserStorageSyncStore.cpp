#include "online/game/UserStorageSyncStore.h"

#include <utility>
#include <vector>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "online/service/SecretStore.h"
#include "shell/storage/UserStorage.h"

using Korvi::EncryptedPlayerPrefs;

std::string UserStorageSyncStore::StoredToken() { return secrets_.Get(kTokenKey).value_or(""); }
void UserStorageSyncStore::SetStoredToken(const std::string& token) { secrets_.Set(kTokenKey, token); }
int UserStorageSyncStore::PDV() { return EncryptedPlayerPrefs::GetInt("_US.PDV", 0); }
void UserStorageSyncStore::SetPDV(int version) { EncryptedPlayerPrefs::SetInt("_US.PDV", version); }
std::string UserStorageSyncStore::PDH() { return EncryptedPlayerPrefs::GetString("_US.PDH", ""); }
void UserStorageSyncStore::SetPDH(const std::string& hash) { EncryptedPlayerPrefs::SetString("_US.PDH", hash); }

void UserStorageSyncStore::WipeForAccountChange() {
  bool agreement = EncryptedPlayerPrefs::GetBool("_IsAgreementShow_", false);
  std::vector<std::pair<const char*, int>> ints;
  for (const char* key : {"__FIRST_ACTIVATE", "__FIRST_LAUNCH", "__PASS_GEUST_CHECK", "__PASS_LOGIN"})
    ints.emplace_back(key, EncryptedPlayerPrefs::GetInt(key, 0));
  std::vector<std::pair<const char*, std::string>> texts;
  for (const char* key : {"__EHCA_BCQY_QE", "__LAST_USER_ID", "__USER_ID", "__USER_TOKEN"})
    texts.emplace_back(key, EncryptedPlayerPrefs::GetString(key, ""));

  EncryptedPlayerPrefs::DeleteAll();

  EncryptedPlayerPrefs::SetBool("_IsAgreementShow_", agreement);
  for (auto& [key, value] : ints) EncryptedPlayerPrefs::SetInt(key, value);
  for (auto& [key, value] : texts) EncryptedPlayerPrefs::SetString(key, value);
}

nlohmann::ordered_json UserStorageSyncStore::CurrentData() { return UserStorage::CurrentServerData(); }
std::string UserStorageSyncStore::CurrentDataText() { return UserStorage::CurrentServerDataText(); }
bool UserStorageSyncStore::KeepLocalCopy() { return UserStorage::KeepLocalCopy(); }
void UserStorageSyncStore::AdoptServerCopy(const nlohmann::ordered_json& result) {
  UserStorage::AdoptServerCopy(result);
}
