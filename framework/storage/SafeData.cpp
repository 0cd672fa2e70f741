/*
 * Routes a value to or from the preference store according to its SyncMode. None never touches the
 * store, Normal uses the typed or text entries of EncryptedPlayerPrefs, and Encrypt turns the
 * value into text that passes through StoreEnciphered and ReadEnciphered. A key must be read in
 * the mode it was written in, because nothing stored here records which form was used.
 */
#include "framework/storage/SafeData.h"

#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"
#include "framework/storage/ConvertUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"

namespace Korvi {
namespace {

using Mode = SafeData::SyncMode;
using Prefs = EncryptedPlayerPrefs;

// Empty text skips enciphering and is stored as it is, and a failure to encipher also ends as
// empty text, replacing what the key held. ReadEnciphered takes that as nothing stored, so after
// saving "" a read with the default "abc" gives "abc".
void StoreEnciphered(std::string_view key, const std::string& text) {
  std::string stored;
  if (!text.empty()) {
    try {
      stored = ConvertUtil::EncryptData(text, ConvertUtil::KORVI_AES_IV(), false);
    } catch (const std::exception&) {
      stored.clear();
    }
  }
  Prefs::SetString(key, stored);
}

// The deciphered stored text, or `fallback` when nothing usable is stored.
std::string ReadEnciphered(std::string_view key, std::string fallback) {
  std::string stored = Prefs::GetString(key, "");
  if (stored.empty()) return fallback;
  // Text that does not decipher, for example a plain value left by Normal mode, ends in the
  // caller's default instead of an exception.
  try {
    return ConvertUtil::DecryptData(stored, ConvertUtil::KORVI_AES_IV(), false);
  } catch (const std::exception&) {
    return fallback;
  }
}

std::string BigText(const BigInteger& v) { return BigIntegerToString(v); }

}  // namespace

// Stored texts are invariant, whatever the locale they were written under.
std::string SafeData::DoubleText(double value) { return NumberFormatter::Format(value, "0.000", Culture::Invariant()); }

// In Encrypt mode the default travels as text through the same parser as a stored value: with
// nothing stored, 7 becomes "7" and is parsed back to 7.
int SafeData::Get(std::string_view key, int value, SyncMode mode) {
  switch (mode) {
    case Mode::None:
      return value;
    case Mode::Normal:
      return Prefs::GetInt(key, value);
    case Mode::Encrypt:
      return NumberParser::ParseInteger<int>(ReadEnciphered(key, Prefs::IntText(value)), Culture::Invariant());
  }
  // Reached just for a mode value outside the three enumerators, which then behaves like None.
  return value;
}

bool SafeData::Get(std::string_view key, bool value, SyncMode mode) {
  switch (mode) {
    case Mode::None:
      return value;
    case Mode::Normal:
      return Prefs::GetBool(key, value);
    case Mode::Encrypt:
      // Exactly 1 means true; other integers, such as 0 or 2, read as false.
      return NumberParser::ParseInteger<int>(ReadEnciphered(key, value ? "1" : "0"), Culture::Invariant()) == 1;
  }
  return value;
}

float SafeData::Get(std::string_view key, float value, SyncMode mode) {
  switch (mode) {
    case Mode::None:
      return value;
    case Mode::Normal:
      return Prefs::GetFloat(key, value);
    case Mode::Encrypt:
      return NumberParser::ParseFloat(ReadEnciphered(key, Prefs::FloatText(value)), Culture::Invariant());
  }
  return value;
}

// Doubles go through three-decimal text in both stored modes, the default included: with a missing
// key, 1.23456 comes back as 1.235, while None returns it unchanged.
double SafeData::Get(std::string_view key, double value, SyncMode mode) {
  switch (mode) {
    case Mode::None:
      return value;
    case Mode::Normal:
      return NumberParser::ParseDouble(Prefs::GetString(key, DoubleText(value)), Culture::Invariant());
    case Mode::Encrypt:
      return NumberParser::ParseDouble(ReadEnciphered(key, DoubleText(value)), Culture::Invariant());
  }
  return value;
}

std::string SafeData::Get(std::string_view key, std::string_view value, SyncMode mode) {
  switch (mode) {
    case Mode::None:
      return std::string(value);
    case Mode::Normal:
      return Prefs::GetString(key, value);
    case Mode::Encrypt:
      return ReadEnciphered(key, std::string(value));
  }
  return std::string(value);
}

// Carried as text in both stored modes, so the value is not limited to the width of an int.
BigInteger SafeData::Get(std::string_view key, const BigInteger& value, SyncMode mode) {
  switch (mode) {
    case Mode::None:
      return value;
    case Mode::Normal:
      return BigIntegerParse(Prefs::GetString(key, BigText(value)));
    case Mode::Encrypt:
      return BigIntegerParse(ReadEnciphered(key, BigText(value)));
  }
  return value;
}

// None matches neither test and writes nothing; the other overloads follow the same pattern.
void SafeData::Set(std::string_view key, int value, SyncMode mode) {
  if (mode == Mode::Normal) Prefs::SetInt(key, value);
  if (mode == Mode::Encrypt) StoreEnciphered(key, Prefs::IntText(value));
}

void SafeData::Set(std::string_view key, bool value, SyncMode mode) {
  if (mode == Mode::Normal) Prefs::SetBool(key, value);
  if (mode == Mode::Encrypt) StoreEnciphered(key, value ? "1" : "0");
}

void SafeData::Set(std::string_view key, float value, SyncMode mode) {
  if (mode == Mode::Normal) Prefs::SetFloat(key, value);
  if (mode == Mode::Encrypt) StoreEnciphered(key, Prefs::FloatText(value));
}

void SafeData::Set(std::string_view key, double value, SyncMode mode) {
  if (mode == Mode::Normal) Prefs::SetString(key, DoubleText(value));
  if (mode == Mode::Encrypt) StoreEnciphered(key, DoubleText(value));
}

void SafeData::Set(std::string_view key, std::string_view value, SyncMode mode) {
  if (mode == Mode::Normal) Prefs::SetString(key, value);
  if (mode == Mode::Encrypt) StoreEnciphered(key, std::string(value));
}

void SafeData::Set(std::string_view key, const BigInteger& value, SyncMode mode) {
  if (mode == Mode::Normal) Prefs::SetString(key, BigText(value));
  if (mode == Mode::Encrypt) StoreEnciphered(key, BigText(value));
}

}  // namespace Korvi
