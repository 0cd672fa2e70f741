#include "foundation/engine/SceneObjectExtension.h"

namespace Korvi {

using engine::GameObject;
using engine::Transform;

void SceneObjectExtension::ToggleActive(GameObject* go, bool active) {
  if (scene_detail::Require(go)->activeSelf() != active) go->SetActive(active);
}

void SceneObjectExtension::ToggleActive(GameObject* go) { ToggleActive(go, !scene_detail::Require(go)->activeSelf()); }

void SceneObjectExtension::Flush(GameObject* go) {
  ToggleActive(go, false);
  ToggleActive(go, true);
}

std::string SceneObjectExtension::GetFullName(GameObject* go) {
  std::string prefix;
  for (Transform* t = scene_detail::Require(go)->transform()->parent(); t; t = t->parent())
    prefix = t->gameObject()->name() + "/" + prefix;
  return prefix + go->name();
}

GameObject* SceneObjectExtension::FindSceneObject(GameObject* go, std::string_view name) {
  if (Transform* t = scene_detail::Require(go)->transform()->Find(name)) return t->gameObject();
  for (Transform* t : go->GetComponentsInChildren<Transform>(false))
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

void SceneObjectExtension::SetLayer(GameObject* go, int layer) {
  scene_detail::Require(go)->SetLayer(layer);
  for (Transform* t : go->GetComponentsInChildren<Transform>(false)) t->gameObject()->SetLayer(layer);
}

std::vector<Transform*> Finder::GetTransformWithTag(std::string_view tag, Transform* parent) {
  std::vector<Transform*> out;
  for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
    if (!parent || go->transform()->parent() == parent) out.push_back(go->transform());
  return out;
}

}  // namespace Korvi
