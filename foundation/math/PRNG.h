#pragma once
// Ranges, picks, strings, shuffles and distributions over any generator of
// RandomNumberGenerators.h.

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/math/RandomNumberGenerators.h"
#include "foundation/runtime/Errors.h"

namespace Korvi {

template <class T>
class PRNG {
 public:
  static constexpr const char* AVAILABLE_ALPHA_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr const char* AVAILABLE_ALPHANUM_CHARS =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static constexpr const char* AVAILABLE_CHARS =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789`~!@#$%^&*()-_=+|[]{};:',./<>?";

  explicit PRNG(T rnd) : rnd_(std::move(rnd)) {}

  float value() { return rnd_.Next(); }
  T& rnd() { return rnd_; }

  int Range(int max) { return Range(0, max); }
  /// Inclusive, bounds in either order; equal bounds draw nothing. Truncation
  /// toward zero makes 0 about twice as likely when lo is negative. A draw that
  /// rounds up to 1 stays on hi rather than stepping past it.
  int Range(int min, int max) {
    if (min == max) return min;
    int lo = min < max ? min : max, hi = min < max ? max : min;
    float f = value() * static_cast<float>(static_cast<double>(hi) - lo + 1) + static_cast<float>(lo);
    double t = std::trunc(static_cast<double>(f));
    if (t > hi) return hi;
    if (t < lo) return lo;
    return static_cast<int>(t);
  }
  float Range(float max) { return Range(0.0f, max); }
  float Range(float min, float max) {
    if (min == max) return min;
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return lo + (hi - lo) * value();
  }
  int Range(int min1, int max1, int min2, int max2) {
    int a = Range(max1 + max2 - min1 - min2);
    int v = min1 + a;
    return v > max1 ? v + (min2 - max1) : v;
  }
  float Range(float min1, float max1, float min2, float max2) {
    float v = Range(max1 - min1 + max2 - min2) + min1;
    return v > max1 ? v + (min2 - max1) : v;
  }

  bool RandomBool() { return Range(0, 1) == 1; }
  bool RandomBool(float chance) { return chance > 0 && chance >= value(); }
  int RandomPN() { return Range(0, 1) == 1 ? 1 : -1; }
  int RandomPN(float chance) { return chance > 0 && chance >= value() ? 1 : -1; }

  /// Throws OutOfRangeError for an empty list.
  int Choice(const std::vector<int>& nums) {
    if (nums.empty()) throw OutOfRangeError();
    return nums[static_cast<size_t>(Range(0, static_cast<int>(nums.size()) - 1))];
  }
  /// The weighted pick of MathUtil::RandomChoice, drawn from this generator.
  int Choice(const std::vector<int>& weight, int max) {
    int r = Range(max);
    std::vector<std::pair<int, int>> picked;
    for (size_t i = 0; i < weight.size(); i++)
      if (weight[i] >= 1) picked.emplace_back(static_cast<int>(i), weight[i]);
    if (picked.empty()) throw OutOfRangeError();
    if (picked.size() == 1) return picked[0].first;
    long long sum = 0;
    for (auto& [index, w] : picked) {
      sum += w;
      if (r < sum) return index;
    }
    return picked.back().first;
  }

  /// Characters of AVAILABLE_CHARS; empty without a draw when length <= 0.
  std::string RandomString(int length) {
    std::string s;
    for (int i = 0; i < length; i++) s.push_back(AVAILABLE_CHARS[Range(91)]);
    return s;
  }

  float Triangular(float low, float high, std::optional<float> mode = std::nullopt) {
    float u = value();
    float c = mode ? (*mode - low) / (high - low) : 0.5f;
    if (u > c) {
      u = 1 - u;
      c = 1 - c;
      std::swap(low, high);
    }
    return low + (high - low) * std::sqrt(u * c);
  }

  /// Box-Muller; every second call uses the cached partner and draws nothing.
  float Gauss(float mu, float sigma) {
    std::optional<float> z = gaussNext_;
    gaussNext_.reset();
    if (!z) {
      float a = value() * 2 * 3.14159265f;
      float g = std::sqrt(-2 * std::log(1 - value()));
      z = std::cos(a) * g;
      gaussNext_ = std::sin(a) * g;
    }
    return mu + *z * sigma;
  }

  /// Forward Fisher-Yates in place; returns its argument.
  template <class List>
  List& Shuffle(List& list) {
    int n = static_cast<int>(std::size(list));
    if (n <= 1) return list;
    for (int i = 0; i < n - 1; i++) {
      int j = Range(i, n - 1);
      using std::swap;
      swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
    return list;
  }

 private:
  T rnd_;
  std::optional<float> gaussNext_;
};

}  // namespace Korvi
