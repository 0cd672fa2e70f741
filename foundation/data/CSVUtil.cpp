/*
 * Logs the full name of a property type that CSVUtil::SetProperty cannot convert.
 */
#include "foundation/data/CSVUtil.h"

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Log.h"

void CSVUtil::LogInvalidType(const std::string& typeFullName) {
  engine::Log::Error(Korvi::Format("Invalid type - {0}", typeFullName));
}
