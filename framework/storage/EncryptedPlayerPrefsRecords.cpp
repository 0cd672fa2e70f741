// The compound records of the preference store: byte records in base64 and
// text lists, all stored as tagged texts through SetString.

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "foundation/runtime/Errors.h"
#include "foundation/runtime/Utf16.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Log.h"

namespace Korvi {
namespace {

using Bytes = std::vector<std::uint8_t>;
using AT = EncryptedPlayerPrefs::ArrayType;

// Component access of the fixed-width element kinds.
template <class T>
struct Layout;
// Each specialisation gives the record's type byte, the number k of 4-byte components, and the
// name used in the wrong-type error. Put and Make must use the same component order, because that
// order is also the order of the stored bytes: changing it would reorder records already saved.
template <>
struct Layout<float> {
  static constexpr AT type = AT::Float;
  static constexpr int k = 1;
  static constexpr const char* name = "Float";
  static void Put(const float& v, float* c) { c[0] = v; }
  static float Make(const float* c) { return c[0]; }
};
// Has no Put or Make: SetFixed and GetFixed copy an int's bits directly. Passing it through a
// float would lose large values, since 16777217 would come back as 16777216.
template <>
struct Layout<int> {
  static constexpr AT type = AT::Int32;
  static constexpr int k = 1;
  static constexpr const char* name = "Int32";
};
template <>
struct Layout<engine::Vector2> {
  static constexpr AT type = AT::Vector2;
  static constexpr int k = 2;
  static constexpr const char* name = "Vector2";
  static void Put(const engine::Vector2& v, float* c) { c[0] = v.x, c[1] = v.y; }
  static engine::Vector2 Make(const float* c) { return {c[0], c[1]}; }
};
template <>
struct Layout<engine::Vector3> {
  static constexpr AT type = AT::Vector3;
  static constexpr int k = 3;
  static constexpr const char* name = "Vector3";
  static void Put(const engine::Vector3& v, float* c) { c[0] = v.x, c[1] = v.y, c[2] = v.z; }
  static engine::Vector3 Make(const float* c) { return {c[0], c[1], c[2]}; }
};
template <>
struct Layout<engine::Quaternion> {
  static constexpr AT type = AT::Quaternion;
  static constexpr int k = 4;
  static constexpr const char* name = "Quaternion";
  static void Put(const engine::Quaternion& v, float* c) { c[0] = v.x, c[1] = v.y, c[2] = v.z, c[3] = v.w; }
  static engine::Quaternion Make(const float* c) { return {c[0], c[1], c[2], c[3]}; }
};
template <>
struct Layout<engine::Color> {
  static constexpr AT type = AT::Color;
  static constexpr int k = 4;
  static constexpr const char* name = "Color";
  static void Put(const engine::Color& v, float* c) { c[0] = v.r, c[1] = v.g, c[2] = v.b, c[3] = v.a; }
  static engine::Color Make(const float* c) { return {c[0], c[1], c[2], c[3]}; }
};

// Exact equality for the unique tests (the engine's own == is approximate).
template <class T>
bool ExactlyEqual(const T& a, const T& b) {
  // The unique tests follow the plain == of each type here, so 0.0f and -0.0f count as the same
  // float, while a NaN equals nothing, itself included.
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                std::is_same_v<T, std::string>) {
    return a == b;
  } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
    // Dates and spans are compared by tick count alone.
    return a.Ticks() == b.Ticks();
  } else {
    // Four floats are enough for the widest kind (k = 4); the loop looks only at the k that Put
    // has filled. One NaN component makes two values different, so such a value is appended even
    // when unique is asked for.
    float ca[4] = {}, cb[4] = {};
    Layout<T>::Put(a, ca);
    Layout<T>::Put(b, cb);
    for (int i = 0; i < Layout<T>::k; ++i)
      if (!(ca[i] == cb[i])) return false;
    return true;
  }
}

