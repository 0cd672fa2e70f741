#pragma once
// The composite format of the original runtime: "{index[,alignment][:format]}"
// placeholders, "{{" and "}}" for literal braces. Every log line and text with
// numbered placeholders goes through here.
//   - alignment pads with spaces to that many 16-bit units: right-aligned when
//     positive, left-aligned when negative;
//   - format is handed to the argument (numbers: NumberFormatter; others ignore it);
//   - a null argument writes nothing;
//   - a lone "}", an unclosed "{", a bad index or an index past the arguments
//     raises FormatError.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "foundation/data/Value.h"
#include "foundation/text/Culture.h"

namespace Korvi {

std::string FormatComposite(std::string_view format, std::span<const Value> args,
                            const Culture& culture = Culture::Current());

/// FormatComposite with the arguments boxed: Format("{0:N0} coins", 1234) == "1,234 coins".
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<Value, sizeof...(Args)> boxed{Value(args)...};
  return FormatComposite(format, std::span<const Value>(boxed.data(), boxed.size()));
}

}  // namespace Korvi
