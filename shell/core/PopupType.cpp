/*
 * Finds a popup's name through NameIn, which needs only rows with value and name.
 */
#include "shell/core/PopupType.h"

#include "shell/core/EnumNames.h"

namespace Korvi {

std::string_view ToString(PopupType value) { return NameIn(kPopupTypes, value); }

}  // namespace Korvi