// Four bytes, little-endian whatever the host's order.
void Put32(Bytes& out, std::size_t at, std::uint32_t v) {
  // 0x01020304 is stored as 04 03 02 01. The caller must have sized the buffer to at least at + 4
  // bytes; nothing here grows it.
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const Bytes& in, std::size_t at) {
  std::uint32_t v = 0;
  // The cast comes before the shift because a byte would otherwise be promoted to a signed int,
  // and a top byte of 0x80 or more would be shifted into its sign bit.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return v;
}

void LogError(const std::string& text) { engine::Log::Error(text); }

void LogCorrupt(const char* reader, std::string_view key) {
  LogError(std::string("[KORVI::EncryptedPlayerPrefs] ") + reader + ":: Corrupt preference file for " +
           std::string(key));
}

// A record that passed its tag can still be edited into something that does not decode (a text
// that is not base64, a date that is not a date). The readers treat that as a corrupt record, as
// one that fails its tag, so they call the decoding through here: none when it fails. Only
// decoding errors are caught.
template <class Read>
auto TryDecode(Read read) -> std::optional<decltype(read())> {
  // The result type is deduced from the callable, so a reader can return bytes, a list, a date or
  // a span. Exceptions of other kinds pass through to the caller.
  try {
    return read();
  } catch (const std::invalid_argument&) {  // base64, and the argument errors of dates
  } catch (const Korvi::FormatError&) {
  } catch (const Korvi::OverflowError&) {
  }
  return std::nullopt;
}

// A text that fails its tag arrives here as the default "", so it gives either no value or no
// bytes. The readers have to reject both. They are reached only once the key is known to exist,
// because GetString would store its default under a missing one.
std::optional<Bytes> DecodeRecord(std::string_view key) {
  return TryDecode([&] { return engine::Base64::Decode(EncryptedPlayerPrefs::GetString(key, "")); });
}

void SaveBytes(std::string_view key, const Bytes& bytes) {
  EncryptedPlayerPrefs::SetString(key, engine::Base64::Encode(bytes));
}

// Writes the type byte and then the components without any count, since the reader works the
// number of elements out from the length. Two Vector2 values take 1 + 4 * 2 * 2 = 17 bytes. An
// empty list still writes its type byte, which is how it differs from a corrupt record.
template <class T>
void SetFixed(std::string_view key, const std::vector<T>& values) {
  constexpr int k = Layout<T>::k;
  Bytes bytes(1 + 4 * k * values.size());
  bytes[0] = static_cast<std::uint8_t>(Layout<T>::type);
  std::size_t idx = 1;
  for (const T& v : values) {
    if constexpr (std::is_same_v<T, int>) {
      Put32(bytes, idx, static_cast<std::uint32_t>(v));
      idx += 4;
    } else {
      float c[4] = {};
      Layout<T>::Put(v, c);
      // bit_cast keeps the exact bits of the float, so the value read back is the one written,
      // with no rounding through text. The byte index advances together with the component index.
      for (int i = 0; i < k; ++i, idx += 4) Put32(bytes, idx, std::bit_cast<std::uint32_t>(c[i]));
    }
  }
  SaveBytes(key, bytes);
}

