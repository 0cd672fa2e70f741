/*
 * Turns numeric or text seeds into generator state, and that state into single-precision draws. A
 * text seed is first reduced to 32 bits and then handed to the numeric Seed overload: TextSeed
 * does this by hashing, while Xor128 folds the characters itself. EngineRandom keeps no state of
 * its own and forwards to GlobalRandom; the others advance their own members on each draw.
 */
#include "foundation/math/RandomNumberGenerators.h"

#include <cstring>

#include "foundation/runtime/Errors.h"
#include "foundation/runtime/Utf16.h"
#include "platform/crypto/Hash.h"
#include "platform/engine/Random.h"

namespace Korvi {

std::int32_t TextSeed(const std::optional<std::string>& seed) {
  if (!seed) throw ArgumentNullError("s");
  auto digest = engine::Hash::Sha1(std::string_view(*seed));
  // Each byte is widened before shifting, so the result does not depend on host byte order: bytes
  // 01 02 03 04 give 0x04030201.
  std::uint32_t v = std::uint32_t{digest[0]} | std::uint32_t{digest[1]} << 8 | std::uint32_t{digest[2]} << 16 |
                    std::uint32_t{digest[3]} << 24;
  return static_cast<std::int32_t>(v);
}

void MersenneTwister::Seed(std::uint32_t s) {
  mt_[0] = s;
  for (std::uint32_t i = 1; i < 624; i++) mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + i;
  index_ = 0;
}

void MersenneTwister::Seed(const std::optional<std::string>& seed) {
  Seed(static_cast<std::uint32_t>(TextSeed(seed)));
}

void MersenneTwister::Generate() {
  for (int i = 0; i < 624; i++) {
    std::uint32_t y = (mt_[i] & 0x80000000u) | (mt_[(i + 1) % 624] & 0x7fffffffu);
    // The update is in place and must run upwards: from i = 227 on, (i + 397) % 624 wraps to words
    // already renewed in this pass.
    mt_[i] = mt_[(i + 397) % 624] ^ (y >> 1);
    if (y & 1u) mt_[i] ^= 0x9908B0DFu;
  }
}

std::uint32_t MersenneTwister::NextUInt() {
  // Index 0 means the block is used up or freshly seeded, so Seed must leave index_ at 0.
  if (index_ == 0) Generate();
  std::uint32_t y = mt_[index_];
  index_ = (index_ + 1) % 624;
  // Tempering changes only the local copy; the stored word feeds the next Generate unaltered.
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

float MersenneTwister::Next() { return static_cast<float>(NextUInt() * (1.0 / 4294967296.0)); }

void SystemRandom::Seed(std::uint32_t seed) { rng_ = std::make_unique<SubtractiveRandom>(static_cast<int>(seed)); }
void SystemRandom::Seed(const std::optional<std::string>& seed) { Seed(static_cast<std::uint32_t>(TextSeed(seed))); }
// The largest sample, 2147483646, rounds up to 1.0f when narrowed, so 1 can come out.
float SystemRandom::Next() { return static_cast<float>(rng_->Next() * (1.0 / 2147483648.0)); }

void EngineRandom::Seed(std::uint32_t seed) { GlobalRandom::InitState(static_cast<int>(seed)); }
void EngineRandom::Seed(const std::optional<std::string>& seed) { Seed(static_cast<std::uint32_t>(TextSeed(seed))); }
float EngineRandom::Next() { return GlobalRandom::value(); }

std::uint32_t Xor128::Step() { return engine::Xorshift128Step(x, y, z, w); }

void Xor128::Seed(std::uint32_t seed) {
  x = seed;
  y = z = w = 0;
  // The discarded steps spread the seed, which starts in x alone, over the other words.
  for (int i = 0; i < 64; i++) Step();
}

void Xor128::Seed(const std::optional<std::string>& seed) {
  std::string text;
  if (!seed || seed->empty()) {
    // The upper bound is exclusive, so 65..90 are drawn; this advances the global source by eight
    // draws.
    for (int i = 0; i < 8; i++) text.push_back(static_cast<char>(GlobalRandom::Range(65, 91)));
  } else {
    text = *seed;
  }
  std::uint32_t s = 0;
  // XOR ignores order: "AB" and "BA" both give 65 ^ 66 = 3.
  for (char16_t unit : Utf16::FromUtf8(text)) s ^= unit;
  Seed(s);
}

float Xor128::Next() { return static_cast<float>(static_cast<double>(Step()) * (1.0 / 4294967296.0)); }

void XorshiftPlus::Seed(std::uint32_t seed) {
  // A factor of 0 would clear both words and leave the generator stuck at 0.
  std::uint64_t s = seed == 0 ? 1 : seed;
  A *= s;
  B *= s;
}

void XorshiftPlus::Seed(const std::optional<std::string>& seed) { Seed(static_cast<std::uint32_t>(TextSeed(seed))); }

float XorshiftPlus::Next() {
  std::uint64_t s1 = A;
  const std::uint64_t s0 = B;
  A = s0;
  s1 ^= s1 << 23;
  B = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  // The sum wraps modulo 2^64 before it is scaled.
  return static_cast<float>(static_cast<double>(B + s0) * (1.0 / 18446744073709551616.0));
}

}  // namespace Korvi
