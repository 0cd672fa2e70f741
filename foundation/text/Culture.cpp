#include "foundation/text/Culture.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

std::atomic<const Culture*>& CurrentSlot() {
  static std::atomic<const Culture*> slot{&Culture::Invariant()};
  return slot;
}

// Cultures once made current are kept alive for the run, so that a reference
// returned by Current() never dangles even if another call switches cultures.
const Culture* Keep(const Culture& c) {
  static std::mutex m;
  static std::deque<Culture> kept;
  std::lock_guard lock(m);
  kept.push_back(c);
  return &kept.back();
}

Culture Make(std::string name, std::string decimal, std::string group) {
  Culture c;
  c.name = std::move(name);
  c.numberDecimalSeparator = std::move(decimal);
  c.numberGroupSeparator = std::move(group);
  return c;
}

}  // namespace

const Culture& Culture::Invariant() {
  static const Culture invariant;
  return invariant;
}

const Culture& Culture::Current() { return *CurrentSlot().load(std::memory_order_acquire); }

void Culture::SetCurrent(const Culture& culture) { CurrentSlot().store(Keep(culture), std::memory_order_release); }

Culture Culture::Get(std::string_view name) {
  if (name.empty()) return Invariant();
  if (name == "en-US" || name == "en-GB" || name == "ja-JP" || name == "ko-KR" || name == "zh-CN" || name == "zh-TW")
    return Make(std::string(name), ".", ",");
  if (name == "de-DE" || name == "es-ES" || name == "it-IT" || name == "pt-BR")
    return Make(std::string(name), ",", ".");
  if (name == "fr-FR" || name == "ru-RU") return Make(std::string(name), ",", "\u00A0");
  throw ArgumentError("Culture is not supported.", "name");
}

ScopedCulture::ScopedCulture(const Culture& culture) : previous_(Culture::Current()) { Culture::SetCurrent(culture); }
ScopedCulture::~ScopedCulture() { Culture::SetCurrent(previous_); }

}  // namespace Korvi
