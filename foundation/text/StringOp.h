#pragma once
// A text builder over a buffer of 16-bit units, appended to in place with "+",
// with in-place edits. `StringOp::i()` is a shared builder bound to the first
// thread that reads it; every read empties it, so a builder obtained earlier by
// the same thread sees its text vanish. Another thread gets its own private
// builder (and the error "Execute from another thread." in the log).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/runtime/Errors.h"

namespace Korvi {

class StringOp {
 public:
  static StringOp Create(int capacity);
  static StringOp small() { return Create(64); }
  static StringOp medium() { return Create(256); }
  static StringOp large() { return Create(1024); }
  static StringOp& i();

  operator std::string() const { return ToString(); }  // NOLINT: implicit, as in the original
  std::string ToString() const;

  int Capacity() const { return static_cast<int>(sb_.capacity()); }
  void Capacity(int capacity);
  int Length() const { return static_cast<int>(sb_.size()); }
  /// Shortens, or pads with U+0000.
  void Length(int length);

  /// A new empty buffer; the capacity reached before is dropped.
  StringOp& Clear();
  /// Removes `length` units from `startIndex`; outside the buffer raises ArgumentOutOfRangeError.
  StringOp& Remove(int startIndex, int length);
  /// Replaces every occurrence of oldValue; an empty oldValue raises ArgumentError.
  StringOp& Replace(std::string_view oldValue, std::string_view newValue);
  StringOp& ToLower();
  StringOp& ToUpper();
  /// White-space trims; a buffer of white space only is left as it is.
  StringOp& Trim();
  StringOp& TrimEnd();
  StringOp& TrimStart();

  StringOp& Append(std::string_view text);
  StringOp& Append(char16_t unit);

  friend StringOp& operator+(StringOp& b, bool v);
  friend StringOp& operator+(StringOp& b, int v);
  friend StringOp& operator+(StringOp& b, std::int16_t v);
  friend StringOp& operator+(StringOp& b, std::uint8_t v);
  friend StringOp& operator+(StringOp& b, float v);
  friend StringOp& operator+(StringOp& b, char v);
  friend StringOp& operator+(StringOp& b, char16_t v);
  friend StringOp& operator+(StringOp& b, const std::vector<char16_t>* chars);
  friend StringOp& operator+(StringOp& b, const char* text);
  friend StringOp& operator+(StringOp& b, const std::string& text);
  friend StringOp& operator+(StringOp& b, std::string_view text);
  friend StringOp& operator+(StringOp& b, const StringOp* other);
  friend StringOp& operator+(StringOp& b, const StringOp& other);

 private:
  explicit StringOp(int capacity) { sb_.reserve(static_cast<std::size_t>(capacity < 0 ? 0 : capacity)); }
  std::u16string sb_;
};

}  // namespace Korvi
