#pragma once
// Closing a popup the way its own buttons do: through the game manager (with
// the closing tween, the input block and ClosePanel), nothing without one.

#include "shell/core/PopupType.h"

namespace PopupClose {

void Close(Korvi::PopupType type);

}  // namespace PopupClose
