/*
 * Finds an event type's name by binary search in its table.
 */
#include "shell/core/GameEventType.h"

#include "shell/core/GameEventTypeNames.h"

namespace Korvi {

std::string_view ToString(GameEventType value) { return NameIn(kGameEventTypes, value); }

}  // namespace Korvi
