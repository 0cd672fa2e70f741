#pragma once
// Templates: game objects described by C++ builder functions, registered by
// resource path ("Cat/Cat_001"). Instantiating one makes a root object named
// after the path's last part, runs the builder on it (hidden, so that no
// component wakes until the whole template is built), then puts it in place.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Templates {
 public:
  /// Fills `root` (already named, with its Transform) with children and components.
  using Builder = std::function<void(GameObject& root)>;

  /// Registers (or replaces) the template at `path`.
  static void Register(const std::string& path, Builder builder);
  static bool Exists(const std::string& path);
  /// Every registered path, sorted.
  static std::vector<std::string> Paths();
  /// A new instance under `parent` (keeping its local placement) or at the
  /// top level of the active scene; its components wake inside this call
  /// when it lands active. Unknown path: null, and one error line naming it.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
  static void Clear();
};

}  // namespace engine
