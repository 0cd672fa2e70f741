#pragma once
// The bridge between the masked value holders and the preference store:
// a holder with a key mirrors its value plain (Normal) or enciphered under
// the framework key and the fixed IV (Encrypt), and starts from it.

#include <string>
#include <string_view>

#include "foundation/runtime/BigInteger.h"

namespace Korvi {

class SafeData {
 public:
  enum class SyncMode { None = 0, Normal = 1, Encrypt = 2 };

  /// None: `value`. Normal: the stored value (a missing key stores `value`).
  /// Encrypt: the deciphered stored text parsed, or `value` when nothing is
  /// stored or it does not decipher. A text that deciphers but does not parse
  /// raises the parse error.
  static int Get(std::string_view key, int value, SyncMode mode);
  static bool Get(std::string_view key, bool value, SyncMode mode);
  static float Get(std::string_view key, float value, SyncMode mode);
  static double Get(std::string_view key, double value, SyncMode mode);
  static std::string Get(std::string_view key, std::string_view value, SyncMode mode);
  static BigInteger Get(std::string_view key, const BigInteger& value, SyncMode mode);

  /// Encrypt stores the empty text when enciphering fails.
  static void Set(std::string_view key, int value, SyncMode mode);
  static void Set(std::string_view key, bool value, SyncMode mode);
  static void Set(std::string_view key, float value, SyncMode mode);
  static void Set(std::string_view key, double value, SyncMode mode);
  static void Set(std::string_view key, std::string_view value, SyncMode mode);
  static void Set(std::string_view key, const BigInteger& value, SyncMode mode);

  /// The "0.000" text of a 64-bit float in the current culture.
  static std::string DoubleText(double value);
};

}  // namespace Korvi
