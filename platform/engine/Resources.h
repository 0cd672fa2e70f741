#pragma once
// Resources: assets under <assets>/Resources, named by a path without its
// extension ("Table/CatTable"), as the original engine names them. Text
// assets are built in; other parts of the platform register loaders for their
// types (textures, sprites, audio clips, fonts). Settings assets are JSON
// files under Resources/Settings, loaded by type name.
//
// A missing asset answers null with one log line naming the path. A path
// that is absolute or climbs out of the folder ("..") is refused the same way.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class TextAsset {
 public:
  TextAsset(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
  const std::string& name() const { return name_; }
  /// The file's contents as they are (UTF-8 for text).
  const std::string& text() const { return bytes_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
};

class Resources {
 public:
  /// Loads (once; later calls share it) the asset of type T at `path`.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
  }

  /// Loader for a type: gets the file found and the resource path, answers the
  /// asset or null (the loader logs why). `extensions` are tried in order.
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const std::string& file, const std::string& path)> load) {
    RegisterAny(typeid(T), std::move(extensions),
                [load = std::move(load)](const std::string& f, const std::string& p) -> std::shared_ptr<void> {
                  return load(f, p);
                });
  }

  /// The file behind `path` with one of `extensions` (tried in order, "" for
  /// none), or nullopt. Does not log.
  static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);

  /// Resources/Settings/<typeName>.json as ordered JSON; null (and one log
  /// line naming the file) when missing or malformed.
  static nlohmann::ordered_json LoadSettingsJson(const std::string& typeName);

  /// Instantiates the template registered at `path` (see Templates).
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

  /// Drops cached assets nothing else holds.
  static void UnloadUnusedAssets();
  static void ClearCache();

 private:
  using AnyLoader = std::function<std::shared_ptr<void>(const std::string&, const std::string&)>;
  static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
  static std::shared_ptr<void> LoadUnreported(std::type_index type, const std::string& path);
  static void RegisterAny(std::type_index type, std::vector<std::string> extensions, AnyLoader load);
};

}  // namespace engine
