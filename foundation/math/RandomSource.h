#pragma once
// The engine's one global random source and the seedable general-purpose
// generator that the math utilities draw from.
//
// Both sit behind small interfaces so that tests can script exactly which
// numbers come out; the defaults are ordinary generators.

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace Korvi {

/// The engine's global random source: every engine-random user shares it, so
/// reseeding it (MathUtil::GetRandom does) affects them all.
class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  /// Restarts the sequence from `seed`.
  virtual void InitState(int seed) = 0;
  /// An integer in [minInclusive, maxExclusive); min itself when the bounds are
  /// equal; with min > max the bounds are exchanged: (max, min].
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  /// A float in [0, 1], both ends included.
  virtual float value() = 0;
};

/// Static front of the global source. The default source is made on first use.
class GlobalRandom {
 public:
  static void InitState(int seed) { Source().InitState(seed); }
  static int Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
  /// A float between min and max, both ends included.
  static float Range(float min, float max) { return min + (max - min) * Source().value(); }
  static float value() { return Source().value(); }

  /// Installs `source` for every later call (tests); null restores the default.
  static void SetSource(std::shared_ptr<IRandomSource> source) { Slot() = std::move(source); }
  static IRandomSource& Source();

 private:
  // Header-only so that every library can draw from it without linking this one.
  static std::shared_ptr<IRandomSource>& Slot() {
    static std::shared_ptr<IRandomSource> source;
    return source;
  }
};

/// The default global source: a 32-bit Mersenne Twister seeded from the system.
class DefaultRandomSource final : public IRandomSource {
 public:
  DefaultRandomSource() : gen_(std::random_device{}()) {}
  void InitState(int seed) override { gen_.seed(static_cast<std::uint32_t>(seed)); }
  int Range(int minInclusive, int maxExclusive) override {
    if (minInclusive == maxExclusive) return minInclusive;
    std::int64_t lo = minInclusive < maxExclusive ? minInclusive : std::int64_t{maxExclusive} + 1;
    std::int64_t hi = minInclusive < maxExclusive ? std::int64_t{maxExclusive} - 1 : minInclusive;
    std::uniform_int_distribution<std::int64_t> d(lo, hi);
    return static_cast<int>(d(gen_));
  }
  /// Dividing by the largest raw value lets both 0 and 1 come out.
  float value() override { return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0); }

 private:
  std::mt19937 gen_;
};

inline IRandomSource& GlobalRandom::Source() {
  auto& s = Slot();
  if (!s) s = std::make_shared<DefaultRandomSource>();
  return *s;
}

/// A global source for tests: hands out the queued integers and floats in
/// order and records every seed. Running out of script throws std::logic_error
/// so a test never silently draws from nowhere.
class ScriptedRandomSource final : public IRandomSource {
 public:
  std::deque<int> ints;
  std::deque<float> floats;
  std::vector<int> seeds;
  /// The (min, max) of every Range call, in order.
  std::vector<std::pair<int, int>> rangeCalls;

  void InitState(int seed) override { seeds.push_back(seed); }
  int Range(int minInclusive, int maxExclusive) override {
    rangeCalls.emplace_back(minInclusive, maxExclusive);
    if (ints.empty()) throw std::logic_error("ScriptedRandomSource: no scripted integer left");
    int v = ints.front();
    ints.pop_front();
    return v;
  }
  float value() override {
    if (floats.empty()) throw std::logic_error("ScriptedRandomSource: no scripted float left");
    float v = floats.front();
    floats.pop_front();
    return v;
  }
};

/// The seedable general-purpose generator (the runtime's subtractive
/// generator in the original): integers in [0, max), [min, max), doubles in [0, 1).
class ISeededRandom {
 public:
  virtual ~ISeededRandom() = default;
  /// A non-negative integer below 2^31 - 1.
  virtual int Next() = 0;
  /// An integer in [0, max); throws std::invalid_argument for a negative max.
  virtual int Next(int max) = 0;
  /// An integer in [min, max); min when equal; throws std::invalid_argument when min > max.
  virtual int Next(int min, int max) = 0;
  /// A double in [0, 1).
  virtual double NextDouble() = 0;
};

/// Knuth's subtractive generator, seeded with a 32-bit integer.
class SubtractiveRandom final : public ISeededRandom {
 public:
  explicit SubtractiveRandom(int seed);
  int Next() override;
  int Next(int max) override;
  int Next(int min, int max) override;
  double NextDouble() override;

 private:
  int InternalSample();
  double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
  double LargeRangeSample();
  int seedArray_[56] = {};
  int inext_ = 0, inextp_ = 21;
};

/// A seeded generator for tests: doubles and integers come from the queues.
/// Next(max) and Next(min, max) take the next queued integer (checked to lie in
/// range); NextDouble the next queued double.
class ScriptedSeededRandom final : public ISeededRandom {
 public:
  std::deque<int> ints;
  std::deque<double> doubles;
  int draws = 0;

  int Next() override;
  int Next(int max) override;
  int Next(int min, int max) override;
  double NextDouble() override;
};

}  // namespace Korvi
