/*
 * Seeds the shared random generator from the clock and turns cat ids into template paths,
 * answering only those that are registered.
 */
#include "game/manager/PlayerInfos.h"

#include <cstdint>

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "shell/core/TimeUtil.h"

void PlayerInfos::Init() {
  const auto ticks = static_cast<std::uint64_t>(TimeUtil::Now().Ticks());
  // The cast through uint32_t drops the high bits; the resulting seed may be negative.
  engine::Random::InitState(static_cast<int>(static_cast<std::uint32_t>(ticks)));
}

std::optional<std::string> PlayerInfos::GetPlayerTemplate(int id) {
  std::string path = Korvi::Format(kTemplateFormat, id);
  if (!engine::Templates::Exists(path)) return std::nullopt;
  return path;
}
