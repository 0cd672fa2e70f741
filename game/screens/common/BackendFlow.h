#pragma once
// The one place where a failed backend call of a screen is shown and routed.
// Every popup that fetches its content, and every game action (start, next,
// retry, exit, finish, item use), reports its failure through here: the error
// popup shows the state, and what happens next runs only when the player
// closes it.
//
// Fetch failures: access denied goes back to the title, network and server
// errors fetch again. The fetching popup stays open while it fetches again, so
// that a success fills a popup that is still on screen (closing it there would
// leave the answer to a closed popup); request errors close it.

#include <functional>

#include "online/service/ResponseState.h"
#include "shell/core/PopupType.h"

class PopupBase;

namespace BackendFlow {

enum class Routing {
  /// Access denied and request errors: title view; network and server errors: repeat.
  full,
  /// Access denied: title view; anything else: nothing (the button can be pressed again).
  start,
};

/// A fetching popup's failed call. Opens the error popup with `state`; when
/// the player closes it: ACCESS_DENIED closes `fetching` and switches to the
/// title view, REQUEST_ERROR closes `fetching`, NETWORK_ERROR and
/// SERVER_ERROR run `refetch` with `fetching` left open. UPDATE_CLIENT never
/// gets past the error popup. When the error popup cannot open (none is
/// registered, or one is up already), nothing happens: no fetch loop runs
/// without the player.
void FetchFailed(Korvi::PopupType fetching, ResponseState state, std::function<void()> refetch);

/// A game action's failed call. Opens the error popup with `state` and
/// `onClose` as its on-close action (run when its closing ends); when the
/// player closes it, the input block is hidden and `state` routed by
/// `routing` (`repeat` is the same call with the same arguments). When the
/// error popup cannot open, the block is hidden at once and nothing else
/// happens, so that input is never left blocked.
void ActionFailed(ResponseState state, Routing routing, std::function<void()> repeat,
                  std::function<void()> onClose = {});

/// What a routing does with `state`: the title view, `repeat`, or nothing.
void Route(ResponseState state, Routing routing, const std::function<void()>& repeat);

/// The fetch flow's last step: runs `lazyInit` once `popup` stands fully open
/// (after one more late step of that frame), whether the answer came before
/// or after its opening ended. The wait ends without running `lazyInit` when
/// the popup closes or is destroyed first.
void FillWhenOpen(PopupBase& popup, std::function<void()> lazyInit);

}  // namespace BackendFlow
