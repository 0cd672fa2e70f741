#pragma once
// Visual states through per-object material clones: an object (all its
// renderers at once) gets a clone of its material with one of five shaders
// (gray, gray with alpha, white, unlit with alpha, tint), the clone's colour
// changes, and the object can be reverted to its base material.
//
// The manager is one scene component found or made on first use and kept
// across scene loads, like the framework's singletons (it cannot use their
// base class: the foundation sits below the framework).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Korvi {

class MaterialExtension {
 public:
  static void SetColor(engine::Material& material, engine::Color color) { material.color = color; }
  /// Changes the colour only when the alpha differs.
  static void SetAlpha(engine::Material& material, float alpha);
  /// (rate, rate, rate, current alpha).
  static void SetBrightness(engine::Material& material, float rate);
};

class MaterialCacheManager : public engine::Behaviour {
 public:
  static constexpr const char* SHADER_GRAY_SCALE_VERT = "KORVI/MobileGrayscaleVert";
  static constexpr const char* SHADER_GRAY_ALPHA = "KORVI/MobileGrayAlpha";
  static constexpr const char* SHADER_WHITE = "KORVI/MobileWhite";
  static constexpr const char* SHADER_UNLIT_ALPHA = "KORVI/UnlitAlpha";
  static constexpr const char* SHADER_TINT = "KORVI/UnlitTint";

  static MaterialCacheManager* instance();

  /// Each of these does nothing for an object without renderers; a null
  /// target raises NullReferenceError.
  void SetGray(engine::GameObject* target);
  void SetBrightness(engine::GameObject* target, float rate);
  void SetWhite(engine::GameObject* target, float alpha);
  /// Keeps whatever clone the target already has; alpha >= 1 shows the base
  /// material (the registration stays).
  void SetAlpha(engine::GameObject* target, float alpha);
  void SetTint(engine::GameObject* target, engine::Color color);
  /// Base material back, clone dropped, target forgotten; null or unknown: nothing.
  void RevertMaterial(engine::GameObject* target);
  /// True when a new clone was made; false when it already has a clone with
  /// that shader, or has no renderers. Another shader reverts first.
  bool RegisterMaterial(engine::GameObject* target, const std::string& shaderName);
  /// Gives `material` to every recorded renderer; an unregistered target
  /// raises KeyNotFoundError.
  void SetMaterial(engine::GameObject* target, const std::shared_ptr<engine::Material>& material);

  bool IsRegistered(engine::GameObject* target) const;
  std::shared_ptr<engine::Material> GetClone(engine::GameObject* target) const;
  size_t registeredCount() const { return entries_.size(); }

 private:
  struct Entry {
    engine::Ref<engine::GameObject> target;  // weak
    std::shared_ptr<engine::Material> origin;
    std::shared_ptr<engine::Material> clone;
    std::vector<engine::Ref<engine::Renderer>> renderers;  // weak
  };
  /// Entries of destroyed objects are dropped, so they cannot pile up.
  void Purge();
  Entry* Find(engine::GameObject* target);
  const Entry* Find(engine::GameObject* target) const;
  std::map<int, Entry> entries_;  // by instance id
};

/// Gives renderers a sorting layer and order when it starts.
class RendererSortingLayer : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> target;  // weak; may be unset
  std::vector<engine::Ref<engine::Renderer>> targets;  // weak; a null entry fails at start
  std::string sortingLayer;
  int sortingOrderInLayer = 0;
  void Start() override;
};

}  // namespace Korvi
