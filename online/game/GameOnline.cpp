/*
 * Wires the backend client to the game in a fixed order: the service comes first because the save
 * synchronisation borrows its secret store, and the save hook comes last so that a save it
 * triggers finds the synchronisation installed.
 */
#include "online/game/GameOnline.h"

#include <memory>

#include "online/game/GameOnlineHost.h"
#include "online/game/UserStorageSyncStore.h"
#include "online/records/GameServerRecords.h"
#include "online/sync/UserStorageSync.h"
#include "shell/storage/UserStorage.h"

namespace GameOnline {

GameOnlineHost& Install(const std::string& appVersion) {
  auto host = std::make_shared<GameOnlineHost>(appVersion);
  // The records live for the whole run; the client only borrows them.
  std::shared_ptr<ServerRecords> records(&GameServerRecords::Shared(), [](ServerRecords*) {});
  GameService::Install(host, records, nullptr, nullptr);
  UserStorageSync::Install(std::make_shared<UserStorageSyncStore>(GameService::secrets()));
  UserStorage::SetSaveHook(
      [](bool passIncrCount, bool forceSync) { UserStorageSync::SaveData(passIncrCount, forceSync); });
  // The reference carries no ownership; it is valid only while some shared pointer to the host
  // remains.
  return *host;
}

}  // namespace GameOnline
