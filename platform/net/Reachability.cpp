/*
 * A single optional shared by the whole process holds the forced answer; empty means true.
 */
#include "platform/net/Reachability.h"

namespace engine::net {
namespace {
std::optional<bool> g_override;
}

bool Reachability::IsReachable() { return g_override.value_or(true); }

void Reachability::SetOverride(std::optional<bool> reachable) { g_override = reachable; }

}  // namespace engine::net