// Gives all elements or none: a record that does not decode, has a wrong length or carries another
// type byte is logged and read as empty. The stored record is left as it is.
template <class T>
std::vector<T> GetFixed(std::string_view key) {
  std::vector<T> out;
  if (!EncryptedPlayerPrefs::HasKey(key)) return out;
  constexpr int k = Layout<T>::k;
  const std::optional<Bytes> decoded = DecodeRecord(key);
  // The empty test must come before the length test, because size() - 1 would wrap round on zero
  // bytes. For Vector3, with 12 bytes an element, 25 bytes pass as two elements and 26 are
  // refused.
  if (!decoded || decoded->empty() || (decoded->size() - 1) % (4 * k) != 0) {
    LogCorrupt("GetArray<T>", key);
    return out;
  }
  const Bytes& bytes = *decoded;
  // Length alone cannot tell the kinds apart: float and int both take 4 bytes an element, and
  // Quaternion and Color both take 16. The type byte settles it.
  if (bytes[0] != static_cast<std::uint8_t>(Layout<T>::type)) {
    LogError("[KORVI::EncryptedPlayerPrefs] GetArray<T>:: " + std::string(key) + " is not a " + Layout<T>::name +
             " array");
    return out;
  }
  // The division is exact after the length test above, so the loop reads up to the last byte and
  // never past it.
  std::size_t n = (bytes.size() - 1) / (4 * k);
  out.reserve(n);
  std::size_t idx = 1;
  for (std::size_t e = 0; e < n; ++e) {
    if constexpr (std::is_same_v<T, int>) {
      out.push_back(static_cast<int>(Get32(bytes, idx)));
      idx += 4;
    } else {
      float c[4] = {};
      for (int i = 0; i < k; ++i, idx += 4) c[i] = std::bit_cast<float>(Get32(bytes, idx));
      out.push_back(Layout<T>::Make(c));
    }
  }
  return out;
}

// Rounds the flags up to whole bytes after a 5-byte head. Ten flags need (10 + 7) / 8 = 2 bytes, 7
// in all, and flag 9 becomes bit 1 of byte 6. The buffer starts zeroed, so only true flags are
// written.
void SetBits(std::string_view key, const std::vector<bool>& values) {
  Bytes bytes((values.size() + 7) / 8 + 5);
  bytes[0] = static_cast<std::uint8_t>(AT::Bool);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i]) bytes[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  // The count has to be stored because the last byte may be padded: two flag bytes alone could
  // mean anything from 9 to 16 flags.
  Put32(bytes, 1, static_cast<std::uint32_t>(values.size()));
  SaveBytes(key, bytes);
}

std::vector<bool> GetBits(std::string_view key) {
  const std::optional<Bytes> decoded = DecodeRecord(key);
  // A failed decode and a record shorter than its 5-byte head are both turned into -1, so they
  // leave by the same path as a negative stored count. Exactly 5 bytes with a count of 0 is a
  // valid empty list.
  const auto count = !decoded || decoded->size() < 5 ? -1 : static_cast<std::int32_t>(Get32(*decoded, 1));
  if (count < 0) {
    LogCorrupt("GetBoolArray", key);
    return {};
  }
  const Bytes& bytes = *decoded;
  // The count field is not trusted beyond the bits the record holds: a writer never stores more
  // flags than bytes, and an edited count must not size the array.
  const std::size_t present = 8 * (bytes.size() - 5);
  std::vector<bool> out;
  out.reserve(present);
  for (std::size_t i = 5; i < bytes.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) out.push_back(((bytes[i] >> bit) & 1) != 0);
  // Drops the padding bits: a 7-byte record unpacks to 16 flags, and a count of 10 keeps the first
  // ten. Because of the min, resize only ever shortens the list.
  out.resize(std::min(static_cast<std::size_t>(count), present));
  return out;
}

// A text item is passed through without a copy: the stage id list alone holds thousands.
template <class T>
decltype(auto) ItemText(const T& v) {
  if constexpr (std::is_same_v<T, DateTime>) {
    return v.ToRoundTrip();
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    return v.ToString();
  } else {
    // Returns a reference to the caller's own item, valid only as long as that item lives. The
    // date and span branches return a new string instead.
    return (v);
  }
}

// The inverse of ItemText, so the two must change together. Parsing a date or span can throw,
// which is why GetTextList calls this inside TryDecode.
template <class T>
T ItemValue(std::string text) {
  if constexpr (std::is_same_v<T, DateTime>) {
    return DateTime::ParseRoundTrip(text);
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    return TimeSpan::Parse(text);
  } else {
    return text;
  }
}

// The first header byte of a text list. GetValueType later uses it to tell the three kinds apart.
template <class T>
AT TextListType() {
  if constexpr (std::is_same_v<T, DateTime>)
    return AT::DateTime;
  else if constexpr (std::is_same_v<T, TimeSpan>)
    return AT::TimeSpan;
  else
    return AT::String;
}

