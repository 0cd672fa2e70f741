#include "foundation/engine/ResourceAssetProvider.h"

#include "foundation/runtime/Errors.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/UITexture.h"

namespace Korvi {

namespace {
std::shared_ptr<IResourceAssetProviderImpl>& Slot() {
  static std::shared_ptr<IResourceAssetProviderImpl> impl;
  return impl;
}
std::string Join(const std::string& name, const std::string& path) { return path.empty() ? name : path + "/" + name; }
}  // namespace

std::shared_ptr<void> ResourceAssetProviderEmbed::Load(std::type_index, const std::string& name,
                                                       const TypedLoader& loader) {
  return loader(name);
}

std::shared_ptr<void> ResourceAssetProviderEmbed::Load(std::type_index, const std::string& name,
                                                       const std::string& path, const TypedLoader& loader) {
  return loader(Join(name, path));
}

std::string ResourceAssetProviderEmbed::FindTemplate(const std::string& name, const std::string& path) {
  std::string full = Join(name, path);
  return engine::Templates::Exists(full) ? full : "";
}

IResourceAssetProviderImpl& ResourceAssetProvider::impl() {
  auto& s = Slot();
  if (!s) s = std::make_shared<ResourceAssetProviderEmbed>();
  return *s;
}

void ResourceAssetProvider::SetImpl(std::shared_ptr<IResourceAssetProviderImpl> impl) { Slot() = std::move(impl); }

engine::GameObject* ResourceAssetProvider::CreateSceneObject(const std::string& name) {
  return CreateSceneObject(nullptr, name, "");
}

engine::GameObject* ResourceAssetProvider::CreateSceneObject(engine::Transform* parent, const std::string& name,
                                                             const std::string& path) {
  if (name.empty()) {
    engine::Log::Error(Format("[NOMRA::ResourceAssetProvider] {0}:: path={1}, name={2}", "Load", path, name));
    return nullptr;
  }
  std::string tmpl = impl().FindTemplate(name, path);
  if (tmpl.empty()) {
    engine::Log::Error(
        Format("[NOMRA::ResourceAssetProvider] {0}:: not loaded, path={1}, name={2}", "Load", path, name));
    return nullptr;
  }
  engine::GameObject* clone = engine::Templates::Instantiate(tmpl, nullptr);
  if (!clone) return nullptr;
  clone->SetName(name);
  if (parent) clone->transform()->SetParent(parent, true);
  return clone;
}

engine::GameObject* ResourceAssetProvider::Instantiate(engine::GameObject* original, engine::Transform* parent) {
  if (!original) throw NullReferenceError();
  engine::GameObject* clone = engine::Object::Instantiate(original, nullptr);
  if (!clone) return nullptr;
  clone->SetName(original->name());
  clone->transform()->SetPosition(original->transform()->position());
  clone->transform()->SetRotation(original->transform()->rotation());
  if (parent) clone->transform()->SetParent(parent, true);
  return clone;
}

void ResourceAssetProvider::SetTexture(engine::ui::UITexture* widget, const std::string& name,
                                       const std::string& path) {
  if (!widget) throw NullReferenceError();
  auto texture = path.empty() ? Load<engine::Texture2D>(name) : Load<engine::Texture2D>(name, path);
  if (texture) widget->mainTexture = texture;
}

}  // namespace Korvi
