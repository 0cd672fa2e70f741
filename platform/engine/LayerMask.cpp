/*
 * Keeps one process-wide table of 32 layer names and turns names into numbers and bit masks by
 * linear search. An empty entry is an unnamed layer, and a name given to two layers resolves to
 * the lower number.
 */
#include "platform/engine/LayerMask.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[LayerMask::kUI] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Without this, an empty name would match the first unnamed layer, 3.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer < 6 || layer >= 32) return false;
  Names()[static_cast<size_t>(layer)] = name;
  return true;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
  // "Default" and "UI" together give 1 | 32 = 33.
  std::uint32_t mask = 0;
  for (const char* name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace engine