// Used only to name the public reader in the corrupt-record log.
template <class T>
const char* TextListReader() {
  if constexpr (std::is_same_v<T, DateTime>)
    return "GetDateTimeArray";
  else if constexpr (std::is_same_v<T, TimeSpan>)
    return "GetTimeSpanArray";
  else
    return "GetStringArray";
}

// Builds the header and the joined text side by side. The strings "ab" and "cde" give the header
// bytes 3, 2, 3 and the record "AwID|abcde". Items need no escaping, even when they contain a bar,
// because the reader cuts by length.
template <class T>
void SetTextList(std::string_view key, const std::vector<T>& values) {
  Bytes header(values.size() + 1);
  header[0] = static_cast<std::uint8_t>(TextListType<T>());
  std::string joined;
  // Only a capacity guess of 8 bytes an item; longer items make the string grow as usual.
  joined.reserve(values.size() * 8);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // decltype(auto) keeps the reference for strings and holds the new string for dates and spans.
    // A plain auto would copy each string.
    decltype(auto) text = ItemText(values[i]);
    // Lengths are counted in UTF-16 units although the text is joined as UTF-8, so "é" counts as 1
    // while taking two bytes. The reader converts back to UTF-16 before it cuts.
    std::size_t units = Utf16::Length(text);
    // One length byte per item: a longer item would shift every item after it.
    if (units > 255) throw ArgumentOutOfRangeError("value", "an item of a stored text list is longer than 255 units");
    header[i + 1] = static_cast<std::uint8_t>(units);
    joined += text;
  }
  // The only write, made after the loop, so an item that is refused leaves the earlier record
  // untouched.
  EncryptedPlayerPrefs::SetString(key, engine::Base64::Encode(header) + "|" + joined);  // "{0}|{1}"
}

template <class T>
std::vector<T> GetTextList(std::string_view key) {
  std::string text = EncryptedPlayerPrefs::GetString(key, "");
  // Shared exit for all failures: it logs once and yields an empty list. A text that failed its
  // tag reads as "", has no bar and ends up here too.
  auto corrupt = [&] {
    LogCorrupt(TextListReader<T>(), key);
    return std::vector<T>{};
  };
  // The first bar is the separator, since the base64 alphabet has none; later bars belong to the
  // items.
  auto p = text.find('|');
  // Padded base64 takes at least four characters even for a single byte, so a bar at position 3 or
  // earlier cannot follow a whole header.
  if (p == std::string::npos || p <= 3) return corrupt();
  // The whole list or nothing: an item that does not decode makes the record corrupt.
  std::optional<std::vector<T>> out = TryDecode([&] {
    Bytes header = engine::Base64::Decode(std::string_view(text).substr(0, p));
    // Even an empty list has its type byte, so a header of no bytes is malformed. The throw is
    // caught by TryDecode and becomes the corrupt result.
    if (header.empty()) throw Korvi::FormatError();
    std::u16string items = Utf16::FromUtf8(std::string_view(text).substr(p + 1));
    std::vector<T> list;
    std::size_t at = 0;
    for (std::size_t i = 1; i < header.size(); ++i) {
      std::size_t length = header[i];
      // Needed because substr shortens a range that runs past the end: without this test, a
      // truncated record would give a clipped last item instead of counting as corrupt. It also
      // keeps at within the text for the next round.
      if (items.size() < at + length) throw Korvi::FormatError();
      list.push_back(ItemValue<T>(Utf16::ToUtf8(std::u16string_view(items).substr(at, length))));
      at += length;
    }
    return list;
  });
  return out ? std::move(*out) : corrupt();
}

