/*
 * Keeps one process-wide observer and hands it each reported lookup; while none is installed,
 * Report returns at once.
 */
#include "platform/engine/AssetLookups.h"

namespace engine {
namespace {
// A function-local static exists by its first use, even from another static's initialiser.
AssetLookups::Observer& Current() {
  static AssetLookups::Observer observer;
  return observer;
}
}  // namespace

void AssetLookups::SetObserver(Observer observer) { Current() = std::move(observer); }

bool AssetLookups::observed() { return static_cast<bool>(Current()); }

void AssetLookups::Report(std::string_view kind, const std::string& name, bool found) {
  if (!Current()) return;
  Observer observer = Current();  // it may replace itself while it runs
  observer(kind, name, found);
}

}  // namespace engine
