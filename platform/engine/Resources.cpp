/*
 * Turns a C++ type plus a resource path into a shared, type-erased object. The typed templates in
 * the header end up in LoadAny, which wraps LoadUnreported: cache, then loader, path check, file
 * search and finally the loader's own function. Loaders and cached assets share one state, so a
 * type must have its loader registered before its first load. Settings JSON takes a separate
 * route, with no cache, and is parsed anew on each call.
 */
#include "platform/engine/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/AssetLookups.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeName.h"

namespace engine {
namespace {

struct Loader {
  std::vector<std::string> extensions;
  std::function<std::shared_ptr<void>(const std::string&, const std::string&)> load;
};

struct ResourceState {
  std::map<std::type_index, Loader> loaders;
  // The type is part of the key, so one path can be cached once per asset type without a wrong
  // cast in Load.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

std::optional<std::string> ReadFile(const std::string& file) {
  // Binary mode keeps the bytes as stored, with no newline translation on Windows.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Built on first use, so a loader registered during another file's static initialisation still
// finds a ready map.
ResourceState& State() {
  static ResourceState state = [] {
    ResourceState s;
    // The empty extension comes last and lets a caller write the extension out: "Table/a.csv" is
    // first tried as "Table/a.csv.txt" and so on, then as it stands.
    s.loaders.emplace(std::type_index(typeid(TextAsset)),
                      Loader{{".txt", ".csv", ".json", ".bytes", ".xml", ".tsv", ""},
                             [](const std::string& file, const std::string& path) -> std::shared_ptr<void> {
                               auto bytes = ReadFile(file);
                               if (!bytes) {
                                 Log::Error("Resources: cannot read " + file);
                                 return nullptr;
                               }
                               // The asset is named by its last path segment: "Table/CatTable"
                               // gives "CatTable".
                               auto slash = path.find_last_of('/');
                               return std::make_shared<TextAsset>(
                                   slash == std::string::npos ? path : path.substr(slash + 1), std::move(*bytes));
                             }});
    return s;
  }();
  return state;
}

// Outside input names resources: keep every path inside the folder.
bool IsSafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  // Compared segment by segment, so "a/../b" is refused while "a..b" passes as an ordinary name.
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == "..") return false;
  return true;
}

// The type's own name without its namespace ("Texture2D"), as lookups report it.
std::string KindOf(std::type_index type) {
  const std::string name = TypeName(type);
  // With "engine::Texture2D" the last "::" is at 6, and the text from 8 on is "Texture2D".
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
  if (!IsSafeRelative(path)) return std::nullopt;
  std::string base = Application::resourcesPath() + "/" + path;
  // The error_code overload makes a failed file query count as no match instead of throwing.
  std::error_code ec;
  for (const auto& ext : extensions)
    if (std::filesystem::is_regular_file(base + ext, ec)) return base + ext;
  return std::nullopt;
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path) {
  // Cache hits and failures are reported too, since the report wraps the whole lookup.
  std::shared_ptr<void> asset = LoadUnreported(type, path);
  if (AssetLookups::observed()) AssetLookups::Report(KindOf(type), path, asset != nullptr);
  return asset;
}

std::shared_ptr<void> Resources::LoadUnreported(std::type_index type, const std::string& path) {
  ResourceState& s = State();
  auto key = std::make_pair(type, path);
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) {
    Log::Error("Resources.Load: no loader for this type, asked for '" + path + "'");
    return nullptr;
  }
  // FindFile checks this as well, but silently; checking here logs a refusal as an error rather
  // than as a missing file.
  if (!IsSafeRelative(path)) {
    Log::Error("Resources.Load: refused the path '" + path + "'");
    return nullptr;
  }
  auto file = FindFile(path, loader->second.extensions);
  if (!file) {
    Log::Warning("Resources.Load: nothing found at '" + path + "'");
    return nullptr;
  }
  auto asset = loader->second.load(*file, path);
  // Failures are not cached, so a file added later is found by the next call.
  if (asset) s.cache[key] = asset;
  return asset;
}

void Resources::RegisterAny(std::type_index type, std::vector<std::string> extensions, AnyLoader load) {
  // Replaces an earlier loader of the same type, the built-in text one included; assets already
  // cached stay.
  State().loaders[type] = Loader{std::move(extensions), std::move(load)};
}

nlohmann::ordered_json Resources::LoadSettingsJson(const std::string& typeName) {
  // A slash is refused too, so a settings name can only mean a file directly in the Settings
  // folder.
  if (typeName.empty() || typeName.find('/') != std::string::npos || !IsSafeRelative(typeName)) {
    Log::Error("Resources: refused the settings name '" + typeName + "'");
    return nullptr;
  }
  std::string file = Application::resourcesPath() + "/Settings/" + typeName + ".json";
  auto text = ReadFile(file);
  if (!text) {
    Log::Error("Settings asset not found: " + file);
    return nullptr;
  }
  try {
    return nlohmann::ordered_json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Settings asset " + file + " is malformed: " + e.what());
    return nullptr;
  }
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
  return Templates::Instantiate(path, parent);
}

void Resources::UnloadUnusedAssets() {
  // A count of 1 means the cache is the only holder. An asset held by another cached asset may
  // need a second call, depending on which entry is visited first.
  std::erase_if(State().cache, [](auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::ClearCache() { State().cache.clear(); }

}  // namespace engine