// Dispatch of one element kind to its record form.
template <class T>
void SetRecord(std::string_view key, const std::vector<T>& v) {
  // The element type alone picks the form. GetRecord must make the same choice for each type, or a
  // record would be read in a form it was not written in.
  if constexpr (std::is_same_v<T, bool>)
    SetBits(key, v);
  else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>)
    SetTextList(key, v);
  else
    SetFixed(key, v);
}
template <class T>
std::vector<T> GetRecord(std::string_view key) {
  if constexpr (std::is_same_v<T, bool>)
    return GetBits(key);
  else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>)
    return GetTextList<T>(key);
  else
    return GetFixed<T>(key);
}

// Whether the key exists decides, not whether its record is valid: a corrupt record is read as
// empty, and the default neither replaces it nor is returned. When the key is missing, the default
// is written before it is returned, so the next read finds it.
template <class T>
std::vector<T> GetOrStore(std::string_view key, const std::vector<T>& defaultValue) {
  if (EncryptedPlayerPrefs::HasKey(key)) return GetRecord<T>(key);
  SetRecord(key, defaultValue);
  return defaultValue;
}

// Reads the whole list, appends and writes the whole list back, so each call costs time in
// proportion to the list's length. On a missing key, an empty record is stored first and then the
// one with v. A corrupt record reads as empty, so the new record then holds only v.
template <class T>
std::vector<T> Add(std::string_view key, const T& v, bool unique) {
  std::vector<T> values = GetOrStore<T>(key, {});
  if (unique) {
    // A match returns the list unchanged and skips the write.
    for (const T& existing : values)
      if (ExactlyEqual(existing, v)) return values;
  }
  values.push_back(v);
  SetRecord(key, values);
  return values;
}

}  // namespace

// Defines the three getters and the setter of one element kind. ElementParam differs from T only
// for strings, which arrive as a view and are copied by T(d). A size of zero or less gives an
// empty default, and the filled default is built on each call, even when the key exists.
#define KORVI_PREFS_ARRAY(Name, T, ElementParam)                                                                 \
  std::vector<T> EncryptedPlayerPrefs::Get##Name##Array(std::string_view key) { return GetOrStore<T>(key, {}); } \
  std::vector<T> EncryptedPlayerPrefs::Get##Name##Array(std::string_view key, const std::vector<T>& d) {         \
    return GetOrStore<T>(key, d);                                                                                \
  }                                                                                                              \
  std::vector<T> EncryptedPlayerPrefs::Get##Name##Array(std::string_view key, ElementParam d, int size) {        \
    return GetOrStore<T>(key, std::vector<T>(size > 0 ? static_cast<std::size_t>(size) : 0, T(d)));              \
  }                                                                                                              \
  std::vector<T> EncryptedPlayerPrefs::Set##Name##Array(std::string_view key, const std::vector<T>& v) {         \
    SetRecord(key, v);                                                                                           \
    return v;                                                                                                    \
  }

KORVI_PREFS_ARRAY(Float, float, float)
KORVI_PREFS_ARRAY(Int, int, int)
KORVI_PREFS_ARRAY(Bool, bool, bool)
KORVI_PREFS_ARRAY(String, std::string, std::string_view)
KORVI_PREFS_ARRAY(Vector2, engine::Vector2, engine::Vector2)
KORVI_PREFS_ARRAY(Vector3, engine::Vector3, engine::Vector3)
KORVI_PREFS_ARRAY(Quaternion, engine::Quaternion, engine::Quaternion)
KORVI_PREFS_ARRAY(Color, engine::Color, engine::Color)
KORVI_PREFS_ARRAY(DateTime, DateTime, DateTime)
KORVI_PREFS_ARRAY(TimeSpan, TimeSpan, TimeSpan)
#undef KORVI_PREFS_ARRAY

