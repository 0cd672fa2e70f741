/*
 * Gives a boxed Value its kind, text, equality and conversions. The index of the stored variant
 * alternative determines the kind, and the other operations mostly visit the stored value.
 * ConvertTo first settles equal kinds, null, text and objects in a fixed order, and only then
 * treats what is left as bool, character or number. Integer targets go through an exact BigInteger
 * with a range check, floating-point targets through double, and text through the number parser. A
 * conversion that cannot be done leaves as an exception.
 */
#include "foundation/data/Value.h"

#include <cmath>
#include <limits>

#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Utf16.h"
#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {

const char* TypeFullName(ValueType t) noexcept {
  switch (t) {
    case ValueType::Null:
      return "null";
    case ValueType::Object:
      return "System.Object";
    case ValueType::Bool:
      return "System.Boolean";
    case ValueType::Char:
      return "System.Char";
    case ValueType::SByte:
      return "System.SByte";
    case ValueType::Byte:
      return "System.Byte";
    case ValueType::Int16:
      return "System.Int16";
    case ValueType::UInt16:
      return "System.UInt16";
    case ValueType::Int32:
      return "System.Int32";
    case ValueType::UInt32:
      return "System.UInt32";
    case ValueType::Int64:
      return "System.Int64";
    case ValueType::UInt64:
      return "System.UInt64";
    case ValueType::Single:
      return "System.Single";
    case ValueType::Double:
      return "System.Double";
    case ValueType::Decimal:
      return "System.Decimal";
    case ValueType::String:
      return "System.String";
    case ValueType::BigInteger:
      return "System.Numerics.BigInteger";
  }
  // Reached only by a value outside the enumerators. With no default label in the switch,
  // compilers that check enum switches can point out a kind added without a name.
  return "System.Object";
}

ValueType Value::type() const noexcept {
  // Each entry stands at the index of its alternative in v_, from Null at 0 to Object at 16.
  // Adding or moving an alternative needs the same change here, or values report the wrong kind.
  static constexpr ValueType kByIndex[] = {
      ValueType::Null,       ValueType::Bool,   ValueType::Char,   ValueType::SByte,   ValueType::Byte,
      ValueType::Int16,      ValueType::UInt16, ValueType::Int32,  ValueType::UInt32,  ValueType::Int64,
      ValueType::UInt64,     ValueType::Single, ValueType::Double, ValueType::Decimal, ValueType::String,
      ValueType::BigInteger, ValueType::Object};
  return kByIndex[v_.index()];
}

std::string Value::TypeFullName() const {
  // A boxed object names its own type; an empty object pointer reads "null", the same as the null
  // kind.
  if (auto* o = std::get_if<Object>(&v_)) return *o ? (*o)->TypeFullName() : "null";
  return Korvi::TypeFullName(type());
}

std::string Value::ToString(const Culture& c) const { return ToString(std::string_view{}, c); }

// The format and the culture reach numbers only. Null and an empty object pointer give empty text,
// and a character is turned from its single UTF-16 unit into UTF-8.
std::string Value::ToString(std::string_view format, const Culture& c) const {
  return std::visit(
      [&](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return {};
        else if constexpr (std::is_same_v<T, bool>)
          return x ? "True" : "False";
        else if constexpr (std::is_same_v<T, char16_t>)
          return Utf16::ToUtf8(std::u16string_view(&x, 1));
        else if constexpr (std::is_same_v<T, std::string>)
          return x;
        else if constexpr (std::is_same_v<T, Object>)
          return x ? x->ToString() : std::string();
        else
          return NumberFormatter::Format(x, format, c);
      },
      v_);
}

bool operator==(const Value& a, const Value& b) {
  // Different kinds are unequal even when the numbers match: a 32-bit 5 is not equal to a 64-bit
  // 5.
  if (a.v_.index() != b.v_.index()) return false;
  if (auto* o = std::get_if<Value::Object>(&a.v_)) {
    const auto& p = std::get<Value::Object>(b.v_);
    // Two empty pointers are equal and one empty pointer equals no object; past this line both can
    // be dereferenced.
    if (!*o || !p) return !*o && !p;
    return (*o)->Equals(*p);
  }
  // The stored values are compared by their own operator, so a double NaN is not equal to itself.
  return a.v_ == b.v_;
}

