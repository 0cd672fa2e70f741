#pragma once
// How a failed step of a purchase is reported: the error popup shows the
// state, and when the player closes it access denied returns to the title
// view; whatever the state, the attempt then ends as a failure, so that the
// buy button never stays waiting (access denied included).

#include <functional>

#include "online/service/ResponseState.h"

namespace ShopBackend {

/// Runs `onFailed` when the error popup closes, or at once when it cannot open.
void PurchaseFailed(ResponseState state, std::function<void()> onFailed);

}  // namespace ShopBackend
