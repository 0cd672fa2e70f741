/*
 * Formats the warning for an undelivered event; the action arrives as text, so one plain function
 * serves every event type.
 */
#include "framework/core/EventBus.h"

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Log.h"

namespace Korvi {

void EventBusInternal::WarnNotSent(const Value& tag, const std::string& action, const Value& param) {
  engine::Log::Warning(
      Format("[KORVI::EventBusInternal] {0}:: EventBus.Dispatch failed to send: (tag:{1}, action:{2}, param:{3})",
             std::string("Dispatch"), tag.ToString(), action, param.ToString()));
}

}  // namespace Korvi
