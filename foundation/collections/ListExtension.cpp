/*
 * Computes stateless float statistics; the one-argument Variance passes Mean's result to the
 * two-argument form.
 */
#include "foundation/collections/ListExtension.h"

namespace Korvi {

float ListExtension::Mean(const std::vector<float>& list) {
  float sum = 0;
  for (float v : list) sum += v;
  return sum / static_cast<float>(list.size());
}

float ListExtension::Median(const std::vector<float>& list) {
  std::vector<float> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  const long long n = static_cast<long long>(sorted.size());
  // With n = 5, 2.5 rounds to 2 and pos is 1; with n = 1, 0.5 rounds to 0 and pos is -1, which
  // throws below.
  const long long pos =
      n % 2 == 0 ? n / 2 - 1 : static_cast<long long>(RoundHalfEven(static_cast<double>(n) * 0.5)) - 1;
  if (pos < 0 || pos >= n) throw OutOfRangeError();
  return sorted[static_cast<std::size_t>(pos)];
}

float ListExtension::Variance(const std::vector<float>& list) { return Variance(list, Mean(list)); }

float ListExtension::Variance(const std::vector<float>& list, float mean) {
  float sum = 0;
  for (float v : list) sum += (mean - v) * (mean - v);
  // Converting before subtracting gives an empty list the divisor -1; the unsigned size minus one
  // would wrap.
  return sum / (static_cast<float>(list.size()) - 1.0f);
}

}  // namespace Korvi