std::vector<float> EncryptedPlayerPrefs::AddFloatArray(std::string_view key, float v, bool unique) {
  return Add(key, v, unique);
}
std::vector<int> EncryptedPlayerPrefs::AddIntArray(std::string_view key, int v, bool unique) {
  return Add(key, v, unique);
}
// Flags have no unique option, as such a list could never hold more than two entries.
std::vector<bool> EncryptedPlayerPrefs::AddBoolArray(std::string_view key, bool v) { return Add(key, v, false); }
std::vector<std::string> EncryptedPlayerPrefs::AddStringArray(std::string_view key, std::string_view v, bool unique) {
  // The copy makes Add deduce std::string as its element type; a view would select a kind that has
  // no record form.
  return Add(key, std::string(v), unique);
}
std::vector<engine::Vector2> EncryptedPlayerPrefs::AddVector2Array(std::string_view key, engine::Vector2 v,
                                                                   bool unique) {
  return Add(key, v, unique);
}
std::vector<engine::Vector3> EncryptedPlayerPrefs::AddVector3Array(std::string_view key, engine::Vector3 v,
                                                                   bool unique) {
  return Add(key, v, unique);
}
std::vector<engine::Quaternion> EncryptedPlayerPrefs::AddQuaternionArray(std::string_view key, engine::Quaternion v,
                                                                         bool unique) {
  return Add(key, v, unique);
}
std::vector<engine::Color> EncryptedPlayerPrefs::AddColorArray(std::string_view key, engine::Color v, bool unique) {
  return Add(key, v, unique);
}
std::vector<DateTime> EncryptedPlayerPrefs::AddDateTimeArray(std::string_view key, DateTime v, bool unique) {
  return Add(key, v, unique);
}
std::vector<TimeSpan> EncryptedPlayerPrefs::AddTimeSpanArray(std::string_view key, TimeSpan v, bool unique) {
  return Add(key, v, unique);
}

namespace {
// A single vector, quaternion or colour is stored as a float array of its k components, under the
// type byte of Float and not its own. A Vector3 takes 1 + 12 = 13 bytes. GetVector3Array therefore
// refuses such a key, while GetFloatArray can read it.
template <class T>
T GetScalar(std::string_view key, const T& defaultValue) {
  if (!EncryptedPlayerPrefs::HasKey(key)) {
    float c[4] = {};
    Layout<T>::Put(defaultValue, c);
    SetFixed<float>(key, std::vector<float>(c, c + Layout<T>::k));
    return defaultValue;
  }
  std::vector<float> values = GetFixed<float>(key);
  // Covers both a corrupt record, which GetFixed has logged and returned empty, and a valid one
  // with too few components: reading a Color from a stored Vector3 finds 3 floats where 4 are
  // needed. Extra components are ignored.
  if (values.size() < static_cast<std::size_t>(Layout<T>::k)) return defaultValue;
  return Layout<T>::Make(values.data());
}
template <class T>
T SetScalar(std::string_view key, const T& value) {
  float c[4] = {};
  Layout<T>::Put(value, c);
  // The array c always has four slots, so the range stops at k to keep the unused zeros out of the
  // record.
  SetFixed<float>(key, std::vector<float>(c, c + Layout<T>::k));
  return value;
}

// Turns a failed parse into the default plus a log entry. The stored text is not replaced, so the
// error returns on each read until a setter writes the key.
template <class T>
T ScalarOr(const char* reader, std::string_view key, const T& defaultValue, const std::optional<T>& read) {
  if (read) return *read;
  LogCorrupt(reader, key);
  return defaultValue;
}
}  // namespace

engine::Vector2 EncryptedPlayerPrefs::GetVector2(std::string_view key, engine::Vector2 d) { return GetScalar(key, d); }
engine::Vector2 EncryptedPlayerPrefs::SetVector2(std::string_view key, engine::Vector2 v) { return SetScalar(key, v); }
engine::Vector3 EncryptedPlayerPrefs::GetVector3(std::string_view key, engine::Vector3 d) { return GetScalar(key, d); }
engine::Vector3 EncryptedPlayerPrefs::SetVector3(std::string_view key, engine::Vector3 v) { return SetScalar(key, v); }
engine::Quaternion EncryptedPlayerPrefs::GetQuaternion(std::string_view key, engine::Quaternion d) {
  return GetScalar(key, d);
}
engine::Quaternion EncryptedPlayerPrefs::SetQuaternion(std::string_view key, engine::Quaternion v) {
  return SetScalar(key, v);
}
engine::Color EncryptedPlayerPrefs::GetColor(std::string_view key, engine::Color d) { return GetScalar(key, d); }
engine::Color EncryptedPlayerPrefs::SetColor(std::string_view key, engine::Color v) { return SetScalar(key, v); }

