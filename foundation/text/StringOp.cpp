/*
 * Builds text in a buffer of 16-bit units, converting UTF-8 on the way in and back to UTF-8 in
 * ToString. The operators turn a value into text for Append or add units straight to the buffer,
 * and they and the edits return the same builder, so calls chain. Lengths and indices therefore
 * count units, not bytes: "é" is two bytes of UTF-8 but has length 1.
 */
#include "foundation/text/StringOp.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "foundation/runtime/Utf16.h"
#include "foundation/text/NumberFormatter.h"
#include "platform/engine/Log.h"

namespace Korvi {

StringOp StringOp::Create(int capacity) {
  // Checked here because the constructor quietly takes a negative capacity as 0.
  if (capacity < 0) throw ArgumentOutOfRangeError("capacity");
  return StringOp(capacity);
}

StringOp& StringOp::i() {
  static StringOp instance(1024);
  static std::once_flag once;
  static std::thread::id owner;
  // The first call fixes the owner for the rest of the run; call_once makes rival first calls
  // wait, so the id is written before any thread compares it.
  std::call_once(once, [] { owner = std::this_thread::get_id(); });
  if (std::this_thread::get_id() == owner) {
    instance.sb_.clear();
    return instance;
  }
  engine::Log::Error("Execute from another thread.");
  thread_local StringOp own(64);
  // Emptied on each call like the shared builder, so an earlier reference on this thread loses its
  // text too.
  own = StringOp(64);
  return own;
}

std::string StringOp::ToString() const { return Utf16::ToUtf8(sb_); }

void StringOp::Capacity(int capacity) {
  // Also rejects negative values, since Length() is at least 0.
  if (capacity < Length()) throw ArgumentOutOfRangeError("value", "Capacity is less than the current length.");
  // reserve cannot be relied on to shrink a string, so the text is copied into a new one reserved
  // at the requested size.
  std::u16string fresh;
  fresh.reserve(static_cast<std::size_t>(capacity));
  fresh = sb_;
  sb_.swap(fresh);
}

void StringOp::Length(int length) {
  if (length < 0) throw ArgumentOutOfRangeError("value");
  sb_.resize(static_cast<std::size_t>(length), u'\0');
}

StringOp& StringOp::Clear() {
  sb_ = std::u16string();
  sb_.shrink_to_fit();
  return *this;
}

StringOp& StringOp::Remove(int startIndex, int length) {
  if (startIndex < 0) throw ArgumentOutOfRangeError("startIndex");
  // The sum is taken in 64 bits: startIndex 1 with length 2147483647 would overflow an int and
  // could pass the test.
  if (length < 0 || static_cast<long long>(startIndex) + length > Length()) throw ArgumentOutOfRangeError("length");
  sb_.erase(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length));
  return *this;
}

StringOp& StringOp::Replace(std::string_view oldValue, std::string_view newValue) {
  // An empty pattern would match at pos without moving it, and the loop below would never end.
  if (oldValue.empty()) throw ArgumentError("String cannot be of zero length.", "oldValue");
  const std::u16string from = Utf16::FromUtf8(oldValue), to = Utf16::FromUtf8(newValue);
  std::u16string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t at = sb_.find(from, pos);
    if (at == std::u16string::npos) break;
    out.append(sb_, pos, at - pos);
    out += to;
    // The search resumes after the match in the old buffer, so inserted text is never searched:
    // "a" to "aa" ends, and "aaa" with "aa" to "b" gives "ba".
    pos = at + from.size();
  }
  out.append(sb_, pos, std::u16string::npos);
  sb_.swap(out);
  return *this;
}

StringOp& StringOp::ToLower() {
  // Maps one unit at a time, so the length never changes and the halves of a surrogate pair are
  // looked up separately.
  for (auto& u : sb_) u = Utf16::ToLower(u);
  return *this;
}

StringOp& StringOp::ToUpper() {
  for (auto& u : sb_) u = Utf16::ToUpper(u);
  return *this;
}

StringOp& StringOp::TrimEnd() {
  if (sb_.empty()) return *this;
  std::size_t k = sb_.size();
  while (k > 0 && Utf16::IsWhiteSpace(sb_[k - 1])) --k;
  if (k == 0) return *this;  // white space only: nothing is removed
  sb_.erase(k);
  return *this;
}

StringOp& StringOp::TrimStart() {
  std::size_t k = 0;
  while (k < sb_.size() && Utf16::IsWhiteSpace(sb_[k])) ++k;
  if (k == sb_.size()) return *this;
  sb_.erase(0, k);
  return *this;
}

StringOp& StringOp::Trim() {
  TrimEnd();
  return TrimStart();
}

StringOp& StringOp::Append(std::string_view text) {
  sb_ += Utf16::FromUtf8(text);
  return *this;
}

StringOp& StringOp::Append(char16_t unit) {
  sb_ += unit;
  return *this;
}

StringOp& operator+(StringOp& b, bool v) { return b.Append(v ? "True" : "False"); }
StringOp& operator+(StringOp& b, int v) { return b.Append(NumberFormatter::Format(v)); }
StringOp& operator+(StringOp& b, std::int16_t v) { return b.Append(NumberFormatter::Format(v)); }
StringOp& operator+(StringOp& b, std::uint8_t v) { return b.Append(NumberFormatter::Format(v)); }
StringOp& operator+(StringOp& b, float v) { return b.Append(NumberFormatter::Format(v)); }
// Goes through unsigned char so that byte 0xE9 becomes U+00E9 and is not sign-extended to U+FFE9
// where char is signed.
StringOp& operator+(StringOp& b, char v) { return b.Append(static_cast<char16_t>(static_cast<unsigned char>(v))); }
StringOp& operator+(StringOp& b, char16_t v) { return b.Append(v); }
StringOp& operator+(StringOp& b, const std::vector<char16_t>* chars) {
  if (chars) b.sb_.append(chars->begin(), chars->end());
  return b;
}
StringOp& operator+(StringOp& b, const char* text) { return text ? b.Append(std::string_view(text)) : b; }
StringOp& operator+(StringOp& b, const std::string& text) { return b.Append(text); }
StringOp& operator+(StringOp& b, std::string_view text) { return b.Append(text); }
StringOp& operator+(StringOp& b, const StringOp* other) {
  if (other) b.sb_ += other->sb_;
  return b;
}
StringOp& operator+(StringOp& b, const StringOp& other) { return b + &other; }

}  // namespace Korvi
