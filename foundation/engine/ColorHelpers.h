#pragma once
// Colour arithmetic (darken, lighten, mixing, RGB and HSL) and ColorThief,
// which finds the dominant colours of a texture and clears its border.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Texture2D.h"

namespace Korvi {

using engine::Color;
using engine::Color32;

class ColorExtension {
 public:
  /// r, g and b lowered by rate, not below 0; alpha kept.
  static Color Darken(Color c, float rate = 0.2f);
  /// r, g and b raised by rate, not above 1; alpha kept.
  static Color Lighten(Color c, float rate = 0.2f);
  static Color WithA(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
  /// "#RRGGBB" of the colour's channels rounded to bytes.
  static std::string ToHex(Color c);
};

struct ColorHSL {
  float h = 0, s = 0, l = 0;
};

class ColorUtil {
 public:
  static inline const Color WHITE_ALPHA_ZERO{1, 1, 1, 0};
  /// Channels divided by 255; alpha as given (0..1).
  static Color GetColor(float v) { return {v / 255, v / 255, v / 255, 1}; }
  static Color GetColor(float v, float a) { return {v / 255, v / 255, v / 255, a}; }
  static Color GetColor(float r, float g, float b) { return {r / 255, g / 255, b / 255, 1}; }
  static Color GetColor(float r, float g, float b, float a) { return {r / 255, g / 255, b / 255, a}; }
  /// weight of c1 against 1 - weight of c2, every channel, clamped to 0..1.
  static Color MixColor(Color c1, Color c2, float weight);
  /// Hue in degrees, not wrapped: a red-dominant colour with b > g gives a negative hue.
  static ColorHSL RGBToHSL(Color c);
  static void RGBToHSL(Color c, float& h, float& s, float& l);
  static Color HSLToRGB(ColorHSL hsl) { return HSLToRGB(hsl.h, hsl.s, hsl.l); }
  static Color HSLToRGB(float h, float s, float l);
};

class ColorThief {
 public:
  struct ColorAmount {
    Color32 color;
    int amount = 0;
  };

  /// The dominant opaque colours, most frequent first, or nullopt when the
  /// texture has no opaque pixel. A null texture raises ArgumentError "Texture
  /// null"; maxColorAmount <= 0 raises "maxColorAmount must be higher than 0".
  /// The result is the caller's own list.
  static std::optional<std::vector<Color32>> GetColors32FromImage(const engine::Texture2D* texture, int maxColorAmount,
                                                                   float colorLimiterPercentage,
                                                                   float toleranceUniteColors,
                                                                   float minimiumColorPercentage);
  static std::optional<std::vector<std::string>> GetHexColorsFromImage(const engine::Texture2D* texture,
                                                                       int maxColorAmount,
                                                                       float colorLimiterPercentage,
                                                                       float toleranceUniteColors,
                                                                       float minimiumColorPercentage);
  /// Each entry's amount joins every similar kept entry (so it can count
  /// twice); an entry similar to none is kept. Entries are shared records.
  static std::vector<std::shared_ptr<ColorAmount>> UniteSimilarColors(
      const std::vector<std::shared_ptr<ColorAmount>>& colorAmounts, float tolerance = 30,
      bool replaceSimilarColors = false);
  /// Mean channel difference in per cent below tolerance; alpha ignored.
  static bool ColorTest(Color32 c1, Color32 c2, float tolerance);
  static double GetColorSaturation(Color32 c);
  static std::string ColorToHex(Color32 c);
  /// Clears to transparent black the area around (0, 0) that passes ColorTest
  /// against compareColor. A null texture raises ArgumentError "Texture null".
  static engine::Texture2D* RemoveBorder(engine::Texture2D* texture, Color32 compareColor, float tolerance);
  static engine::Texture2D* FloodFill(engine::Texture2D* texture, Color32 compareColor, int x, int y, float tolerance);
};

}  // namespace Korvi
