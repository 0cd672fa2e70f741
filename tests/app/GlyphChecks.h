#pragma once
// The letters of a text and how a font draws them: a letter the font lacks
// draws as the same box as an unassigned code point.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Texture2D.h"

namespace glyphcheck {

/// The code points of UTF-8 text (the texts here are well formed).
inline std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

inline std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6)), s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12)), s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18)), s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

/// The alpha coverage of one character drawn alone.
inline std::vector<std::uint8_t> Glyph(const engine::Font& font, char32_t c) {
  const engine::TextLayout layout = font.Layout(Utf8(c), 40, 0);
  auto texture = font.Render(layout, 40, engine::TextAlignment::Left);
  std::vector<std::uint8_t> alpha;
  for (int y = 0; texture && y < texture->height(); ++y)
    for (int x = 0; x < texture->width(); ++x) alpha.push_back(texture->GetPixel32(x, y).a);
  return alpha;
}

}  // namespace glyphcheck
