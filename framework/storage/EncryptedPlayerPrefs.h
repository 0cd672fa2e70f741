#pragma once
// The tamper-tagged preference store: a static facade over the engine's
// preference store (the host). Every value sits plain under its key K, and an
// integrity tag under K + "_dbl_k7": the lower-case MD5 of
//   K + "_" + type word + "_" + secret + "_" + value text
// with the type words "string", "int" (ints and flags) and "float". The
// secret is a built-in constant (a setting) followed by the install id; it is
// built on the first call of a run and never logged. A value whose tag does
// not match reads as the caller's default; the tag detects changes, it does
// not hide values.
//
// Reads of a missing key store the default (value and tag) and return it.
// Setters write through to the host at once, except SetStringLater; the host
// persists its entries.
//
// The compound records (arrays, lists, vectors, colours, dates, time spans)
// are one base64 text each, stored with SetString:
//   fixed-width: type byte, then each component as 4 bytes little-endian;
//   flags:       type byte 2, count as 4 bytes little-endian, bits from byte 5, LSB first;
//   text lists:  base64(type byte + one length byte per item, in UTF-16 units) "|" items joined.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/time/DateTime.h"
#include "platform/engine/Math.h"

namespace Korvi {

class EncryptedPlayerPrefs {
 public:
  static constexpr const char* ENC_KEY_SUFFIX = "dbl_k7";
  static constexpr const char* ENC_KEY_SUFFIX_SPLIT = "_dbl_k7";
  static constexpr const char* ENC_KEY_FORMAT = "{0}_{1}";
  static constexpr const char* ENC_DATA_FORMAT = "{0}_{1}_{2}_{3}";

  enum class ArrayType : std::uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
    DateTime = 8,
    TimeSpan = 9,
  };

  enum class ValueType {
    Unknown = 0,
    Float = 1,
    Int = 2,
    Bool = 3,
    String = 4,
    FloatArray = 5,
    IntArray = 6,
    BoolArray = 7,
    StringArray = 8,
    Vector2 = 9,
    Vector3 = 10,
    Quaternion = 11,
    Color = 12,
    DateTime = 13,
    TimeSpan = 14,
    Vector2Array = 15,
    Vector3Array = 16,
    QuaternionArray = 17,
    ColorArray = 18,
    DateTimeArray = 19,
    TimeSpanArray = 20,
  };

  // ---- scalars ----
  /// True when both the value entry and the tag entry exist.
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  /// Empties the host store, plain entries included, except the install id "_K7_".
  static void DeleteAll();

  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static std::string SetString(std::string_view key, std::string_view value);
  /// SetString(key, value()) as a deferred write of the host (PrefsHost::WriteLater): made
  /// before the host saves or the key or its tag is next touched, so that a long text that
  /// changes many times a frame is built and tagged once a save rather than once a change.
  static void SetStringLater(std::string_view key, std::function<std::string()> value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static int SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static float SetFloat(std::string_view key, float value);
  /// True only for a verified stored 1.
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static bool SetBool(std::string_view key, bool value);

  static bool CheckEncryption(std::string_view key, std::string_view type, std::string_view value);
  static void SaveEncryption(std::string_view key, std::string_view type, std::string_view value);
  static bool IsEncryptedKey(std::string_view hostKey);
  static std::string DecryptKey(std::string_view hostKey);

  /// The value texts the tags cover (current culture, as the tags were always computed).
  static std::string IntText(int value);
  static std::string FloatText(float value);

  // ---- compound records ----
  // GetXArray(key) stores and returns an empty array when the key is missing;
  // GetXArray(key, default) stores the default; GetXArray(key, element, size)
  // stores `size` copies. A record that fails its tag or its layout (a text
  // that is not base64, a negative flag count, an item that does not parse)
  // logs the corrupt-record error and reads as empty; none of them throws. A
  // flag record gives at most the flags its bytes hold, whatever its count
  // field says. Lists are the same functions.
  static std::vector<float> GetFloatArray(std::string_view key);
  static std::vector<float> GetFloatArray(std::string_view key, const std::vector<float>& defaultValue);
  static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int size);
  static std::vector<float> SetFloatArray(std::string_view key, const std::vector<float>& value);
  static std::vector<float> AddFloatArray(std::string_view key, float v, bool unique);

