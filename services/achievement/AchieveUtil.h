#pragma once
// Progress keys of the achievement framework. A key is the hash of a
// (category, action, name) triple: hash(category) XOR hash(action) XOR
// hash(name), where an empty action or name is left out.
//
// The keys are stored in the preferences, so the text hash must give the
// same value in every run and every build: it is 32-bit FNV-1a over the
// UTF-8 bytes, read as a signed 32-bit integer, fixed for good.
//
// XOR makes the order of action and name irrelevant: (c, a, n) and (c, n, a)
// share one key, and (c, x, x) is the key of (c) alone. Stored keys depend on
// this, so it stays.

#include <cstdint>
#include <string_view>

namespace Korvi::Achievement {

class AchieveUtil {
 public:
  /// FNV-1a (32 bits) of the bytes: "" gives -2128831035, "a" gives -468965076.
  static constexpr int HashText(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
      h ^= static_cast<unsigned char>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }

  static constexpr int MakeAchieveItemHash(std::string_view category, std::string_view action = {},
                                           std::string_view name = {}) {
    int h = HashText(category);
    if (!action.empty()) h ^= HashText(action);
    if (!name.empty()) h ^= HashText(name);
    return h;
  }
};

}  // namespace Korvi::Achievement
