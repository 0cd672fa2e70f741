#include "foundation/text/Culture.h"

#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

// Cultures once made current are kept alive for the run, so that a reference
// returned by Current() never dangles even if another call switches cultures.
const Culture* Keep(const Culture& c) {
  static std::mutex m;
  static std::deque<Culture> kept;
  std::lock_guard lock(m);
  kept.push_back(c);
  return &kept.back();
}

// Starts as the player's culture, read from the locale environment at the
// first use, which comes before any number is shown or stored; the program
// never changes its environment, so that is the locale it was started in.
std::atomic<const Culture*>& CurrentSlot() {
  static std::atomic<const Culture*> slot{Keep(Culture::FromEnvironment())};
  return slot;
}

struct Known {
  std::string_view name, decimal, group;
};
// The first culture of a language is the one a locale of that language with
// another (or no) country gets.
constexpr Known kKnown[] = {
    {"en-US", ".", ","}, {"en-GB", ".", ","}, {"ja-JP", ".", ","},      {"ko-KR", ".", ","},
    {"zh-CN", ".", ","}, {"zh-TW", ".", ","}, {"de-DE", ",", "."},      {"es-ES", ",", "."},
    {"it-IT", ",", "."}, {"pt-BR", ",", "."}, {"fr-FR", ",", "\u00A0"}, {"ru-RU", ",", "\u00A0"},
};

Culture Make(const Known& k) {
  Culture c;
  c.name = std::string(k.name);
  c.numberDecimalSeparator = std::string(k.decimal);
  c.numberGroupSeparator = std::string(k.group);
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
  for (const Known& k : kKnown)
    if (k.name == name) return Make(k);
  throw ArgumentError("Culture is not supported.", "name");
}

Culture Culture::FromLocaleName(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::string_view language = locale.substr(0, locale.find_first_of("_-"));
  const std::string_view country = language.size() < locale.size() ? locale.substr(language.size() + 1) : "";
  const Known* sameLanguage = nullptr;
  for (const Known& k : kKnown) {
    if (k.name.substr(0, 2) != language || language.size() != 2) continue;
    if (k.name.substr(3) == country) return Make(k);
    if (!sameLanguage) sameLanguage = &k;
  }
  return sameLanguage ? Make(*sameLanguage) : Invariant();
}

Culture Culture::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
    if (const char* v = std::getenv(variable); v != nullptr && *v != '\0') return FromLocaleName(v);
  return Invariant();
}

ScopedCulture::ScopedCulture(const Culture& culture) : previous_(Culture::Current()) { Culture::SetCurrent(culture); }
ScopedCulture::~ScopedCulture() { Culture::SetCurrent(previous_); }

}  // namespace Korvi
