#pragma once
// Primitive shapes for TemplateUtil. The engine here draws no 3D meshes, so a
// mesh is a named record and its renderer draws nothing; what matters to the
// callers is the object, its components and the shared mesh per kind.

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/render/Renderer.h"

namespace Korvi {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };
const char* PrimitiveTypeName(PrimitiveType type);

struct Mesh {
  std::string name;
};

class MeshFilter : public engine::Behaviour {
 public:
  std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public engine::Renderer {
 public:
  void Render(engine::RenderContext&) override {}
};

}  // namespace Korvi
