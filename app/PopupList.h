#pragma once
// Every popup the lobby builds, in one list: the popup's type and the builder
// that makes it under the lobby's popup root (inactive, as the popup manager
// expects). Each screen that lands adds its line here.

#include <functional>
#include <vector>

#include "shell/core/PopupType.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

namespace LobbyPopups {

struct Entry {
  Korvi::PopupType type;
  std::function<PopupBase*(engine::Transform* parent)> build;
};

/// The built popups besides the two covers, which the lobby makes first.
const std::vector<Entry>& All();

}  // namespace LobbyPopups
