#pragma once
// Layer names and masks. Layers are numbers 0..31 on each game object; the
// built-in names are the original engine's ("Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5); the game may name others.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
 public:
  /// The built-in "UI" layer: every UI root, its camera and what it draws.
  static constexpr int kUI = 5;

  /// The layer's number, or -1 for a name no layer has.
  static int NameToLayer(const std::string& name);
  /// The layer's name, or "" for an unnamed or invalid layer.
  static std::string LayerToName(int layer);
  /// Names a layer in 6..31 (refused, false, for built-in or invalid ones).
  static bool SetLayerName(int layer, const std::string& name);
  /// The bit mask of the named layers (unknown names add nothing).
  static std::uint32_t GetMask(std::initializer_list<const char*> names);
};

}  // namespace engine
