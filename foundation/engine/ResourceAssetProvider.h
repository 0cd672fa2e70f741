#pragma once
// Resource loading through an interchangeable back end, with its own error
// lines ("[NOMRA::ResourceAssetProvider] ..."), object creation from
// templates and texture widgets filled from resources.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine::ui {
class UITexture;
}

namespace Korvi {

/// The back end. A load is asked for a type, with the engine's typed loader
/// for that type at hand; templates are asked by path.
class IResourceAssetProviderImpl {
 public:
  using TypedLoader = std::function<std::shared_ptr<void>(const std::string& resourcePath)>;
  virtual ~IResourceAssetProviderImpl() = default;
  virtual std::shared_ptr<void> Load(std::type_index type, const std::string& name, const TypedLoader& loader) = 0;
  virtual std::shared_ptr<void> Load(std::type_index type, const std::string& name, const std::string& path,
                                     const TypedLoader& loader) = 0;
  /// The resource path of the template for (name, path), or "" when there is none.
  virtual std::string FindTemplate(const std::string& name, const std::string& path) = 0;
};

/// Reads the app's resources: `name`, or `path` + "/" + `name` when a path is given.
class ResourceAssetProviderEmbed final : public IResourceAssetProviderImpl {
 public:
  std::shared_ptr<void> Load(std::type_index type, const std::string& name, const TypedLoader& loader) override;
  std::shared_ptr<void> Load(std::type_index type, const std::string& name, const std::string& path,
                             const TypedLoader& loader) override;
  std::string FindTemplate(const std::string& name, const std::string& path) override;
};

class ResourceAssetProvider {
 public:
  static IResourceAssetProviderImpl& impl();
  /// Replaces the back end; null restores a new ResourceAssetProviderEmbed.
  static void SetImpl(std::shared_ptr<IResourceAssetProviderImpl> impl);

  /// Null with "[NOMRA::ResourceAssetProvider] Load:: name=" for an empty
  /// name (the back end is not asked), or "... Load:: not loaded, name={name}".
  template <class T>
  static std::shared_ptr<T> Load(const std::string& name) {
    if (name.empty()) {
      engine::Log::Error(Format("[NOMRA::ResourceAssetProvider] {0}:: name={1}", "Load", name));
      return nullptr;
    }
    auto loaded = std::static_pointer_cast<T>(impl().Load(typeid(T), name, Loader<T>()));
    if (!loaded) engine::Log::Error(Format("[NOMRA::ResourceAssetProvider] {0}:: not loaded, name={1}", "Load", name));
    return loaded;
  }
  /// The same below a folder; only the name is tested for emptiness.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& name, const std::string& path) {
    if (name.empty()) {
      engine::Log::Error(Format("[NOMRA::ResourceAssetProvider] {0}:: path={1}, name={2}", "Load", path, name));
      return nullptr;
    }
    auto loaded = std::static_pointer_cast<T>(impl().Load(typeid(T), name, path, Loader<T>()));
    if (!loaded)
      engine::Log::Error(
          Format("[NOMRA::ResourceAssetProvider] {0}:: not loaded, path={1}, name={2}", "Load", path, name));
    return loaded;
  }

  /// A clone of the template `name` (below `path`) under `parent`, named as the
  /// template; null (after the load's error line) when there is none.
  static engine::GameObject* CreateSceneObject(const std::string& name);
  static engine::GameObject* CreateSceneObject(engine::Transform* parent, const std::string& name,
                                               const std::string& path = "");
  /// A clone of a live template object at its own placement, named exactly as
  /// it, attached to `parent` keeping its world placement.
  static engine::GameObject* Instantiate(engine::GameObject* original, engine::Transform* parent = nullptr);
  /// Makes the loaded texture the widget's main texture; a missing texture
  /// leaves the widget as it was (the load has logged).
  static void SetTexture(engine::ui::UITexture* widget, const std::string& name, const std::string& path = "");

 private:
  template <class T>
  static IResourceAssetProviderImpl::TypedLoader Loader() {
    return [](const std::string& p) -> std::shared_ptr<void> { return engine::Resources::Load<T>(p); };
  }
};

}  // namespace Korvi
