/*
 * Gives each object its identity and liveness marker, forwards lifetime requests to World, and
 * copies objects by building them again from their template.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
int NextInstanceId() {
  static int next = 0;
  return ++next;
}
}  // namespace

Object::Object() : id_(NextInstanceId()), anchor_(std::make_shared<detail::Anchor>()) {}

// Whoever still shares the anchor can see that the object has died without touching its freed
// memory.
Object::~Object() { anchor_->alive = false; }

void Object::Destroy(Object* object, float delaySeconds) { World::Get().Destroy(object, delaySeconds); }
void Object::DestroyImmediate(Object* object) { World::Get().DestroyImmediate(object); }
void Object::DontDestroyOnLoad(Object* object) { World::Get().DontDestroyOnLoad(object); }

GameObject* Object::Instantiate(GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  if (original->templatePath().empty()) {
    Log::Error("Instantiate: '" + original->name() + "' was not made from a template and cannot be copied");
    return nullptr;
  }
  // Builds afresh from the template; of the original's current state, only the name is carried
  // over here.
  GameObject* copy = Templates::Instantiate(original->templatePath(), parent);
  if (copy) copy->SetName(original->name());
  return copy;
}

}  // namespace engine
