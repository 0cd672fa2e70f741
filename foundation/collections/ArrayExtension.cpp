/*
 * Joins optional strings and logs the error for invalid rotation angles.
 */
#include "foundation/collections/ArrayExtension.h"

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Log.h"

namespace Korvi {

std::string ArrayExtension::Join(const std::vector<std::optional<std::string>>& arr, std::string_view separator) {
  std::string out;
  for (const auto& e : arr) {
    out += separator;
    if (e) out += *e;
  }
  // Cuts the leading separator: "a", none, "b" gives ",a,,b", then "a,,b". Empty input skips
  // substr, which could throw.
  return out.empty() ? out : out.substr(separator.size());
}

void ArrayExtension::LogRotateError(long long d) {
  engine::Log::Error(Format("Invalid input `deg={0}`; degrees must be a multiple of 90", static_cast<std::int64_t>(d)));
}

}  // namespace Korvi
