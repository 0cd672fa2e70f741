/*
 * Does colour arithmetic on float channels and pixel analysis on byte colours. Palette extraction
 * counts the opaque pixels per exact colour, merges similar colours, sorts by amount and then
 * filters; the hex variant only formats that result. ColorTest is the one similarity measure,
 * shared by the merging and by the flood fill that clears borders. FloodFill changes the texture
 * it is given, while extraction only reads it.
 */
#include "foundation/engine/ColorHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "foundation/runtime/Errors.h"

namespace Korvi {

// The rate is an absolute step, not a proportion: with 0.2, a channel of 0.9 becomes 0.7 and one
// of 0.1 becomes 0.
Color ColorExtension::Darken(Color c, float rate) {
  return {std::max(0.0f, c.r - rate), std::max(0.0f, c.g - rate), std::max(0.0f, c.b - rate), c.a};
}

Color ColorExtension::Lighten(Color c, float rate) {
  return {std::min(1.0f, c.r + rate), std::min(1.0f, c.g + rate), std::min(1.0f, c.b + rate), c.a};
}

std::string ColorExtension::ToHex(Color c) { return ColorThief::ColorToHex(Color32(c)); }

Color ColorUtil::MixColor(Color c1, Color c2, float weight) {
  float w = 2 * weight - 1;
  // Works out to weight itself: 0.25 gives w = -0.5, w1 = 0.25 and w2 = 0.75. A weight outside
  // 0..1 extrapolates, which is why mix clamps.
  float w1 = (w + 1) * 0.5f;
  float w2 = 1 - w1;
  auto mix = [&](float a, float b) { return std::clamp(a * w1 + b * w2, 0.0f, 1.0f); };
  return {mix(c1.r, c2.r), mix(c1.g, c2.g), mix(c1.b, c2.b), mix(c1.a, c2.a)};
}

void ColorUtil::RGBToHSL(Color c, float& h, float& s, float& l) {
  h = 0;
  s = 0;
  float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
  l = (min + max) * 0.5f;
  float d = max - min;
  // Greys have no hue. Leaving here keeps h and s at 0 and avoids dividing by zero below.
  if (d == 0) return;
  s = l < 0.5f ? d / (min + max) : d / (2 - max - min);
  // The largest channel picks the base angle, 0, 120 or 240 degrees, and ties go to red, then
  // green. For (1, 0.5, 0), d is 1 and the hue is 60 * 0.5 = 30.
  if (c.r == max)
    h = 60 * ((c.g - c.b) / d);
  else if (c.g == max)
    h = 60 * ((c.b - c.r) / d + 2);
  else
    h = 60 * ((c.r - c.g) / d + 4);
}

ColorHSL ColorUtil::RGBToHSL(Color c) {
  ColorHSL out;
  RGBToHSL(c, out.h, out.s, out.l);
  return out;
}

Color ColorUtil::HSLToRGB(float h, float s, float l) {
  if (s == 0) return {l, l, l, 1};
  float q = l < 0.5f ? (1 + s) * l : s + l - s * l;
  float p = 2 * l - q;
  float k = h / 360;
  // Red and blue read the same curve a third of a turn either side of green. For h = 30, s = 1, l
  // = 0.5: q = 1, p = 0, and t is about 0.417, 0.083 and 0.75, giving (1, 0.5, 0).
  float tr = std::fmod(k + 0.33333334f, 1.0f), tg = k, tb = std::fmod(k + 0.6666667f, 1.0f);
  auto channel = [&](float t) {
    if (t < 0.16666667f) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 0.6666667f) return p + (q - p) * 6 * (0.6666667f - t);
    return p;
  };
  return {channel(tr), channel(tg), channel(tb), 1};
}

bool ColorThief::ColorTest(Color32 c1, Color32 c2, float tolerance) {
  float dr = std::fabs(static_cast<float>(c1.r) - c2.r) / 255;
  float dg = std::fabs(static_cast<float>(c1.g) - c2.g) / 255;
  float db = std::fabs(static_cast<float>(c1.b) - c2.b) / 255;
  // The comparison is strict, so tolerance 0 rejects even identical colours. Black against pure
  // red scores 33.3 and fails at 30.
  return ((dr + dg) + db) / 3 * 100 < tolerance;
}

double ColorThief::GetColorSaturation(Color32 c) {
  int max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
  if (max == 0) return 0;
  return 1 - static_cast<double>(min) / max;
}

std::string ColorThief::ColorToHex(Color32 c) {
  // Exactly '#', six digits and the terminating NUL.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::vector<std::shared_ptr<ColorThief::ColorAmount>> ColorThief::UniteSimilarColors(
    const std::vector<std::shared_ptr<ColorAmount>>& colorAmounts, float tolerance, bool replaceSimilarColors) {
  std::vector<std::shared_ptr<ColorAmount>> result;
  for (const auto& e : colorAmounts) {
    bool matched = false;
    // Compare with every entry already kept: existing ones only, not those
    // appended for this same entry.
    size_t kept = result.size();
    for (size_t i = 0; i < kept; i++) {
      auto& r = result[i];
      if (!ColorTest(e->color, r->color, tolerance)) continue;
      matched = true;
      if (replaceSimilarColors && GetColorSaturation(r->color) < GetColorSaturation(e->color)) r->color = e->color;
      // Changes the caller's record as well, since entries are shared. With 10 and 6 kept, an
      // entry of 4 similar to both makes them 14 and 10.
      r->amount += e->amount;
    }
    if (!matched) result.push_back(e);
  }
  return result;
}

