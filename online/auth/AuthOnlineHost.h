#pragma once
// The desktop host of the backend client with the signed-in player: the
// token request carries the account's user id.

#include <string>

#include "online/service/OnlineHost.h"

class AuthOnlineHost : public DesktopOnlineHost {
 public:
  using DesktopOnlineHost::DesktopOnlineHost;
  /// The kept account's id; the last stored one before any sign-in of this run.
  std::string PlayerId() override { return SignedInPlayerId(); }
  /// That rule, for every host of the backend client.
  static std::string SignedInPlayerId();
};