namespace {

// Being noreturn, it can end a branch of a lambda or function that must return a value, without a
// dummy return.
[[noreturn]] void InvalidCast(const Value& v, ValueType target) {
  throw InvalidCastError("Invalid cast from '" + v.TypeFullName() + "' to '" + TypeFullName(target) + "'.");
}

// A numeric (or character) value as an exact integer, fractions rounded half to even.
BigInteger RoundedInteger(const Value& v) {
  return std::visit(
      [&](const auto& x) -> BigInteger {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          const double d = static_cast<double>(x);
          // NaN and the infinities have no integer value, so they are stopped before the
          // BigInteger is built.
          if (!std::isfinite(d)) throw OverflowError("Value was either too large or too small for the integer type.");
          return BigIntegerFromDouble(RoundHalfEven(d));
        } else if constexpr (std::is_same_v<T, Decimal>) {
          const BigInteger m = x.Mantissa(), div = BigPow10(static_cast<unsigned>(x.Scale()));
          BigInteger q = m / div, r = m % div;
          // Twice the remainder against the divisor tells which side of one half the fraction lies
          // on, without leaving integers. For 2.5 the mantissa is 25 and the divisor 10, so q = 2,
          // r = 5 and twice = 10: a tie, and the even 2 stays. 3.5 ties at the odd 3 and becomes
          // 4.
          const BigInteger twice = (r.sign() < 0 ? BigInteger(-r) : r) * 2;
          // The step away from zero takes its sign from m because q may already be 0: -0.7 gives q
          // = 0 and twice = 14, and becomes -1.
          if (twice > div || (twice == div && (q & 1) != 0)) q += m.sign() < 0 ? -1 : 1;
          return q;
        } else if constexpr (std::is_same_v<T, bool>) {
          return x ? 1 : 0;
        } else if constexpr (std::is_integral_v<T>) {
          return BigInteger(x);
        } else {
          InvalidCast(v, ValueType::Int64);
        }
      },
      v.storage());
}

template <class T>
Value IntegerTarget(const BigInteger& i, ValueType target) {
  // The range is checked on the exact integer, before any narrowing, so 300 for a Byte raises
  // OverflowError instead of wrapping to 44.
  if (i < BigInteger(std::numeric_limits<T>::min()) || i > BigInteger(std::numeric_limits<T>::max()))
    throw OverflowError(std::string("Value was either too large or too small for ") + TypeFullName(target) + ".");
  // long long holds the whole range of each T used with this template. UInt64 would not fit, which
  // is why ToIntegerKind handles it separately.
  return Value(static_cast<T>(i.template convert_to<long long>()));
}

Value ToIntegerKind(const BigInteger& i, ValueType t) {
  switch (t) {
    case ValueType::SByte:
      return IntegerTarget<std::int8_t>(i, t);
    case ValueType::Byte:
      return IntegerTarget<std::uint8_t>(i, t);
    case ValueType::Int16:
      return IntegerTarget<std::int16_t>(i, t);
    case ValueType::UInt16:
      return IntegerTarget<std::uint16_t>(i, t);
    case ValueType::Char: {
      // A character has the range of a 16-bit unsigned integer, 0 to 65535. Passing t on makes an
      // overflow message name Char and not UInt16.
      Value u = IntegerTarget<std::uint16_t>(i, t);
      return Value(static_cast<char16_t>(u.Get<std::uint16_t>()));
    }
    case ValueType::Int32:
      return IntegerTarget<std::int32_t>(i, t);
    case ValueType::UInt32:
      return IntegerTarget<std::uint32_t>(i, t);
    case ValueType::Int64:
      return IntegerTarget<std::int64_t>(i, t);
    case ValueType::UInt64: {
      if (i.sign() < 0 || i > BigInteger(std::numeric_limits<std::uint64_t>::max()))
        throw OverflowError("Value was either too large or too small for a UInt64.");
      return Value(i.convert_to<std::uint64_t>());
    }
    default:
      throw InvalidCastError();
  }
}

// Relies on ValueType declaring the integer kinds as one unbroken run from SByte to UInt64;
// another kind placed inside that run would count as an integer here.
bool IsIntegerKind(ValueType t) { return t >= ValueType::SByte && t <= ValueType::UInt64; }

double AsDouble(const Value& v) {
  return std::visit(
      [&](const auto& x) -> double {
        using T = std::decay_t<decltype(x)>;
        // char16_t is arithmetic in C++ but is sent to the invalid cast, as are text, null, big
        // integers and objects. 64-bit integers beyond 2^53 may be rounded to the nearest double.
        if constexpr (std::is_same_v<T, Decimal>)
          return x.ToDouble();
        else if constexpr (std::is_same_v<T, bool>)
          return x ? 1.0 : 0.0;
        else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char16_t>)
          return static_cast<double>(x);
        else
          InvalidCast(v, ValueType::Double);
      },
      v.storage());
}

