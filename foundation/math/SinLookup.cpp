#include "foundation/math/SinLookup.h"

#include <cmath>

#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

float Entry(float x) {
  double i = std::floor(static_cast<double>(x) + 0.5);
  if (!(i >= 0 && i < SinLookup::kEntries)) throw OutOfRangeError();
  return SinLookup::SIN90()[static_cast<size_t>(i)];
}

/// (deg + 720) fmod 360. Below 1440 whole turns come off by subtraction,
/// which is exact there (each result is at least half the value it came
/// from), so it equals fmod without fmod's cost.
float Wrap(float deg) {
  float x = deg + 720.0f;
  if (x >= 0.0f && x < 1440.0f) {
    if (x < 360.0f) return x;
    if (x < 720.0f) return x - 360.0f;
    if (x < 1080.0f) return x - 720.0f;
    return x - 1080.0f;
  }
  return std::fmod(x, 360.0f);
}

}  // namespace

const std::array<float, SinLookup::kEntries>& SinLookup::SIN90() {
  static const std::array<float, kEntries> table = [] {
    std::array<float, kEntries> t{};
    for (int i = 0; i < kEntries; i++) {
      double s = std::sin(i / 100.0 * 3.14159265358979323846 / 180.0);
      t[static_cast<size_t>(i)] = static_cast<float>(std::trunc(s * 1e6) / 1e6);
    }
    return t;
  }();
  return table;
}

float SinLookup::Sin(float deg) {
  float a = Wrap(deg);
  if (a <= 90) return Entry(a * 100);
  if (a <= 180) return Entry((180 - a) * 100);
  if (a <= 270) return -Entry((a - 180) * 100);
  return -Entry((360 - a) * 100);
}

float SinLookup::Cos(float deg) {
  float a = Wrap(deg);
  if (a <= 90) return Entry((90 - a) * 100);
  if (a <= 180) return -Entry((a - 90) * 100);
  if (a <= 270) return -Entry((270 - a) * 100);
  return Entry((a - 270) * 100);
}

float SinLookup::Tan(float deg) {
  float a = Wrap(deg);
  float f = std::floor(a);
  if (f == 90 || f == 270) a = std::floor(a * 100) * 0.01f;
  return Sin(a) / Cos(a);
}

}  // namespace Korvi
