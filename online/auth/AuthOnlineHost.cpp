/*
 * Prefers the account kept in this run over the id stored in encrypted preferences.
 */
#include "online/auth/AuthOnlineHost.h"

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "online/auth/AuthService.h"

std::string AuthOnlineHost::SignedInPlayerId() {
  if (auto id = AuthService::playerId()) return *id;
  return Korvi::EncryptedPlayerPrefs::GetString(AuthService::LAST_USER_ID, "");
}
