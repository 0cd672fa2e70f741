/*
 * Resolves shader names against one fixed table, into which materials keep plain, non-owning
 * pointers.
 */
#include "platform/render/Material.h"

#include <array>

#include "platform/engine/Log.h"

namespace engine {

namespace {
const std::array<Shader, 6>& Shaders() {
  // Built on the first call and never changed, so pointers into it stay valid until static
  // destruction.
  static const std::array<Shader, 6> shaders{{
      {"Sprites/Default", DrawLook::Normal},
      {"KORVI/MobileGrayscaleVert", DrawLook::Grayscale},
      {"KORVI/MobileGrayAlpha", DrawLook::GrayAlpha},
      {"KORVI/MobileWhite", DrawLook::White},
      {"KORVI/UnlitAlpha", DrawLook::Normal},
      {"KORVI/UnlitTint", DrawLook::Tint},
  }};
  return shaders;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const auto& s : Shaders())
    if (s.name == name) return &s;
  Log::Warning("[Shader] Find:: unknown shader " + std::string(name));
  return nullptr;
}

// Null falls back to entry 0, so Sprites/Default must stay first; name reads shader, which must
// therefore be declared before it.
Material::Material(const Shader* s) : shader(s ? s : &Shaders()[0]), name(shader->name) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  return std::make_shared<Material>(Shader::Find(shaderName));
}

}  // namespace engine
