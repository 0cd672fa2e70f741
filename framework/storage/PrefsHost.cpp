#include "framework/storage/PrefsHost.h"

#if __has_include("platform/engine/PlayerPrefs.h")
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

}  // namespace Korvi

#else
// Until the engine's persistent host is built in, entries live in memory for the run.
#include <map>
#include <variant>

namespace Korvi {
namespace {
using Entry = std::variant<int, float, std::string>;
std::map<std::string, Entry, std::less<> >& Store() {
  static std::map<std::string, Entry, std::less<> > store;
  return store;
}
template <class T>
T Read(std::string_view key) {
  auto it = Store().find(key);
  if (it == Store().end()) return T{};
  auto* v = std::get_if<T>(&it->second);
  return v ? *v : T{};
}
}  // namespace

bool PrefsHost::HasKey(std::string_view key) { return Store().find(key) != Store().end(); }
int PrefsHost::GetInt(std::string_view key) { return Read<int>(key); }
void PrefsHost::SetInt(std::string_view key, int value) { Store()[std::string(key)] = value; }
float PrefsHost::GetFloat(std::string_view key) { return Read<float>(key); }
void PrefsHost::SetFloat(std::string_view key, float value) { Store()[std::string(key)] = value; }
std::string PrefsHost::GetString(std::string_view key) { return Read<std::string>(key); }
void PrefsHost::SetString(std::string_view key, std::string_view value) {
  Store()[std::string(key)] = std::string(value);
}
void PrefsHost::DeleteKey(std::string_view key) {
  auto it = Store().find(key);
  if (it != Store().end()) Store().erase(it);
}
void PrefsHost::DeleteAll() { Store().clear(); }

}  // namespace Korvi
#endif
