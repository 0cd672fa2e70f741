#pragma once
// How the keyed sound players turn the text keys of their scene-set entries
// into their key type. C++ has no reflection, so an enumeration used as a key
// brings a name table: a specialisation of SoundKitKeyNames<T> whose Parse
// finds the member of that exact name. Other key types go through the
// framework's value conversion.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/data/ReflectionUtil.h"
#include "shell/core/GameEventType.h"
#include "ui/sound/SoundKitItemInfo.h"

namespace Korvi {

/// Specialise for an enumeration key: static std::optional<T> Parse(std::string_view name).
template <class T>
struct SoundKitKeyNames;

template <>
struct SoundKitKeyNames<GameEventType> {
  static std::optional<GameEventType> Parse(std::string_view name);
};

/// An enumeration's member by its exact name; any other text throws std::invalid_argument.
template <class T>
requires std::is_enum_v<T> T ParseSoundKitKeyName(const std::string& key) {
  if (std::optional<T> value = SoundKitKeyNames<T>::Parse(key)) return *value;
  throw std::invalid_argument("[SoundKitPlay] '" + key + "' names no member of the key type");
}

/// The text key as T: an enumeration by name, anything else by ReflectionUtil::GetValue.
template <class T>
T ConvertSoundKitKey(const std::string& key) {
  if constexpr (std::is_enum_v<T>)
    return ParseSoundKitKeyName<T>(key);
  else
    return ReflectionUtil::GetValue<T>(Value(std::string_view(key)));
}

/// The entries' records under their converted keys; a key listed twice throws std::invalid_argument.
template <class T>
std::map<T, SoundKitItemInfo> MakeSoundKitTable(const std::vector<SoundKitItemEntry>& items) {
  std::map<T, SoundKitItemInfo> table;
  for (const SoundKitItemEntry& entry : items)
    if (!table.emplace(ConvertSoundKitKey<T>(entry.key), entry.value).second)
      throw std::invalid_argument("[SoundKitPlay] the key '" + entry.key + "' is listed twice");
  return table;
}

}  // namespace Korvi
