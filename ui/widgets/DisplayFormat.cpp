/*
 * Turns a scene's format string into display text: a localisation key is looked up first, then the
 * argument is filled in.
 */
#include "ui/widgets/DisplayFormat.h"

#include <array>
#include <span>

#include "foundation/text/CompositeFormat.h"
#include "ui/localization/Localization2.h"

namespace Korvi::DisplayFormat {

std::string Resolve(const std::string& format) {
  if (!format.empty() && format[0] == '@') return Localization2::Get(format);
  return format;
}

std::string FormatOne(const std::string& format, const Value& arg) {
  std::string resolved = Resolve(format);
  const std::array<Value, 1> args{arg};
  try {
    return FormatComposite(resolved, std::span<const Value>(args));
  } catch (const std::exception&) {
    // The fallback is the looked-up text with its placeholders, not the key.
    return resolved;
  }
}

}  // namespace Korvi::DisplayFormat
