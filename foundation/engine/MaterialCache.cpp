#include "foundation/engine/MaterialCache.h"

#include "foundation/runtime/Errors.h"

namespace Korvi {

using engine::GameObject;
using engine::Material;
using engine::Renderer;

void MaterialExtension::SetAlpha(Material& material, float alpha) {
  if (material.color.a != alpha) material.color = {material.color.r, material.color.g, material.color.b, alpha};
}

void MaterialExtension::SetBrightness(Material& material, float rate) {
  material.color = {rate, rate, rate, material.color.a};
}

namespace {
engine::Ref<MaterialCacheManager>& Instance() {
  static engine::Ref<MaterialCacheManager> ref;  // weak
  return ref;
}

std::vector<Renderer*> ActiveRenderers(GameObject* target) {
  if (!target) throw NullReferenceError();
  return target->GetComponentsInChildren<Renderer>(false);
}
}  // namespace

MaterialCacheManager* MaterialCacheManager::instance() {
  if (auto* m = Instance().get()) return m;
  auto* found = engine::Object::FindObjectOfType<MaterialCacheManager>(true);
  if (!found) {
    GameObject* go = GameObject::Create("MaterialCacheManager");
    engine::Object::DontDestroyOnLoad(go);
    found = go->AddComponent<MaterialCacheManager>();
  }
  Instance() = found;
  return found;
}

void MaterialCacheManager::Purge() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.target ? std::next(it) : entries_.erase(it);
}

MaterialCacheManager::Entry* MaterialCacheManager::Find(GameObject* target) {
  Purge();
  if (!target) return nullptr;
  auto it = entries_.find(target->GetInstanceID());
  return it == entries_.end() ? nullptr : &it->second;
}

const MaterialCacheManager::Entry* MaterialCacheManager::Find(GameObject* target) const {
  if (!target) return nullptr;
  auto it = entries_.find(target->GetInstanceID());
  return it == entries_.end() || !it->second.target ? nullptr : &it->second;
}

bool MaterialCacheManager::IsRegistered(GameObject* target) const { return Find(target) != nullptr; }

std::shared_ptr<Material> MaterialCacheManager::GetClone(GameObject* target) const {
  const Entry* e = Find(target);
  return e ? e->clone : nullptr;
}

bool MaterialCacheManager::RegisterMaterial(GameObject* target, const std::string& shaderName) {
  if (!target) throw NullReferenceError();
  if (Entry* e = Find(target)) {
    if (e->clone && e->clone->shader && e->clone->shader->name == shaderName) return false;
    RevertMaterial(target);
  }
  auto renderers = ActiveRenderers(target);
  if (renderers.empty()) return false;
  Entry entry;
  entry.target = target;
  entry.origin = renderers[0]->material;
  entry.clone = entry.origin ? std::make_shared<Material>(*entry.origin) : Material::Create("Sprites/Default");
  entry.clone->name = (entry.origin ? entry.origin->name : std::string()) + "_Clone";
  entry.clone->shader = engine::Shader::Find(shaderName);
  for (Renderer* r : renderers) entry.renderers.emplace_back(r);
  entries_[target->GetInstanceID()] = std::move(entry);
  return true;
}

void MaterialCacheManager::SetMaterial(GameObject* target, const std::shared_ptr<Material>& material) {
  Entry* e = Find(target);
  if (!e) throw KeyNotFoundError();
  if (!e->renderers.empty() && e->renderers[0] && e->renderers[0]->material == material) return;
  for (auto& r : e->renderers)
    if (r) r->material = material;
}

void MaterialCacheManager::SetGray(GameObject* target) {
  if (ActiveRenderers(target).empty()) return;
  RegisterMaterial(target, SHADER_GRAY_SCALE_VERT);
  SetMaterial(target, Find(target)->clone);
}

void MaterialCacheManager::SetBrightness(GameObject* target, float rate) {
  if (ActiveRenderers(target).empty()) return;
  RegisterMaterial(target, SHADER_UNLIT_ALPHA);
  auto clone = Find(target)->clone;
  MaterialExtension::SetBrightness(*clone, rate);
  SetMaterial(target, clone);
}

void MaterialCacheManager::SetWhite(GameObject* target, float alpha) {
  if (ActiveRenderers(target).empty()) return;
  RegisterMaterial(target, SHADER_WHITE);
  auto clone = Find(target)->clone;
  MaterialExtension::SetAlpha(*clone, alpha);
  SetMaterial(target, clone);
}

void MaterialCacheManager::SetTint(GameObject* target, engine::Color color) {
  if (ActiveRenderers(target).empty()) return;
  RegisterMaterial(target, SHADER_TINT);
  auto clone = Find(target)->clone;
  MaterialExtension::SetColor(*clone, color);
  SetMaterial(target, clone);
}

void MaterialCacheManager::SetAlpha(GameObject* target, float alpha) {
  if (!target) throw NullReferenceError();
  if (!Find(target) && !RegisterMaterial(target, SHADER_GRAY_ALPHA)) return;
  Entry* e = Find(target);
  if (alpha >= 1) {
    SetMaterial(target, e->origin);
    return;
  }
  MaterialExtension::SetAlpha(*e->clone, alpha);
  SetMaterial(target, e->clone);
}

void MaterialCacheManager::RevertMaterial(GameObject* target) {
  Entry* e = Find(target);
  if (!e) return;
  if (!(e->renderers.empty() || (e->renderers[0] && e->renderers[0]->material == e->origin)))
    for (auto& r : e->renderers)
      if (r) r->material = e->origin;
  entries_.erase(target->GetInstanceID());
}

void RendererSortingLayer::Start() {
  if (target) {
    target->SetSortingLayerName(sortingLayer);
    target->sortingOrder = sortingOrderInLayer;
  }
  for (Renderer* r : targets) {  // by index order, as the framework walks them
    if (!r) throw NullReferenceError();
    r->SetSortingLayerName(sortingLayer);
    r->sortingOrder = sortingOrderInLayer;
  }
}

}  // namespace Korvi
