#pragma once
// Numbers read out of JSON that comes from outside the program (server answers,
// settings and clip files) into C++ number types. A cast of a double that does
// not fit the target is undefined behaviour, and nlohmann's get<int>() and
// value(key, 0) make exactly that cast, so every such read goes through here.
//
// An integer target takes an integer, or a float without a fraction, inside its
// range; a float target takes any finite number inside its range. Anything else
// (a fraction for an integer, NaN, infinity, out of range, not a number) does
// not fit, and the caller treats it as malformed input.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// `v` as T, or std::nullopt when it is not a number that T holds.
template <class T, class Json>
  requires std::integral<T> || std::floating_point<T>
std::optional<T> JsonNumber(const Json& v) {
  if constexpr (std::integral<T>) {
    if (v.is_number_unsigned()) {
      const auto u = v.template get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
      const auto i = v.template get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) return std::nullopt;
      } else {
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
      }
      return static_cast<T>(i);
    }
    if (v.is_number_float()) {
      const double d = v.template get<double>();
      // Compared as doubles: the bounds are powers of two (max + 1), which doubles hold exactly.
      const double lo = static_cast<double>(std::numeric_limits<T>::min());
      const double hiExclusive = (static_cast<double>(std::numeric_limits<T>::max() / 2) + 1.0) * 2.0;
      if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d >= hiExclusive) return std::nullopt;
      return static_cast<T>(d);
    }
    return std::nullopt;
  } else {
    if (!v.is_number()) return std::nullopt;
    const double d = v.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(d);
  }
}

/// `object[key]` as T; `fallback` when the object lacks the key (or is no
/// object). Throws std::out_of_range, naming the key, when the value does not fit.
template <class T, class Json>
T JsonNumberOr(const Json& object, std::string_view key, T fallback) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(std::string(key));
  if (it == object.end()) return fallback;
  if (auto n = JsonNumber<T>(*it)) return *n;
  throw std::out_of_range("the number \"" + std::string(key) + "\" is malformed or out of range");
}

}  // namespace engine