std::optional<std::vector<Color32>> ColorThief::GetColors32FromImage(const engine::Texture2D* texture,
                                                                      int maxColorAmount, float colorLimiterPercentage,
                                                                      float toleranceUniteColors,
                                                                      float minimiumColorPercentage) {
  if (!texture) throw ArgumentError("Texture null");
  if (maxColorAmount <= 0) throw ArgumentError("maxColorAmount must be higher than 0");
  std::vector<std::shared_ptr<ColorAmount>> counted;
  for (Color32 px : texture->GetPixels32()) {
    if (px.a < 255) continue;
    // A linear search per pixel, so the time grows with pixels times distinct colours.
    auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& e) { return e->color == px; });
    if (it != counted.end())
      (*it)->amount++;
    else
      counted.push_back(std::make_shared<ColorAmount>(ColorAmount{px, 1}));
  }
  if (counted.empty()) return std::nullopt;
  // Runs before the sort, so each merged group keeps the colour met first in pixel order, not its
  // most frequent one.
  counted = UniteSimilarColors(counted, toleranceUniteColors, false);
  std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a->amount > b->amount; });
  long long total = 0;
  for (const auto& e : counted) total += e->amount;

  std::vector<Color32> colors{counted[0]->color};
  float last = static_cast<float>(counted[0]->amount);
  for (size_t i = 1; i < counted.size(); i++) {
    const auto& e = counted[i];
    size_t position = i - 1;
    if (static_cast<int>(colors.size()) >= maxColorAmount) continue;
    // The parameter acts as a divisor: with a total of 1000, a value of 20 demands at least 50
    // pixels.
    if (static_cast<float>(e->amount) < static_cast<float>(total) / minimiumColorPercentage) continue;
    float limit = position == 0 ? 5.0f : colorLimiterPercentage;
    // Measured against the last accepted colour, not the top one; the runner-up only has to exceed
    // 5 per cent. With a limiter of 30, amounts 100, 40, 10 keep the first two, because 10 is just
    // 25 per cent of 40.
    if (static_cast<float>(e->amount) / last * 100 <= limit) continue;
    colors.push_back(e->color);
    last = static_cast<float>(e->amount);
  }
  return colors;
}

std::optional<std::vector<std::string>> ColorThief::GetHexColorsFromImage(const engine::Texture2D* texture,
                                                                          int maxColorAmount,
                                                                          float colorLimiterPercentage,
                                                                          float toleranceUniteColors,
                                                                          float minimiumColorPercentage) {
  auto colors = GetColors32FromImage(texture, maxColorAmount, colorLimiterPercentage, toleranceUniteColors,
                                     minimiumColorPercentage);
  if (!colors) return std::nullopt;
  std::vector<std::string> out;
  for (Color32 c : *colors) out.push_back(ColorToHex(c));
  return out;
}

engine::Texture2D* ColorThief::RemoveBorder(engine::Texture2D* texture, Color32 compareColor, float tolerance) {
  // Checked here too because FloodFill raises a different error type for null.
  if (!texture) throw ArgumentError("Texture null");
  return FloodFill(texture, compareColor, 0, 0, tolerance);
}

engine::Texture2D* ColorThief::FloodFill(engine::Texture2D* texture, Color32 compareColor, int x, int y,
                                         float tolerance) {
  if (!texture) throw NullReferenceError();
  const int width = texture->width(), height = texture->height();
  std::vector<Color32> px = texture->GetPixels32();
  const Color32 clear(0, 0, 0, 0);
  auto at = [&](int cx, int cy) -> Color32& { return px[static_cast<size_t>(cx) + static_cast<size_t>(cy) * width]; };
  auto passes = [&](int cx, int cy) {
    if (cx < 0 || cy < 0 || cx >= width || cy >= height) return false;
    Color32 c = at(cx, cy);
    // Cleared pixels double as the visited mark. Without this test a compareColor near black would
    // match them again and the fill would never end.
    return ColorTest(compareColor, c, tolerance) && !(c == clear);
  };
  std::deque<std::pair<int, int>> queue{{x, y}};
  // Clears one pixel and queues its matching neighbours in the rows above and below. A pixel may
  // be queued twice; the later visit finds it cleared and stops.
  auto visit = [&](int cx, int py) {
    if (!passes(cx, py)) return false;
    at(cx, py) = clear;
    if (py + 1 < height && passes(cx, py + 1)) queue.emplace_back(cx, py + 1);
    if (py - 1 >= 0 && passes(cx, py - 1)) queue.emplace_back(cx, py - 1);
    return true;
  };
  while (!queue.empty()) {
    auto [qx, qy] = queue.front();
    queue.pop_front();
    for (int cx = qx; cx < width; cx++)
      if (!visit(cx, qy)) break;
    // Starts left of qx, because qx itself was just cleared and would end the run at once.
    for (int cx = qx - 1; cx >= 0; cx--)
      if (!visit(cx, qy)) break;
  }
  // The fill worked on a copy, so the texture changes only here.
  texture->SetPixels32(px);
  texture->Apply();
  return texture;
}

}  // namespace Korvi
