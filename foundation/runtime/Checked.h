#pragma once
// Integer and float-to-integer arithmetic with the original runtime's outcomes
// where plain C++ would be undefined: signed overflow, division or remainder by
// zero, and converting NaN, infinity or an out-of-range float to an integer.
//
// Two families:
//   Wrap*     the runtime's default (unchecked) arithmetic: two's-complement wrap.
//   Checked*  the runtime's checked arithmetic: OverflowError instead of a wrap.
// Div and Mod raise DivideByZeroError for a zero divisor and OverflowError for
// MIN / -1 and MIN % -1, as the runtime does; the remainder takes the dividend's sign.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "foundation/runtime/Errors.h"

namespace Korvi {

template <std::integral T>
constexpr T WrapAdd(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
template <std::integral T>
constexpr T WrapSub(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}
template <std::integral T>
constexpr T WrapMul(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  // Promote to at least unsigned int so that narrow types do not multiply as signed int.
  using P = std::common_type_t<U, unsigned int>;
  return static_cast<T>(static_cast<U>(static_cast<P>(static_cast<U>(a)) * static_cast<P>(static_cast<U>(b))));
}
template <std::integral T>
constexpr T WrapNeg(T a) noexcept {
  return WrapSub<T>(T{0}, a);
}

template <std::integral T>
T CheckedAdd(T a, T b) {
  T r;
  if (__builtin_add_overflow(a, b, &r)) throw OverflowError();
  return r;
}
template <std::integral T>
T CheckedSub(T a, T b) {
  T r;
  if (__builtin_sub_overflow(a, b, &r)) throw OverflowError();
  return r;
}
template <std::integral T>
T CheckedMul(T a, T b) {
  T r;
  if (__builtin_mul_overflow(a, b, &r)) throw OverflowError();
  return r;
}

/// Integer division truncated toward zero.
template <std::integral T>
T Div(T a, T b) {
  if (b == 0) throw DivideByZeroError();
  if constexpr (std::is_signed_v<T>) {
    if (a == std::numeric_limits<T>::min() && b == T{-1}) throw OverflowError();
  }
  return static_cast<T>(a / b);
}

/// Remainder with the sign of the dividend.
template <std::integral T>
T Mod(T a, T b) {
  if (b == 0) throw DivideByZeroError();
  if constexpr (std::is_signed_v<T>) {
    if (a == std::numeric_limits<T>::min() && b == T{-1}) throw OverflowError();
  }
  return static_cast<T>(a % b);
}

/// Rounds to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
/// NaN and infinities come back unchanged.
inline double RoundHalfEven(double x) noexcept {
  if (!std::isfinite(x)) return x;
  double r = std::round(x);  // halves away from zero
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}

/// True when the integral double `d` lies within T's range.
template <std::integral T>
bool FitsIn(double d) noexcept {
  if (!std::isfinite(d)) return false;
  // The bounds of 64-bit types are not exact doubles: compare against 2^63 / 2^64.
  constexpr double hi = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;  // exact power of two for 32/64
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  if constexpr (sizeof(T) >= 4) return d >= lo && d < hi;
  return d >= lo && d <= static_cast<double>(std::numeric_limits<T>::max());
}

/// The runtime's conversion of a float or double to an integer type:
/// round half to even; NaN, infinity and values outside T raise OverflowError.
template <std::integral T>
T RoundToInteger(double x) {
  const double r = RoundHalfEven(x);
  if (!FitsIn<T>(r))
    throw OverflowError(std::is_signed_v<T> && sizeof(T) == 4
                            ? "Value was either too large or too small for an Int32."
                            : "Value was either too large or too small for the integer type.");
  return static_cast<T>(r);
}

inline std::int32_t RoundToInt32(double x) { return RoundToInteger<std::int32_t>(x); }

/// A plain cast of a float to an integer, truncating toward zero, defined for
/// every input: NaN gives 0 and values outside the range saturate.
template <std::integral T>
T TruncateSaturating(double x) noexcept {
  if (std::isnan(x)) return T{0};
  const double t = std::trunc(x);
  if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (!FitsIn<T>(t)) return std::numeric_limits<T>::max();
  return static_cast<T>(t);
}

}  // namespace Korvi