Value FromText(const std::string& s, ValueType t, const Culture& c) {
  switch (t) {
    case ValueType::Bool:
      return Value(NumberParser::ParseBool(s));
    case ValueType::Char: {
      const std::u16string u = Utf16::FromUtf8(s);
      // The length is counted in UTF-16 units, not bytes: "é" is two bytes but one unit and
      // passes, while a character outside the basic plane takes two units and fails, as does empty
      // text.
      if (u.size() != 1) throw FormatError("String must be exactly one character long.");
      return Value(u[0]);
    }
    case ValueType::SByte:
      return Value(NumberParser::ParseInteger<std::int8_t>(s, c));
    case ValueType::Byte:
      return Value(NumberParser::ParseInteger<std::uint8_t>(s, c));
    case ValueType::Int16:
      return Value(NumberParser::ParseInteger<std::int16_t>(s, c));
    case ValueType::UInt16:
      return Value(NumberParser::ParseInteger<std::uint16_t>(s, c));
    case ValueType::Int32:
      return Value(NumberParser::ParseInteger<std::int32_t>(s, c));
    case ValueType::UInt32:
      return Value(NumberParser::ParseInteger<std::uint32_t>(s, c));
    case ValueType::Int64:
      return Value(NumberParser::ParseInteger<std::int64_t>(s, c));
    case ValueType::UInt64:
      return Value(NumberParser::ParseInteger<std::uint64_t>(s, c));
    case ValueType::Single:
      return Value(NumberParser::ParseFloat(s, c));
    case ValueType::Double:
      return Value(NumberParser::ParseDouble(s, c));
    case ValueType::Decimal:
      return Value(NumberParser::ParseDecimal(s, c));
    default:
      // Text has no conversion to BigInteger, so that target ends here too.
      throw InvalidCastError("Invalid cast from 'System.String' to '" + std::string(TypeFullName(t)) + "'.");
  }
}

}  // namespace

Value ConvertTo(const Value& v, ValueType target, const Culture& c) {
  const ValueType source = v.type();
  // This comes before the null test, so a null converts to Object, or to Null, without an error.
  if (source == target || target == ValueType::Object) return v;
  if (source == ValueType::Null) {
    // Null wanted as text stays null and does not become empty text.
    if (target == ValueType::String) return Value();
    throw InvalidCastError("Null object cannot be converted to a value type.");
  }
  // Standing before the object and big integer test below, this lets each of those be written as
  // text, the one other kind they convert to.
  if (target == ValueType::String) return Value(v.ToString(c));
  if (source == ValueType::String) return FromText(v.Get<std::string>(), target, c);
  if (source == ValueType::Object || source == ValueType::BigInteger || target == ValueType::BigInteger ||
      target == ValueType::Null)
    InvalidCast(v, target);
  // From here on both sides are bool, char or numeric.
  if (source == ValueType::Char) {
    // Characters convert only to and from integer kinds: 'A' gives 65, while bool, floating-point
    // and decimal targets are refused. The range check still applies, so a unit of 233 overflows
    // an SByte.
    if (!IsIntegerKind(target)) InvalidCast(v, target);
    return ToIntegerKind(BigInteger(static_cast<unsigned>(v.Get<char16_t>())), target);
  }
  if (target == ValueType::Char) {
    if (!IsIntegerKind(source)) InvalidCast(v, target);
    return ToIntegerKind(RoundedInteger(v), target);
  }
  if (target == ValueType::Bool)
    return Value(AsDouble(v) != 0.0 || (source == ValueType::Decimal && v.Get<Decimal>().Mantissa() != 0));
  if (IsIntegerKind(target)) return ToIntegerKind(RoundedInteger(v), target);
  if (target == ValueType::Single) return Value(static_cast<float>(AsDouble(v)));
  if (target == ValueType::Double) {
    if (source == ValueType::Int64) return Value(static_cast<double>(v.Get<std::int64_t>()));
    if (source == ValueType::UInt64) return Value(static_cast<double>(v.Get<std::uint64_t>()));
    return Value(AsDouble(v));
  }
  if (target == ValueType::Decimal) {
    if (source == ValueType::Single) return Value(Decimal::FromDouble(AsDouble(v), 7));
    if (source == ValueType::Double) return Value(Decimal::FromDouble(AsDouble(v)));
    // Integer kinds and bool are what remains. Their exact value becomes the mantissa with scale
    // 0, so true gives 1, and large 64-bit integers keep all their digits because no double is
    // involved.
    return Value(Decimal::FromParts(RoundedInteger(v), 0));
  }
  InvalidCast(v, target);
}

}  // namespace Korvi
