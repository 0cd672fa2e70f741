/*
 * Keeps progress values in a sorted map and converts it to and from one line of text in the
 * encrypted preferences. Load replaces the map with what the text holds, and Flush writes the
 * whole map back, so changes made since the last Flush are lost if Load runs again.
 */
#include "services/achievement/AchieveStore.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/engine/Log.h"

namespace Korvi::Achievement {
namespace {

// The whole text has to be used up: "12x", "+5", " 5" and a number beyond 32 bits all give no
// value, while "-5" is accepted.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void AchieveStore::Load() {
  store.clear();
  const std::string text = EncryptedPlayerPrefs::GetString(ACHIEVE_STORE, "");
  // The views below point into text, which therefore has to outlive the loop.
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    const std::string_view piece = rest.substr(0, bar);
    // Without the npos case, bar + 1 would wrap to 0 after the last piece and the loop would never
    // end.
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    // The stored form starts with a bar, so "|5:3" first yields an empty piece, which is no damage
    // and gets no warning.
    if (piece.empty()) continue;
    const std::size_t colon = piece.find(':');
    std::optional<int> key, value;
    if (colon != std::string_view::npos) {
      key = ParseInt(piece.substr(0, colon));
      value = ParseInt(piece.substr(colon + 1));
    }
    if (!key || !value) {
      engine::Log::Warning("[KORVI::AchieveStore] Load:: skipped a malformed piece '" + std::string(piece) + "'");
      continue;
    }
    Set(*key, *value);
  }
}

std::string AchieveStore::ToText() {
  std::string text;
  text.reserve(store.size() * 16);
  // The longest 32-bit number, "-2147483648", takes 11 characters, so the conversions always fit
  // and their error code needs no check.
  char buffer[16];
  for (const auto& [key, value] : store) {
    text.push_back('|');
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, key).ptr);
    text.push_back(':');
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value.Get()).ptr);
  }
  return text;
}

void AchieveStore::Flush() { EncryptedPlayerPrefs::SetString(ACHIEVE_STORE, ToText()); }

int AchieveStore::Get(int hash) {
  auto it = store.find(hash);
  return it == store.end() ? 0 : it->second.Get();
}

int AchieveStore::Set(int hash, int progress) {
  auto it = store.find(hash);
  if (it == store.end())
    store.emplace(hash, SafeInt(progress));
  else
    it->second.Reset(progress);
  return progress;
}

}  // namespace Korvi::Achievement
