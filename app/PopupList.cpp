#include "app/PopupList.h"

namespace LobbyPopups {

const std::vector<Entry>& All() {
  // No screen popup is built yet; the screens add theirs here.
  static const std::vector<Entry> entries = {};
  return entries;
}

}  // namespace LobbyPopups
