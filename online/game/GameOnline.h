#pragma once
// Joins the backend client to the game's own state: its host reads the game's
// preferences, device codes and balances; answers update the game's long-lived
// server records; user storage saves through the versioned synchronisation.
// Called once at start-up, after the engine has started.

#include <string>

#include "online/records/DRecords.h"
#include "online/service/GameService.h"

class GameOnlineHost;

namespace GameOnline {

/// Installs the game's host, the game's server records and the synchronised
/// save; returns the installed host.
GameOnlineHost& Install(const std::string& appVersion);

}  // namespace GameOnline
