#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene as the game sees it: a handle and a name. The scene of
/// objects kept across loads is named "DontDestroyOnLoad".
struct Scene {
  int handle = 0;
  std::string name;

  bool IsValid() const { return handle != 0; }
  /// Top-level game objects of this scene, in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;
  friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

}  // namespace engine