  static std::vector<int> GetIntArray(std::string_view key);
  static std::vector<int> GetIntArray(std::string_view key, const std::vector<int>& defaultValue);
  static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int size);
  static std::vector<int> SetIntArray(std::string_view key, const std::vector<int>& value);
  static std::vector<int> AddIntArray(std::string_view key, int v, bool unique);

  static std::vector<bool> GetBoolArray(std::string_view key);
  static std::vector<bool> GetBoolArray(std::string_view key, const std::vector<bool>& defaultValue);
  static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int size);
  static std::vector<bool> SetBoolArray(std::string_view key, const std::vector<bool>& value);
  static std::vector<bool> AddBoolArray(std::string_view key, bool v);

  /// Items longer than 255 UTF-16 units cannot be described by the record's
  /// length byte: SetStringArray refuses them (ArgumentOutOfRangeError) and writes nothing.
  static std::vector<std::string> GetStringArray(std::string_view key);
  static std::vector<std::string> GetStringArray(std::string_view key, const std::vector<std::string>& defaultValue);
  static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue, int size);
  static std::vector<std::string> SetStringArray(std::string_view key, const std::vector<std::string>& value);
  static std::vector<std::string> AddStringArray(std::string_view key, std::string_view v, bool unique);

  static std::vector<engine::Vector2> GetVector2Array(std::string_view key);
  static std::vector<engine::Vector2> GetVector2Array(std::string_view key, const std::vector<engine::Vector2>& d);
  static std::vector<engine::Vector2> GetVector2Array(std::string_view key, engine::Vector2 d, int size);
  static std::vector<engine::Vector2> SetVector2Array(std::string_view key, const std::vector<engine::Vector2>& v);
  static std::vector<engine::Vector2> AddVector2Array(std::string_view key, engine::Vector2 v, bool unique);

  static std::vector<engine::Vector3> GetVector3Array(std::string_view key);
  static std::vector<engine::Vector3> GetVector3Array(std::string_view key, const std::vector<engine::Vector3>& d);
  static std::vector<engine::Vector3> GetVector3Array(std::string_view key, engine::Vector3 d, int size);
  static std::vector<engine::Vector3> SetVector3Array(std::string_view key, const std::vector<engine::Vector3>& v);
  static std::vector<engine::Vector3> AddVector3Array(std::string_view key, engine::Vector3 v, bool unique);

  static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key);
  static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key,
                                                            const std::vector<engine::Quaternion>& d);
  static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key, engine::Quaternion d, int size);
  static std::vector<engine::Quaternion> SetQuaternionArray(std::string_view key,
                                                            const std::vector<engine::Quaternion>& v);
  static std::vector<engine::Quaternion> AddQuaternionArray(std::string_view key, engine::Quaternion v, bool unique);

  static std::vector<engine::Color> GetColorArray(std::string_view key);
  static std::vector<engine::Color> GetColorArray(std::string_view key, const std::vector<engine::Color>& d);
  static std::vector<engine::Color> GetColorArray(std::string_view key, engine::Color d, int size);
  static std::vector<engine::Color> SetColorArray(std::string_view key, const std::vector<engine::Color>& v);
  static std::vector<engine::Color> AddColorArray(std::string_view key, engine::Color v, bool unique);

  static std::vector<DateTime> GetDateTimeArray(std::string_view key);
  static std::vector<DateTime> GetDateTimeArray(std::string_view key, const std::vector<DateTime>& d);
  static std::vector<DateTime> GetDateTimeArray(std::string_view key, DateTime d, int size);
  static std::vector<DateTime> SetDateTimeArray(std::string_view key, const std::vector<DateTime>& v);
  static std::vector<DateTime> AddDateTimeArray(std::string_view key, DateTime v, bool unique);

  static std::vector<TimeSpan> GetTimeSpanArray(std::string_view key);
  static std::vector<TimeSpan> GetTimeSpanArray(std::string_view key, const std::vector<TimeSpan>& d);
  static std::vector<TimeSpan> GetTimeSpanArray(std::string_view key, TimeSpan d, int size);
  static std::vector<TimeSpan> SetTimeSpanArray(std::string_view key, const std::vector<TimeSpan>& v);
  static std::vector<TimeSpan> AddTimeSpanArray(std::string_view key, TimeSpan v, bool unique);

  // Lists: the same records under the names the callers use.
  static std::vector<int> GetIntList(std::string_view key) { return GetIntArray(key); }
  static std::vector<int> GetIntList(std::string_view key, const std::vector<int>& d) { return GetIntArray(key, d); }
  static std::vector<int> GetIntList(std::string_view key, int d, int size) { return GetIntArray(key, d, size); }
  static std::vector<int> SetIntList(std::string_view key, const std::vector<int>& v) { return SetIntArray(key, v); }
  static std::vector<int> AddIntList(std::string_view key, int v, bool unique) { return AddIntArray(key, v, unique); }
  static std::vector<float> GetFloatList(std::string_view key) { return GetFloatArray(key); }
  static std::vector<float> GetFloatList(std::string_view key, const std::vector<float>& d) {
    return GetFloatArray(key, d);
  }
  static std::vector<float> GetFloatList(std::string_view key, float d, int size) {
    return GetFloatArray(key, d, size);
  }
  static std::vector<float> SetFloatList(std::string_view key, const std::vector<float>& v) {
    return SetFloatArray(key, v);
  }
  static std::vector<float> AddFloatList(std::string_view key, float v, bool unique) {
    return AddFloatArray(key, v, unique);
  }
  static std::vector<bool> GetBoolList(std::string_view key) { return GetBoolArray(key); }
  static std::vector<bool> GetBoolList(std::string_view key, const std::vector<bool>& d) {
    return GetBoolArray(key, d);
  }
  static std::vector<bool> GetBoolList(std::string_view key, bool d, int size) { return GetBoolArray(key, d, size); }
  static std::vector<bool> SetBoolList(std::string_view key, const std::vector<bool>& v) {
    return SetBoolArray(key, v);
  }
  static std::vector<bool> AddBoolList(std::string_view key, bool v) { return AddBoolArray(key, v); }
  static std::vector<std::string> GetStringList(std::string_view key) { return GetStringArray(key); }
  static std::vector<std::string> GetStringList(std::string_view key, const std::vector<std::string>& d) {
    return GetStringArray(key, d);
  }
  static std::vector<std::string> GetStringList(std::string_view key, std::string_view d, int size) {
    return GetStringArray(key, d, size);
  }
  static std::vector<std::string> SetStringList(std::string_view key, const std::vector<std::string>& v) {
    return SetStringArray(key, v);
  }
  static std::vector<std::string> AddStringList(std::string_view key, std::string_view v, bool unique) {
    return AddStringArray(key, v, unique);
  }

  // Scalar compounds: a missing key stores and returns the default; a record
  // that is empty or too short reads as the default, and so does one that
  // does not decode (a date that is not a date), with the corrupt-record error.
  static engine::Vector2 GetVector2(std::string_view key, engine::Vector2 defaultValue = {0, 0});
  static engine::Vector2 SetVector2(std::string_view key, engine::Vector2 value);
  static engine::Vector3 GetVector3(std::string_view key, engine::Vector3 defaultValue = {0, 0, 0});
  static engine::Vector3 SetVector3(std::string_view key, engine::Vector3 value);
  static engine::Quaternion GetQuaternion(std::string_view key, engine::Quaternion defaultValue = {0, 0, 0, 1});
  static engine::Quaternion SetQuaternion(std::string_view key, engine::Quaternion value);
  static engine::Color GetColor(std::string_view key, engine::Color defaultValue = {0, 0, 0, 0});
  static engine::Color SetColor(std::string_view key, engine::Color value);
  static DateTime GetDateTime(std::string_view key, DateTime defaultValue = DateTime());
  static DateTime SetDateTime(std::string_view key, DateTime value);
  static TimeSpan GetTimeSpan(std::string_view key, TimeSpan defaultValue = TimeSpan());
  static TimeSpan SetTimeSpan(std::string_view key, TimeSpan value);

  /// What kind of record `value` (the stored text of `key`) holds.
  static ValueType GetValueType(std::string_view key, std::string_view value);

 private:
  static bool CheckTagExists(std::string_view key);
  static const std::string& PrivateKey();
  static std::string Tag(std::string_view key, std::string_view type, std::string_view value);
};

}  // namespace Korvi
