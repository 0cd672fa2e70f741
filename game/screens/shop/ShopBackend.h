#pragma once
// How the shop screens report a failed backend call through the error popup:
// one place for the follow-ups of a purchase step and of a list fetch.

#include <functional>

#include "online/service/ResponseState.h"
#include "shell/core/PopupType.h"

namespace ShopBackend {

/// A purchase step failed: the error popup shows `state`; when the player
/// closes it, access denied returns to the title view and every other state
/// runs `onFailed` (the attempt ends as a failure, nothing retried).
void PurchaseFailed(ResponseState state, std::function<void()> onFailed);

/// The list fetch of the open popup `fetching` failed: the error popup shows
/// `state` and closes `fetching` when it closes; access denied returns to the
/// title view, network and server errors run `refetch`, others nothing.
void FetchFailed(Korvi::PopupType fetching, ResponseState state, std::function<void()> refetch);

}  // namespace ShopBackend
