#pragma once
// Shaders are looked up by name and stand for one of the software renderer's
// looks; a material pairs a shader with a colour and is shared by the sprites
// and textures that draw with it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

/// How the software renderer turns a texel and the vertex colour into a pixel.
enum class DrawLook {
  Normal,     // texel x colour
  Grayscale,  // grey of the texel (opaque where the texel is), x colour
  GrayAlpha,  // grey of the texel with its alpha, x colour
  White,      // white with the texel's alpha, x colour
  Tint,       // texel x colour x material colour
};

class Shader {
 public:
  std::string name;
  DrawLook look = DrawLook::Normal;
  /// The shader of that name, or null (with a warning) when the renderer has no such look.
  /// Known: "KORVI/MobileGrayscaleVert", "KORVI/MobileGrayAlpha", "KORVI/MobileWhite",
  /// "KORVI/UnlitAlpha", "KORVI/UnlitTint", and the default sprite shader "Sprites/Default".
  static const Shader* Find(std::string_view name);
};

class Material {
 public:
  explicit Material(const Shader* shader);
  /// A material for the shader of that name; the default look when the name is unknown.
  static std::shared_ptr<Material> Create(std::string_view shaderName);

  const Shader* shader = nullptr;
  std::string name;
  Color color = Color::white();
  int renderQueue = 3000;

  DrawLook look() const { return shader ? shader->look : DrawLook::Normal; }
  /// The colour the renderer multiplies in: the material colour for the tint look, white otherwise.
  Color drawColor() const { return look() == DrawLook::Tint ? color : Color::white(); }
};

}  // namespace engine
