#pragma once
// Where the stage popups report a failed game action. Until the shared error
// popup and its routing are in, the block is lifted and an access-denied
// answer leads to the title; nothing is repeated without the player's press.

#include <functional>

#include "online/service/ResponseState.h"

namespace StageActionFlow {

enum class Routing { full, start };

// seam: BackendFlow::ActionFailed(state, BackendFlow::Routing::{full,start}, repeat, onClose)
void Failed(ResponseState state, Routing routing, std::function<void()> repeat);

}  // namespace StageActionFlow
