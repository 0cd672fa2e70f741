#pragma once
// The error kinds every layer raises and catches. Each kind derives from the
// closest standard exception, so `catch (const std::exception&)` sees them all,
// and from `Korvi::Error`, which tells the kind without a chain of catches.
//
// Kinds (and what raises them):
//   NullReferenceError      a null value where one is required
//   ArgumentError           a bad argument (ArgumentNullError and
//                           ArgumentOutOfRangeError name the parameter)
//   OutOfRangeError         an index outside a list, array or text
//   FormatError             text that does not parse, a malformed format
//   OverflowError           a number outside the target type's range
//   InvalidCastError        a value of the wrong type ("wrong type")
//   KeyNotFoundError        a map lookup of a key that is not there
//   DivideByZeroError       integer division or remainder by zero
//   GeneralError            an error with only a message

#include <stdexcept>
#include <string>

namespace Korvi {

enum class ErrorKind {
  General,
  NullReference,
  Argument,
  ArgumentNull,
  ArgumentOutOfRange,
  OutOfRange,
  Format,
  Overflow,
  InvalidCast,
  KeyNotFound,
  DivideByZero,
};

/// Mixin that every error kind carries; not itself a std::exception.
class Error {
 public:
  virtual ~Error() = default;
  virtual ErrorKind kind() const noexcept = 0;
  /// The short type name, as a log line or an analytics report shows it.
  virtual const char* typeName() const noexcept = 0;
};

#define KORVI_ERROR_KIND(Name, Base, Kind, DefaultMessage)                        \
  class Name : public Base, public Error {                                        \
   public:                                                                        \
    explicit Name(const std::string& message = DefaultMessage) : Base(message) {} \
    ErrorKind kind() const noexcept override { return ErrorKind::Kind; }          \
    const char* typeName() const noexcept override { return #Name; }              \
  };

KORVI_ERROR_KIND(GeneralError, std::runtime_error, General, "Error.")
KORVI_ERROR_KIND(NullReferenceError, std::runtime_error, NullReference,
                 "Object reference not set to an instance of an object.")
KORVI_ERROR_KIND(OutOfRangeError, std::out_of_range, OutOfRange, "Index was outside the bounds of the array.")
KORVI_ERROR_KIND(FormatError, std::runtime_error, Format, "Input string was not in a correct format.")
KORVI_ERROR_KIND(OverflowError, std::overflow_error, Overflow, "Arithmetic operation resulted in an overflow.")
KORVI_ERROR_KIND(InvalidCastError, std::runtime_error, InvalidCast, "Specified cast is not valid.")
KORVI_ERROR_KIND(KeyNotFoundError, std::runtime_error, KeyNotFound, "The given key was not present in the dictionary.")
KORVI_ERROR_KIND(DivideByZeroError, std::runtime_error, DivideByZero, "Attempted to divide by zero.")

#undef KORVI_ERROR_KIND

/// A bad argument. `paramName` is the parameter's name when the caller gave one.
class ArgumentError : public std::invalid_argument, public Error {
 public:
  explicit ArgumentError(const std::string& message = "Value does not fall within the expected range.",
                         std::string paramName = {})
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  ErrorKind kind() const noexcept override { return ErrorKind::Argument; }
  const char* typeName() const noexcept override { return "ArgumentError"; }
  const std::string& paramName() const noexcept { return paramName_; }

 private:
  std::string paramName_;
};

/// A required argument was null; `paramName()` names it.
class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(std::string paramName, const std::string& message = "Value cannot be null.")
      : ArgumentError(message, std::move(paramName)) {}
  ErrorKind kind() const noexcept override { return ErrorKind::ArgumentNull; }
  const char* typeName() const noexcept override { return "ArgumentNullError"; }
};

/// An argument outside its allowed range; `paramName()` names it.
class ArgumentOutOfRangeError : public ArgumentError {
 public:
  explicit ArgumentOutOfRangeError(
      std::string paramName, const std::string& message = "Specified argument was out of the range of valid values.")
      : ArgumentError(message, std::move(paramName)) {}
  ErrorKind kind() const noexcept override { return ErrorKind::ArgumentOutOfRange; }
  const char* typeName() const noexcept override { return "ArgumentOutOfRangeError"; }
};

/// The kind of a caught exception: `General` for anything outside the family.
inline ErrorKind KindOf(const std::exception& e) noexcept {
  if (auto* k = dynamic_cast<const Error*>(&e)) return k->kind();
  return ErrorKind::General;
}

}  // namespace Korvi
