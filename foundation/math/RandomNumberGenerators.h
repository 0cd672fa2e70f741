#pragma once
// Interchangeable pseudo-random generators behind one interface. Each draw is
// scaled into the unit interval. Not shared between threads.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/math/RandomSource.h"

namespace Korvi {

class IRandomNumberGenerator {
 public:
  virtual ~IRandomNumberGenerator() = default;
  virtual void Seed(std::uint32_t seed) = 0;
  /// A text seed; std::nullopt stands for a null text.
  virtual void Seed(const std::optional<std::string>& seed) = 0;
  virtual float Next() = 0;
};

/// The text seed shared by the SHA-1 seeded generators: the first four bytes
/// of the SHA-1 of the UTF-8 text, little-endian, as a signed integer. A null
/// text throws ArgumentNullError.
std::int32_t TextSeed(const std::optional<std::string>& seed);

/// MT19937.
class MersenneTwister final : public IRandomNumberGenerator {
 public:
  MersenneTwister() { Seed(std::uint32_t{1}); }
  explicit MersenneTwister(int seed) { Seed(static_cast<std::uint32_t>(seed)); }
  explicit MersenneTwister(const std::optional<std::string>& seed) { Seed(seed); }
  void Seed(std::uint32_t seed) override;
  void Seed(const std::optional<std::string>& seed) override;
  /// The next raw 32-bit output.
  std::uint32_t NextUInt();
  /// NextUInt() x 2^-32 in single precision.
  float Next() override;

 private:
  void Generate();
  std::array<std::uint32_t, 624> mt_{};
  int index_ = 0;
};

/// The runtime's subtractive generator.
class SystemRandom final : public IRandomNumberGenerator {
 public:
  SystemRandom() { Seed(std::uint32_t{1}); }
  explicit SystemRandom(int seed) { Seed(static_cast<std::uint32_t>(seed)); }
  explicit SystemRandom(const std::optional<std::string>& seed) { Seed(seed); }
  void Seed(std::uint32_t seed) override;
  void Seed(const std::optional<std::string>& seed) override;
  float Next() override;

 private:
  std::unique_ptr<SubtractiveRandom> rng_;
};

/// Drives the engine's global random source, which it shares with every other
/// engine-random user: seeding it reseeds them all.
class EngineRandom final : public IRandomNumberGenerator {
 public:
  EngineRandom() { Seed(std::uint32_t{1}); }
  explicit EngineRandom(int seed) { Seed(static_cast<std::uint32_t>(seed)); }
  explicit EngineRandom(const std::optional<std::string>& seed) { Seed(seed); }
  void Seed(std::uint32_t seed) override;
  void Seed(const std::optional<std::string>& seed) override;
  float Next() override;
};

/// Marsaglia's xorshift128.
class Xor128 final : public IRandomNumberGenerator {
 public:
  Xor128() = default;
  explicit Xor128(int seed) { Seed(static_cast<std::uint32_t>(seed)); }
  explicit Xor128(const std::optional<std::string>& seed) { Seed(seed); }
  /// x = seed, the rest 0, then 64 discarded steps.
  void Seed(std::uint32_t seed) override;
  /// The XOR of the text's UTF-16 units; a null or empty text is first
  /// replaced by eight capitals drawn from the engine's global source.
  void Seed(const std::optional<std::string>& seed) override;
  float Next() override;
  /// All words 0: every later draw is 0.
  void Reset() { x = y = z = w = 0; }

  std::uint32_t x = 0xD2A0016A, y = 0x82C0C9C1, z = 0xE232AA40, w = 0x19A6753B;

 private:
  std::uint32_t Step();
};

/// Vigna's xorshift128+ (shifts 23, 17, 26).
class XorshiftPlus final : public IRandomNumberGenerator {
 public:
  XorshiftPlus() = default;
  explicit XorshiftPlus(int seed) { Seed(static_cast<std::uint32_t>(seed)); }
  explicit XorshiftPlus(const std::optional<std::string>& seed) { Seed(seed); }
  /// Multiplies both state words by the seed (0 taken as 1): seeding
  /// compounds with the state the generator already has.
  void Seed(std::uint32_t seed) override;
  void Seed(const std::optional<std::string>& seed) override;
  float Next() override;

  std::uint64_t A = 181353, B = 7;
};

}  // namespace Korvi
