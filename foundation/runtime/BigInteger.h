#pragma once
// The arbitrary-precision signed integer shared by the number formatting,
// reflection, the decimal big number, the encoders and the masked values.
// Division truncates toward zero and `%` takes the dividend's sign, as Boost's
// cpp_int does; dividing by zero raises DivideByZeroError only through `BigDiv`
// and `BigMod` (plain `/` and `%` throw std::overflow_error from Boost).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

namespace Korvi {

using BigInteger = boost::multiprecision::cpp_int;

/// The exact integer part of a double (truncated toward zero); NaN and infinities raise OverflowError.
BigInteger BigIntegerFromDouble(double value);

/// The nearest double (halves to even); beyond the double range gives +/- infinity.
double BigIntegerToDouble(const BigInteger& value);

/// Decimal digits with a leading "-" when negative.
std::string BigIntegerToString(const BigInteger& value);

/// Optional white space, one optional sign, decimal digits, optional white space; FormatError otherwise.
BigInteger BigIntegerParse(std::string_view text);

/// The minimal little-endian two's-complement bytes (0 gives one zero byte, -1 gives 0xFF, 128 gives 0x80 0x00).
std::vector<std::uint8_t> BigIntegerToByteArray(const BigInteger& value);
BigInteger BigIntegerFromByteArray(std::span<const std::uint8_t> bytes);

/// Truncating division and remainder that raise DivideByZeroError for a zero divisor.
BigInteger BigDiv(const BigInteger& a, const BigInteger& b);
BigInteger BigMod(const BigInteger& a, const BigInteger& b);

/// 10^exponent (exponent >= 0).
BigInteger BigPow10(unsigned exponent);

}  // namespace Korvi
