#include "platform/engine/Hook.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/Log.h"

namespace engine {

namespace {
struct Registry {
  std::mutex mutex;
  std::vector<const HookBase*> hooks;
};
// Built on first use, so hooks of any library may register during static initialisation.
Registry& R() {
  static Registry* r = new Registry;  // never destroyed: hooks unregister during exit
  return *r;
}
}  // namespace

HookBase::HookBase(const char* name) : name_(name) {
  if (!name_) return;
  std::lock_guard lock(R().mutex);
  R().hooks.push_back(this);
}

HookBase::HookBase(const HookBase& other) : HookBase(other.name_) {}

HookBase::~HookBase() {
  if (!name_) return;
  std::lock_guard lock(R().mutex);
  auto& v = R().hooks;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void HookBase::ReportMissing() const {
  // Marked before logging: an error line may itself reach this hook through a log listener.
  if (reported_.exchange(true)) return;
  Log::Error(std::string("[Hook] ") + (name_ ? name_ : "an unnamed hook") +
             " is not installed; its safe default is used");
}

std::vector<std::string> Hooks::Empty() {
  std::vector<std::string> out;
  {
    std::lock_guard lock(R().mutex);
    for (const HookBase* h : R().hooks)
      if (!h->installed()) out.emplace_back(h->name());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace engine
