#include "framework/core/PropertyData.h"

namespace Korvi {

void PropertyData<void>::RemoveValueChanged(const ValueChangedDelegate& listener) {
  for (auto it = onValueChanged_.rbegin(); it != onValueChanged_.rend(); ++it) {
    if (*it == listener) {
      onValueChanged_.erase(std::next(it).base());
      return;
    }
  }
}

void PropertyData<void>::SetValue(const Value& value) {
  if (value == value_) return;
  Value old = std::move(value_);
  value_ = value;
  if (onValueChanged_.empty()) return;
  // A snapshot: listeners added or removed by a listener count from the next change.
  const std::vector<ValueChangedDelegate> listeners = onValueChanged_;
  for (const auto& l : listeners) l(value, old);
}

}  // namespace Korvi
