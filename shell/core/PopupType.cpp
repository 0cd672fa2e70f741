#include "shell/core/PopupType.h"

namespace Korvi {

std::string_view ToString(PopupType value) {
  auto row = std::lower_bound(kPopupTypes.begin(), kPopupTypes.end(), value,
                              [](PopupTypeName r, PopupType v) { return r.value < v; });
  return row != kPopupTypes.end() && row->value == value ? row->name : std::string_view();
}

}  // namespace Korvi
