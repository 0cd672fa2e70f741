/*
 * Keeps each preference as two host entries: the value as it is, and an MD5 tag over key, type
 * word, secret and value text. Setters write the value and then its tag; getters recompute the tag
 * and return the caller's default when it does not match. Reading a key that lacks either entry
 * stores the default, so a getter can change the store. All tags depend on the secret from
 * PrivateKey, which includes the unique identifier, so entries moved to a place with another
 * identifier fail the check.
 */
#include "framework/storage/EncryptedPlayerPrefs.h"

#include "foundation/text/NumberFormatter.h"
#include "framework/device/EngineUtil.h"
#include "framework/device/FrameworkSecrets.h"
#include "framework/storage/ConvertUtil.h"
#include "framework/storage/PrefsHost.h"

namespace Korvi {
namespace {

// The type words are part of the tagged text; changing one makes every stored entry of that type
// fail its check.
constexpr std::string_view kString = "string";
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";

// The name of the host entry that holds the tag, built from the key, an underscore and the suffix.
std::string TagKey(std::string_view key) {
  return std::string(key) + "_" + EncryptedPlayerPrefs::ENC_KEY_SUFFIX;  // "{0}_{1}"
}

}  // namespace

const std::string& EncryptedPlayerPrefs::PrivateKey() {
  // Built once per run; a later change of "_K7_" is seen only by the next run.
  static const std::string secret = FrameworkSecrets::Get().prefsTagSecret + EngineUtil::GetUniqueIdentifier();
  return secret;
}

std::string EncryptedPlayerPrefs::Tag(std::string_view key, std::string_view type, std::string_view value) {
  std::string text;
  const std::string& secret = PrivateKey();
  // An int 5 under "coins" is tagged over "coins_int_", the secret and "_5". With the type word
  // inside, a value written as an int does not pass as a float. The 3 counts the underscores.
  text.reserve(key.size() + type.size() + secret.size() + value.size() + 3);
  // "{0}_{1}_{2}_{3}" of key, type word, secret and value text.
  text.append(key).append("_").append(type).append("_").append(secret).append("_").append(value);
  return ConvertUtil::MD5Sum(text);
}

// Invariant whatever the player's locale: the tag of an entry written under
// one locale must still match when the game next starts under another.
std::string EncryptedPlayerPrefs::IntText(int value) {
  return NumberFormatter::Format(value, "", Culture::Invariant());
}

// Writing and checking both go through this text, so a float matches when it formats the same
// after being read back.
std::string EncryptedPlayerPrefs::FloatText(float value) {
  return NumberFormatter::Format(value, "", Culture::Invariant());
}

// A value without its tag counts as absent, and the getters then replace it with the default.
bool EncryptedPlayerPrefs::HasKey(std::string_view key) {
  PrivateKey();
  return PrefsHost::HasKey(key) && PrefsHost::HasKey(TagKey(key));
}

void EncryptedPlayerPrefs::DeleteKey(std::string_view key) {
  PrivateKey();
  PrefsHost::DeleteKey(key);
  PrefsHost::DeleteKey(TagKey(key));
}

void EncryptedPlayerPrefs::DeleteAll() {
  PrivateKey();
  // The identifier is saved across the wipe. The secret stays cached for this run, so entries
  // written afterwards are tagged with the old identifier, and the next run must find the same one
  // to match them.
  const bool hadId = PrefsHost::HasKey(EngineUtil::kUniqueIdKey);
  const std::string id = PrefsHost::GetString(EngineUtil::kUniqueIdKey);
  PrefsHost::DeleteAll();
  if (hadId) PrefsHost::SetString(EngineUtil::kUniqueIdKey, id);
}

std::string EncryptedPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  if (!HasKey(key)) return SetString(key, defaultValue);
  std::string value = PrefsHost::GetString(key);
  // On a mismatch the default is returned but the stored pair is left as it was.
  return CheckEncryption(key, kString, value) ? value : std::string(defaultValue);
}

std::string EncryptedPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  PrefsHost::SetString(key, value);
  SaveEncryption(key, kString, value);
  return std::string(value);
}

void EncryptedPlayerPrefs::SetStringLater(std::string_view key, std::function<std::string()> value) {
  // Both host names are announced because SetString writes both entries. The key is copied since
  // the view may not live until the write, and value() is called only when the write runs.
  PrefsHost::WriteLater({std::string(key), TagKey(key)},
                        [key = std::string(key), value = std::move(value)] { SetString(key, value()); });
}

int EncryptedPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  if (!HasKey(key)) return SetInt(key, defaultValue);
  int value = PrefsHost::GetInt(key);
  return CheckEncryption(key, kInt, IntText(value)) ? value : defaultValue;
}

int EncryptedPlayerPrefs::SetInt(std::string_view key, int value) {
  PrefsHost::SetInt(key, value);
  SaveEncryption(key, kInt, IntText(value));
  return value;
}

float EncryptedPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  if (!HasKey(key)) return SetFloat(key, defaultValue);
  float value = PrefsHost::GetFloat(key);
  return CheckEncryption(key, kFloat, FloatText(value)) ? value : defaultValue;
}

float EncryptedPlayerPrefs::SetFloat(std::string_view key, float value) {
  PrefsHost::SetFloat(key, value);
  SaveEncryption(key, kFloat, FloatText(value));
  return value;
}

bool EncryptedPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
  if (!HasKey(key)) return SetBool(key, defaultValue);
  // Booleans are stored as ints 0 and 1 under the int type word. A failed check returns the
  // default through the same comparison, and any stored number other than 1 reads as false.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool EncryptedPlayerPrefs::SetBool(std::string_view key, bool value) {
  SetInt(key, value ? 1 : 0);
  return value;
}

// Needs the exact type word and text form the setter used. A missing tag is a failure, not a pass.
bool EncryptedPlayerPrefs::CheckEncryption(std::string_view key, std::string_view type, std::string_view value) {
  const std::string tagKey = TagKey(key);
  if (!PrefsHost::HasKey(tagKey)) return false;
  return PrefsHost::GetString(tagKey) == Tag(key, type, value);
}

void EncryptedPlayerPrefs::SaveEncryption(std::string_view key, std::string_view type, std::string_view value) {
  PrefsHost::SetString(TagKey(key), Tag(key, type, value));
}

// Looks at the tag alone, so it can be true where HasKey is false because the value entry is gone.
bool EncryptedPlayerPrefs::CheckTagExists(std::string_view key) {
  PrivateKey();
  return PrefsHost::HasKey(TagKey(key));
}

bool EncryptedPlayerPrefs::IsEncryptedKey(std::string_view hostKey) { return hostKey.ends_with(ENC_KEY_SUFFIX); }

// Cuts the host key at the first place the split text occurs; a key without it comes back
// unchanged.
std::string EncryptedPlayerPrefs::DecryptKey(std::string_view hostKey) {
  auto at = hostKey.find(ENC_KEY_SUFFIX_SPLIT);
  return std::string(at == std::string_view::npos ? hostKey : hostKey.substr(0, at));
}

}  // namespace Korvi
