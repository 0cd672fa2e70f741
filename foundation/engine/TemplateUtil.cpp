/*
 * Creates, finds and renames scene objects: copies of objects or named templates, empty objects,
 * and primitives with or without a collider. Both Instantiate forms clone without a parent, set
 * the name and leave the pose and parent to Place. Primitives without a collider share one mesh
 * per kind from a static cache, which is filled from a temporary engine primitive on first
 * request. The lookup helpers search first and create an object only when nothing is found.
 */
#include "foundation/engine/TemplateUtil.h"

#include "foundation/runtime/Errors.h"
#include "platform/anim/Collider.h"
#include "platform/engine/Templates.h"

#include <map>

namespace Korvi {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;

namespace {
// "ui/menu/Button" gives "Button"; a path ending in a slash gives an empty name.
std::string LastPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Place(GameObject* go, Transform* parent, engine::Vector3 pos, engine::Vector3 rot) {
  // The pose is set while the object has no parent, and the parent is then attached with the flag
  // that keeps the world pose, so pos and rot are world values and not relative to the parent.
  go->transform()->SetPosition(pos);
  go->transform()->SetRotation(Quaternion::Euler(rot));
  if (parent) go->transform()->SetParent(parent, true);
}
}  // namespace

std::optional<std::string> TemplateUtil::LoadTemplate(const std::string& res) {
  if (res.empty()) {
    engine::Log::Error(Format("[KORVI::TemplateUtil] {0}:: res={1}", "Load", res));
    return std::nullopt;
  }
  if (!engine::Templates::Exists(res)) {
    engine::Log::Error(Format("[KORVI::TemplateUtil] {0}:: not loaded, res={1}", "Load", res));
    return std::nullopt;
  }
  // Nothing is loaded here: the result is the checked name itself, which Instantiate then hands to
  // the engine. Both failures are logged, and Instantiate turns the nullopt into an ArgumentError.
  return res;
}

GameObject* TemplateUtil::Instantiate(GameObject* original, Transform* parent, Vector3 pos, Vector3 rot) {
  if (!original) throw ArgumentError("The Object you want to instantiate is null.");
  GameObject* clone = engine::Object::Instantiate(original, nullptr);
  if (!clone) throw ArgumentError("The Object you want to instantiate is null.");
  // The clone carries the original's name, whatever name the engine gave it.
  clone->SetName(original->name());
  Place(clone, parent, pos, rot);
  return clone;
}

GameObject* TemplateUtil::Instantiate(const std::string& path, Transform* parent, Vector3 pos, Vector3 rot) {
  auto tmpl = LoadTemplate(path);
  if (!tmpl) throw ArgumentError("The Object you want to instantiate is null.");
  GameObject* clone = engine::Templates::Instantiate(*tmpl, nullptr);
  if (!clone) throw ArgumentError("The Object you want to instantiate is null.");
  clone->SetName(LastPart(path));
  Place(clone, parent, pos, rot);
  return clone;
}

GameObject* TemplateUtil::CreateEmpty(const std::string& name, Transform* parent, Vector3 pos, Vector3 rot) {
  GameObject* go = GameObject::Create();
  // An empty name leaves the object with the engine's default one.
  if (!name.empty()) go->SetName(name);
  if (parent) go->transform()->SetParent(parent, true);
  go->transform()->SetPosition(pos);
  go->transform()->SetRotation(Quaternion::Euler(rot));
  return go;
}

namespace {
// Created on first use and kept until the program ends. Its shared pointers keep the meshes alive
// after the temporary objects they came from are destroyed.
std::map<PrimitiveType, std::shared_ptr<Mesh>>& PrimitiveMeshes() {
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> meshes;
  return meshes;
}

/// The engine's own primitive: a fresh mesh, a renderer and a collider.
GameObject* EnginePrimitive(PrimitiveType kind) {
  GameObject* go = GameObject::Create(PrimitiveTypeName(kind));
  go->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(Mesh{PrimitiveTypeName(kind)});
  go->AddComponent<MeshRenderer>();
  // Every kind other than the sphere gets a box collider, whatever its shape.
  if (kind == PrimitiveType::Sphere)
    go->AddComponent<engine::SphereCollider>();
  else
    go->AddComponent<engine::BoxCollider>();
  return go;
}
}  // namespace

GameObject* TemplateUtil::CreatePrimitive(PrimitiveType kind, bool withCollider) {
  if (withCollider) return EnginePrimitive(kind);
  GameObject* go = GameObject::Create(PrimitiveTypeName(kind));
  // The mesh is shared, so changing it through one object changes all the objects that use it.
  // With a collider the object gets a mesh of its own instead.
  go->AddComponent<MeshFilter>()->sharedMesh = GetPrimitiveMesh(kind);
  go->AddComponent<MeshRenderer>();
  return go;
}

std::shared_ptr<Mesh> TemplateUtil::GetPrimitiveMesh(PrimitiveType kind) {
  auto& meshes = PrimitiveMeshes();
  if (!meshes.count(kind)) CreatePrimitiveMesh(kind);
  // CreatePrimitiveMesh stores its result in this same map, so the entry exists by now.
  return meshes[kind];
}

std::shared_ptr<Mesh> TemplateUtil::CreatePrimitiveMesh(PrimitiveType kind) {
  GameObject* temp = EnginePrimitive(kind);
  auto mesh = temp->GetComponent<MeshFilter>()->sharedMesh;
  engine::Object::Destroy(temp);  // gone at the end of the frame
  // Replaces any cached mesh of this kind. Objects made earlier keep the old mesh, and later ones
  // get the new one.
  PrimitiveMeshes()[kind] = mesh;
  return mesh;
}

size_t TemplateUtil::primitiveMeshCount() { return PrimitiveMeshes().size(); }

Transform* TemplateUtil::GetOrCreateTransform(const std::string& name) {
  if (GameObject* found = GameObject::Find(name)) return found->transform();
  // For a path such as "a/b" only "b" is created, without a parent; the missing "a" is not.
  return GameObject::Create(LastPart(name))->transform();
}

Transform* TemplateUtil::GetOrCreateTransform(const std::string& name, Transform* parent) {
  if (!parent) throw NullReferenceError();
  if (Transform* child = parent->Find(name)) return child;
  // Compares whole names and accepts direct children only, because the list also holds deeper
  // descendants. This can match a child whose name contains a slash, should Find read the slash as
  // a path separator.
  for (Transform* t : parent->gameObject()->GetComponentsInChildren<Transform>(false))
    if (t->parent() == parent && t->gameObject()->name() == name) return t;
  // Unlike the overload without a parent, this one uses the name whole, slashes included, so the
  // scan above can match it on the next call.
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, true);
  return go->transform();
}

Transform* TemplateUtil::RenameTransform(const std::string& name, const std::string& newName) {
  GameObject* found = GameObject::Find(name);
  // Null tells the caller that no object had the name; otherwise just the one object that Find
  // returned is renamed.
  if (!found) return nullptr;
  found->SetName(newName);
  return found->transform();
}

}  // namespace Korvi
