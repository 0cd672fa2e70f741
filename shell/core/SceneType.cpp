/*
 * Finds a scene's name by binary search in its table.
 */
#include "shell/core/SceneType.h"

#include "shell/core/SceneTypeNames.h"

namespace Korvi {

std::string_view ToString(SceneType value) { return NameIn(kSceneTypes, value); }

}  // namespace Korvi
