/*
 * Forwards to the owning game object, so these calls need gameObject_ set and can't be used in a
 * component's constructor.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
