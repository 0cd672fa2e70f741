/*
 * Converts values whose type is known only at run time and reads members of boxed objects by name.
 * A conversion that fails hands back the raw value, and the typed caller finds out from the type
 * it gets. Member reads share one lookup that asks the object itself; a miss becomes an exception,
 * which the field-or-property read catches to try the other sort of member. A dotted path repeats
 * that read on each result.
 */
#include "foundation/data/ReflectionUtil.h"

#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumericExtension.h"

namespace Korvi {

bool ReflectionUtil::TryConvertValue(const Value& raw, ValueType type, Value& converted) {
  try {
    if (raw.type() == ValueType::BigInteger && type == ValueType::String) {
      converted = Value(NumericExtension::FormatNumber(raw.Get<BigInteger>()));
    } else {
      converted = ConvertTo(raw, type, Culture::Current());
    }
    return true;
  } catch (const std::exception&) {
    converted = Value();
    return false;
  }
}

Value ReflectionUtil::ConvertValue(ValueType type, const Value& raw) {
  // Null is settled before the conversion, because ConvertTo throws for a null whose target is a
  // value type.
  if (raw.IsNull()) {
    switch (type) {
      case ValueType::Bool:
        return Value(false);
      case ValueType::Char:
        return Value(u'\0');
      case ValueType::SByte:
        // The casts here and below select the exact alternative of Value. GetValue looks for
        // precisely T, so a zero of another width would end in ThrowCannotCast.
        return Value(std::int8_t{0});
      case ValueType::Byte:
        return Value(std::uint8_t{0});
      case ValueType::Int16:
        return Value(std::int16_t{0});
      case ValueType::UInt16:
        return Value(std::uint16_t{0});
      case ValueType::Int32:
        return Value(0);
      case ValueType::UInt32:
        return Value(0u);
      case ValueType::Int64:
        return Value(std::int64_t{0});
      case ValueType::UInt64:
        return Value(std::uint64_t{0});
      case ValueType::Single:
        return Value(0.0f);
      case ValueType::Double:
        return Value(0.0);
      case ValueType::Decimal:
        return Value(Decimal());
      case ValueType::BigInteger:
        return Value(BigInteger(0));
      default:
        // Text, objects and the null kind itself have null as their default.
        return Value();
    }
  }
  Value converted;
  if (TryConvertValue(raw, type, converted)) return converted;
  // The failure is not reported here: the text "abc" wanted as Int32 comes back as text, and
  // GetValue raises the error when it finds no 32-bit integer in it.
  return raw;
}

void ReflectionUtil::ThrowCannotCast(const Value& raw, ValueType target) {
  throw InvalidCastError(
      Format("Can't cast value '{0}' to type '{1}'", raw.ToString(), std::string(TypeFullName(target))));
}

namespace {

// The name for messages: a boxed object gives its own short name, otherwise the part after the
// last dot is used, so "System.Int32" becomes "Int32" and "null" stays whole.
std::string ShortName(const Value& obj) {
  if (auto* p = obj.TryGet<Value::Object>(); p && *p) return (*p)->TypeName();
  const std::string full = obj.TypeFullName();
  const auto dot = full.rfind('.');
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

// Returns false for a missing member but throws for a null object, so callers can tell the two
// apart.
bool TryRead(const Value& obj, std::string_view name, bool field, int flags, Value& out) {
  if (obj.IsNull()) throw NullReferenceError();
  auto* p = obj.TryGet<Value::Object>();
  if (!p || !*p) return false;  // numbers and texts expose no members here
  return (*p)->TryGetMember(name, field, flags, out);
}

}  // namespace

Value ObjectExtension::ReadField(const Value& obj, std::string_view name, int flags) {
  Value out;
  if (!TryRead(obj, name, true, flags, out))
    throw FieldNotFoundException(Format("Couldn't find a field with the name of '{0}' inside of the object '{1}'",
                                        std::string(name), ShortName(obj)));
  return out;
}

Value ObjectExtension::ReadProperty(const Value& obj, std::string_view name, int flags) {
  Value out;
  if (!TryRead(obj, name, false, flags, out))
    throw PropertyNotFoundException(Format("Couldn't find a property with the name of '{0}' inside of the object '{1}'",
                                           std::string(name), ShortName(obj)));
  return out;
}

Value ObjectExtension::ReadFieldOrProperty(const Value& obj, std::string_view name, int flags) {
  // Only the not-found exception is caught, so a NullReferenceError for a null object leaves at
  // once and the property is not tried.
  try {
    return ReadField(obj, name, flags);
  } catch (const FieldNotFoundException&) {
  }
  try {
    return ReadProperty(obj, name, flags);
  } catch (const PropertyNotFoundException&) {
  }
  throw PropertyOrFieldNotFoundException(
      Format("Couldn't find a filed nor a property with the name of '{0}' inside of the object '{1}'",
             std::string(name), ShortName(obj)));
}

// For "a.b" the first round reads "a" from obj, the second starts at index 2, finds no further
// dot, reads "b" and ends the loop. An empty path, or one ending in a dot, still looks up a member
// with an empty name.
Value ObjectExtension::ReadNested(const Value& obj, std::string_view path) {
  Value current = obj;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string_view part =
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    current =
        ReadFieldOrProperty(current, part, BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return current;
}

bool ObjectExtension::IsNumbericType(const Value& obj) {
  // A null raises an error here, where the overload taking a ValueType just passes the kind to the
  // test.
  if (obj.IsNull()) throw NullReferenceError();
  return IsNumericType(obj.type());
}

}  // namespace Korvi
