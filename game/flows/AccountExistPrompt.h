#pragma once
// The account-exists question of the sign-in service: the games-service
// account the player signs in with already has a game account of its own;
// the warning popup asks whether to switch to it.

#include <functional>

namespace AccountExistPrompt {

/// Opens the warning over the lobby and answers with the player's choice
/// (true: switch). `answer` runs once: false at once when the warning cannot
/// open (no lobby yet, or the warning is open already), false when the popup
/// closes without a choice.
void Open(std::function<void(bool)> answer);

}  // namespace AccountExistPrompt
