#include "ui/widgets/DisplayFormat.h"

#include <array>
#include <span>

#include "foundation/text/CompositeFormat.h"
#include "platform/widgets/Localization.h"

namespace Korvi::DisplayFormat {

std::string Resolve(const std::string& format) {
  // A bare "@key" resolves to the table's text for that key, kept with its "@".
  if (!format.empty() && format[0] == '@') return engine::ui::Localization::Get(format);
  return format;
}

std::string FormatOne(const std::string& format, const Value& arg) {
  std::string resolved = Resolve(format);
  const std::array<Value, 1> args{arg};
  try {
    return FormatComposite(resolved, std::span<const Value>(args));
  } catch (const std::exception&) {
    return resolved;
  }
}

}  // namespace Korvi::DisplayFormat