// A missing key goes through the setter, which stores the default and returns it. A text that
// fails its tag reads as "" and gives the default without the error logged here, which is kept for
// texts that pass the tag but do not parse.
DateTime EncryptedPlayerPrefs::GetDateTime(std::string_view key, DateTime d) {
  if (!HasKey(key)) return SetDateTime(key, d);
  std::string text = GetString(key, "");
  if (text.empty()) return d;
  return ScalarOr("GetDateTime", key, d, TryDecode([&] { return DateTime::ParseRoundTrip(text); }));
}
// A single date is stored as its bare round-trip text, with no type byte, base64 or bar, so
// GetDateTimeArray cannot read it. The text must stay in the form that ParseRoundTrip accepts.
DateTime EncryptedPlayerPrefs::SetDateTime(std::string_view key, DateTime v) {
  SetString(key, v.ToRoundTrip());
  return v;
}
TimeSpan EncryptedPlayerPrefs::GetTimeSpan(std::string_view key, TimeSpan d) {
  if (!HasKey(key)) return SetTimeSpan(key, d);
  std::string text = GetString(key, "");
  if (text.empty()) return d;
  return ScalarOr("GetTimeSpan", key, d, TryDecode([&] { return TimeSpan::Parse(text); }));
}
// Stored as bare text like a single date, and read back with TimeSpan::Parse.
TimeSpan EncryptedPlayerPrefs::SetTimeSpan(std::string_view key, TimeSpan v) {
  SetString(key, v.ToString());
  return v;
}

// Works from the tag first and the content second. The type word is part of the tag, so a text
// such as "1" is recognised as float or int by which tag matches, not by how it looks. Flags are
// tagged as ints and report Int; a single vector, quaternion or colour reports FloatArray, the
// form it is stored in.
EncryptedPlayerPrefs::ValueType EncryptedPlayerPrefs::GetValueType(std::string_view key, std::string_view value) {
  if (!CheckTagExists(key)) return ValueType::Unknown;
  if (CheckEncryption(key, "float", value)) return ValueType::Float;
  if (CheckEncryption(key, "int", value)) return ValueType::Int;
  auto bar = value.find('|');
  // Only the part before the bar of a text list is base64. Byte records have no bar and are
  // decoded whole.
  std::string_view head = (bar != std::string_view::npos && bar != 0) ? value.substr(0, bar) : value;
  try {
    Bytes bytes = engine::Base64::Decode(head);
    // 9 is the last ArrayType value, and this bound keeps the index inside the table. A new kind
    // needs a higher bound and a new table entry.
    if (!bytes.empty() && bytes[0] <= 9) {
      // Indexed by the stored type byte, so the entries must stay in ArrayType order, which is not
      // the numbering of ValueType: byte 7 (Color) gives ColorArray, whose value is 18.
      static constexpr ValueType kArrays[] = {
          ValueType::FloatArray,    ValueType::IntArray,     ValueType::BoolArray,       ValueType::StringArray,
          ValueType::Vector2Array,  ValueType::Vector3Array, ValueType::QuaternionArray, ValueType::ColorArray,
          ValueType::DateTimeArray, ValueType::TimeSpanArray};
      return kArrays[bytes[0]];
    }
  } catch (const std::invalid_argument&) {
    // Not a record: go on with the plain kinds.
  }
  // Has to come after the record test: arrays and lists are saved through SetString and carry the
  // "string" tag too, so testing it earlier would report all of them as String.
  if (CheckEncryption(key, "string", value)) return ValueType::String;
  return ValueType::Unknown;
}

}  // namespace Korvi
