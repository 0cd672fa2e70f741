/*
 * Forwards preference calls to engine::PlayerPrefs, copying string_view keys and texts into owned
 * strings on the way. Typed reads pass a fixed zero or empty default, so a caller needs HasKey to
 * tell a missing key from a stored 0.
 */
#include "framework/storage/PrefsHost.h"

#include <utility>

#include "platform/engine/PlayerPrefs.h"

namespace Korvi {

bool PrefsHost::HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(std::string(key)); }
int PrefsHost::GetInt(std::string_view key) { return engine::PlayerPrefs::GetInt(std::string(key), 0); }
void PrefsHost::SetInt(std::string_view key, int value) { engine::PlayerPrefs::SetInt(std::string(key), value); }
float PrefsHost::GetFloat(std::string_view key) { return engine::PlayerPrefs::GetFloat(std::string(key), 0.0f); }
void PrefsHost::SetFloat(std::string_view key, float value) { engine::PlayerPrefs::SetFloat(std::string(key), value); }
std::string PrefsHost::GetString(std::string_view key) { return engine::PlayerPrefs::GetString(std::string(key), ""); }
void PrefsHost::SetString(std::string_view key, std::string_view value) {
  engine::PlayerPrefs::SetString(std::string(key), std::string(value));
}
void PrefsHost::DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(std::string(key)); }
void PrefsHost::DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
// The closure is moved on and runs later, possibly not before WriteDeferred or the host's save, so
// whatever it captures must still be valid then.
void PrefsHost::WriteLater(std::vector<std::string> keys, std::function<void()> write) {
  engine::PlayerPrefs::WriteLater(std::move(keys), std::move(write));
}
void PrefsHost::WriteDeferred() { engine::PlayerPrefs::WriteDeferred(); }

}  // namespace Korvi
