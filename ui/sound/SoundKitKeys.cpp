#include "ui/sound/SoundKitKeys.h"

namespace Korvi {

std::optional<GameEventType> SoundKitKeyNames<GameEventType>::Parse(std::string_view name) {
  // The values run from 0 to the last member without holes; ToString is the
  // enumeration's one list of names.
  constexpr int kLast = static_cast<int>(GameEventType::OnSetCushion);
  for (int v = 0; v <= kLast; ++v)
    if (!name.empty() && ToString(static_cast<GameEventType>(v)) == name) return static_cast<GameEventType>(v);
  return std::nullopt;
}

}  // namespace Korvi
