#pragma once
// User storage as the versioned synchronisation sees it.
//
// The token of the account whose data the device holds is only ever compared
// with the current one, but it is still a credential: it is kept in the
// secret store (a file only the user can read), not in the preference store.

#include "online/sync/SyncStore.h"

class SecretStore;

class UserStorageSyncStore : public SyncStore {
 public:
  explicit UserStorageSyncStore(SecretStore& secrets) : secrets_(secrets) {}

  std::string StoredToken() override;
  void SetStoredToken(const std::string& token) override;
  int PDV() override;
  void SetPDV(int version) override;
  std::string PDH() override;
  void SetPDH(const std::string& hash) override;
  /// Clears the preference store (the install id stays) and writes back the
  /// run and account flags that a change of account must not lose.
  void WipeForAccountChange() override;
  nlohmann::ordered_json CurrentData() override;
  std::string CurrentDataText() override;
  bool KeepLocalCopy() override;
  void AdoptServerCopy(const nlohmann::ordered_json& result) override;

  static constexpr const char* kTokenKey = "US.TOKEN";

 private:
  SecretStore& secrets_;  // weak: the backend client's, alive for the whole run
};
