/*
 * Keeps a map from resource path to builder function and turns an entry into a live object tree.
 * Instantiate builds under World's inactive template stage, so components added by the builder
 * stay asleep until SetParent or MoveToActiveScene takes the root off it. The map is shared by all
 * the methods.
 */
#include "platform/engine/Templates.h"

#include <map>

#include "platform/engine/AssetLookups.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder>& Registry() {
  static std::map<std::string, Templates::Builder> registry;
  return registry;
}
}  // namespace

void Templates::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }

bool Templates::Exists(const std::string& path) { return Registry().count(path) > 0; }

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, _] : Registry()) paths.push_back(path);
  return paths;
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
  auto it = Registry().find(path);
  AssetLookups::Report("template", path, it != Registry().end());
  if (it == Registry().end()) {
    Log::Error("No template is registered at '" + path + "'");
    return nullptr;
  }
  // A copy, so that a builder which registers or clears templates does not destroy the function
  // while it runs.
  Builder builder = it->second;
  auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  World& world = World::Get();
  GameObject* root = GameObject::Create(name, world.TemplateStage());
  world.SetTemplatePath(root, path);
  // The builder may destroy its own root; the Ref shows that before root is used again, and the
  // call then returns null.
  Ref<GameObject> alive(root);
  try {
    builder(*root);
  } catch (const std::exception& e) {
    Log::Exception("Exception while building the template '" + path + "': " + e.what());
    if (alive) Object::DestroyImmediate(root);
    return nullptr;
  }
  if (!alive) return nullptr;
  root->transform()->SetParent(parent, false);
  if (!parent) {
    // A top-level instance belongs to the active scene, not the hidden stage's.
    world.MoveToActiveScene(root);
  }
  return alive.get();
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
