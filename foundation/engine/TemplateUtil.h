#pragma once
// Loading resources with an error line when they are missing, cloning object
// templates at a given world placement, and finding or creating transforms by
// name or path.
//
// Templates here are the engine's registered builders (engine::Templates),
// named by resource path; a "loaded template" is that path.

#include <memory>
#include <optional>
#include <string>

#include "foundation/engine/Primitives.h"
#include "foundation/text/CompositeFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Korvi {

class TemplateUtil {
 public:
  using Vector3 = engine::Vector3;

  /// The resource at `res`, or null with the error line
  /// "[KORVI::TemplateUtil] Load:: res={res}" (empty path) or
  /// "[KORVI::TemplateUtil] Load:: not loaded, res={res}" (nothing there).
  template <class T>
  static std::shared_ptr<T> Load(const std::string& res) {
    if (res.empty()) {
      engine::Log::Error(Format("[KORVI::TemplateUtil] {0}:: res={1}", "Load", res));
      return nullptr;
    }
    auto loaded = engine::Resources::Load<T>(res);
    if (!loaded) engine::Log::Error(Format("[KORVI::TemplateUtil] {0}:: not loaded, res={1}", "Load", res));
    return loaded;
  }
  /// The template at `res` (its path), or nullopt with the same error lines.
  static std::optional<std::string> LoadTemplate(const std::string& res);

  /// A clone of `original` at world `pos` and Euler `rot` (degrees), named
  /// exactly as the original, attached to `parent` keeping its world placement.
  static engine::GameObject* Instantiate(engine::GameObject* original, engine::Transform* parent = nullptr,
                                         Vector3 pos = {}, Vector3 rot = {});
  /// The same from a template path; the clone is named after the path's last
  /// part ("UI/Toast" gives "Toast"). A path that loads nothing raises
  /// ArgumentError after the load's error line.
  static engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent = nullptr,
                                         Vector3 pos = {}, Vector3 rot = {});
  /// A new object named `name` (the engine's default name when empty) under
  /// `parent`, then placed at world `pos` and `rot`.
  static engine::GameObject* CreateEmpty(const std::string& name, engine::Transform* parent, Vector3 pos, Vector3 rot);

  /// With a collider: the engine's own primitive object (mesh, renderer and a
  /// sphere collider for spheres, a box collider otherwise). Without: an
  /// object named after the kind with a mesh filter holding the kind's shared
  /// mesh and a renderer with no material.
  static engine::GameObject* CreatePrimitive(PrimitiveType kind, bool withCollider = false);
  /// The shared mesh of the kind, made on first use.
  static std::shared_ptr<Mesh> GetPrimitiveMesh(PrimitiveType kind);
  /// Makes the kind's mesh anew from a temporary engine primitive and caches
  /// it, replacing any earlier entry.
  static std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveType kind);
  static size_t primitiveMeshCount();

  /// An active object found by name or path; else a new root object named
  /// after the path's last part. The upper levels are not created, so a path
  /// that names nothing makes a new root on every call.
  static engine::Transform* GetOrCreateTransform(const std::string& name);
  /// A child of `parent` by name or path (inactive ones too); else a direct
  /// child whose own name is `name`; else a new child named `name`.
  static engine::Transform* GetOrCreateTransform(const std::string& name, engine::Transform* parent);
  /// Renames the active object found by name or path; null when none.
  static engine::Transform* RenameTransform(const std::string& name, const std::string& newName);
};

}  // namespace Korvi
