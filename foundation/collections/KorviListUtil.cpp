/*
 * Builds integer lists and spiral points with plain loops, keeping no state between calls. Each
 * function rejects negative lengths before sizing a vector. Results are returned by value, so the
 * caller owns them.
 */
#include "foundation/collections/KorviListUtil.h"

namespace Korvi {

std::vector<int> ListUtil::SplitValues(int length, int value) {
  CheckLength(length);
  if (length == 0) return {};
  // Exact floor division: a division in 32-bit floats stops adding up from 2^24.
  const long long v = value, n = length;
  long long base = v / n;
  // Integer division truncates toward zero, so a negative value with a remainder is lowered to the
  // floor: -7 / 3 gives -2, base becomes -3 and r is 2.
  if ((v % n != 0) && ((v < 0) != (n < 0))) --base;
  std::vector<int> parts(static_cast<std::size_t>(length), static_cast<int>(base));
  const long long r = v - n * base;
  for (long long i = 0; i < r && i < n; ++i) ++parts[static_cast<std::size_t>(i)];
  return parts;
}

std::vector<int> ListUtil::NumericArray(int length, int start, int step, const std::vector<int>* except) {
  CheckLength(length);
  std::vector<int> values;
  values.reserve(static_cast<std::size_t>(length));
  // Unsigned arithmetic wraps past the int range, where signed overflow would be undefined.
  for (int i = 0; i < length; ++i)
    values.push_back(
        static_cast<int>(static_cast<unsigned>(start) + static_cast<unsigned>(i) * static_cast<unsigned>(step)));
  if (!except) return values;
  std::vector<int> result;
  for (int v : values) {
    if (std::find(except->begin(), except->end(), v) != except->end()) continue;
    // Repeats are dropped even when except is empty, so step 0 leaves at most one value.
    if (std::find(result.begin(), result.end(), v) != result.end()) continue;
    result.push_back(v);
  }
  return result;
}

std::vector<engine::Vector2Int> ListUtil::CreateSpiralPoints(int w, int h) {
  CheckLength(w);
  CheckLength(h);
  const std::size_t total = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::vector<engine::Vector2Int> points;
  points.reserve(total);
  const int m = std::max(w, h);
  // The origin counts as a corner, so this start direction turns to (1, 0) before the first move.
  int x = 0, y = 0, dx = 0, dy = -1;
  const float hw = static_cast<float>(w) / 2.0f, hh = static_cast<float>(h) / 2.0f;
  const long long steps = static_cast<long long>(m) * m;
  for (long long i = 0; i < steps; ++i) {
    // An open lower and closed upper bound keep w columns: w = 4 gives x from -1 to 2.
    if (-hw < static_cast<float>(x) && static_cast<float>(x) <= hw && -hh < static_cast<float>(y) &&
        static_cast<float>(y) <= hh && points.size() < total)
      points.push_back({x, y});
    if (x == y || (x < 0 && x == -y) || (x > 0 && x == 1 - y)) {
      const int t = dx;
      dx = -dy;
      dy = t;
    }
    x += dx;
    y += dy;
  }
  points.resize(total);  // slots the walk never reached keep the default point
  return points;
}

}  // namespace Korvi
