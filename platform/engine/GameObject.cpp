/*
 * Passes creation, activation and attachment on to the World, and does tree walks and searches
 * itself. The searches go through ForEachGameObject, whose visitor returns true to go on and false
 * to stop; those by name or tag pass over objects inactive in the hierarchy. The pointers they
 * return don't own their objects.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Get().CreateGameObject(std::move(name), parent);
}

void GameObject::SetActive(bool value) { World::Get().SetActive(this, value); }

void GameObject::Attach(std::unique_ptr<Component> component) { World::Get().Attach(this, std::move(component)); }

void GameObject::RefuseSecondTransform() { Log::Error("AddComponent refused: a game object has one Transform"); }

Scene GameObject::scene() const {
  // sceneHandle_ counts only on top-level objects, so a child reports the scene of its root.
  int handle = transform_->root()->gameObject()->sceneHandle_;
  return Scene{handle, World::Get().SceneName(handle)};
}

void GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const {
  VisitTreeImpl(includeInactive, visit);
}

bool GameObject::VisitTreeImpl(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const {
  // Skipping an inactive object answers true: its subtree is left out, but the walk goes on with
  // its siblings. False comes only from visit, and unwinds the whole recursion.
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(this)) return false;
  // Indexed, with the size read anew each pass, so that children appended by visit don't
  // invalidate the loop.
  for (size_t i = 0; i < transform_->children_.size(); ++i)
    if (!transform_->children_[i]->gameObject()->VisitTreeImpl(includeInactive, visit)) return false;
  return true;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    // "/Root" names the top-level object itself: no rest to walk.
    std::string_view first = path.substr(0, slash);
    // For "Canvas/Panel/Title", first is "Canvas" and rest is "Panel/Title"; for "/Canvas", rest
    // is empty.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    detail::ForEachGameObject([&](GameObject* go) {
      if (go->transform_->parent_ || go->name_ != first || !go->activeInHierarchy_) return true;
      Transform* t = go->transform_->Find(rest);
      if (t && t->gameObject()->activeInHierarchy_) found = t->gameObject();
      // Still null if this root lacks the path or the target is inactive, so the next root of the
      // same name is tried.
      return found == nullptr;
    });
    return found;
  }
  detail::ForEachGameObject([&](GameObject* go) {
    if (go->activeInHierarchy_ && go->name_ == nameOrPath) found = go;
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  detail::ForEachGameObject([&](GameObject* go) {
    if (go->activeInHierarchy_ && go->tag_ == tag) found = go;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  detail::ForEachGameObject([&](GameObject* go) {
    if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
    return true;
  });
  return out;
}

namespace detail {
void ForEachGameObject(const std::function<bool(GameObject*)>& visit) { World::Get().ForEach(visit); }
}  // namespace detail

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  detail::ForEachGameObject([&](GameObject* go) {
    // Inactive roots are included, unlike in the searches above.
    if (!go->transform()->parent() && go->scene().handle == handle) out.push_back(go);
    return true;
  });
  return out;
}

}  // namespace engine
