#include "platform/crypto/Rijndael256.h"

#include <cstring>
#include <stdexcept>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CUSHION_HAS_AESNI_PATH 1
#endif

namespace engine {
namespace {

constexpr int kNb = 8;  // columns of the state
// Row r of the state moves left by kShift[r] columns; these are the offsets
// for an eight-column state, which differ from AES's (0, 1, 2, 3).
constexpr int kShift[4] = {0, 1, 3, 4};

std::uint8_t Xtime(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = Xtime(a);
    b >>= 1;
  }
  return r;
}

struct Tables {
  std::uint8_t sbox[256];
  std::uint8_t inv[256];
  std::uint8_t m2[256], m3[256], m9[256], m11[256], m13[256], m14[256];
  // Encryption round tables: SubBytes and MixColumns for one input row, packed
  // as a column word whose byte r is row r.
  std::uint32_t te[4][256];
  // Source byte of each state byte after ShiftRows and after its inverse.
  std::uint8_t shiftFrom[32], unshiftFrom[32];

  Tables() {
    for (int i = 0; i < 256; ++i) {
      // Multiplicative inverse in GF(2^8) (0 maps to 0), then the affine map.
      std::uint8_t x = 0;
      if (i != 0) {
        for (int j = 1; j < 256; ++j) {
          if (Mul(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)) == 1) {
            x = static_cast<std::uint8_t>(j);
            break;
          }
        }
      }
      std::uint8_t s = x;
      for (int k = 1; k <= 4; ++k) s ^= static_cast<std::uint8_t>((x << k) | (x >> (8 - k)));
      s ^= 0x63;
      sbox[i] = s;
      inv[s] = static_cast<std::uint8_t>(i);
    }
    for (int i = 0; i < 256; ++i) {
      auto b = static_cast<std::uint8_t>(i);
      m2[i] = Mul(b, 2);
      m3[i] = Mul(b, 3);
      m9[i] = Mul(b, 9);
      m11[i] = Mul(b, 11);
      m13[i] = Mul(b, 13);
      m14[i] = Mul(b, 14);
    }
    auto pack = [](std::uint32_t r0, std::uint32_t r1, std::uint32_t r2, std::uint32_t r3) {
      return r0 | (r1 << 8) | (r2 << 16) | (r3 << 24);
    };
    for (int i = 0; i < 256; ++i) {
      std::uint32_t s1 = sbox[i], s2 = m2[sbox[i]], s3 = m3[sbox[i]];
      te[0][i] = pack(s2, s1, s1, s3);
      te[1][i] = pack(s3, s2, s1, s1);
      te[2][i] = pack(s1, s3, s2, s1);
      te[3][i] = pack(s1, s1, s3, s2);
    }
    for (int c = 0; c < kNb; ++c) {
      for (int r = 0; r < 4; ++r) {
        shiftFrom[c * 4 + r] = static_cast<std::uint8_t>(((c + kShift[r]) % kNb) * 4 + r);
        unshiftFrom[c * 4 + r] = static_cast<std::uint8_t>(((c + kNb - kShift[r]) % kNb) * 4 + r);
      }
    }
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

void AddRoundKey(std::uint8_t* s, const std::uint8_t* k) {
  for (std::size_t i = 0; i < Rijndael256::kBlockSize; ++i) s[i] ^= k[i];
}

// The state is column-major: byte i sits in row i % 4, column i / 4.
void SubShift(std::uint8_t* s, const std::uint8_t* box, const std::uint8_t* from) {
  std::uint8_t t[Rijndael256::kBlockSize];
  for (std::size_t i = 0; i < Rijndael256::kBlockSize; ++i) t[i] = box[s[from[i]]];
  std::memcpy(s, t, sizeof t);
}

void InvMixColumns(std::uint8_t* s, const Tables& t) {
  for (int c = 0; c < kNb; ++c) {
    std::uint8_t* col = s + c * 4;
    std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = t.m14[a0] ^ t.m11[a1] ^ t.m13[a2] ^ t.m9[a3];
    col[1] = t.m9[a0] ^ t.m14[a1] ^ t.m11[a2] ^ t.m13[a3];
    col[2] = t.m13[a0] ^ t.m9[a1] ^ t.m14[a2] ^ t.m11[a3];
    col[3] = t.m11[a0] ^ t.m13[a1] ^ t.m9[a2] ^ t.m14[a3];
  }
}

std::uint32_t LoadWord(const std::uint8_t* b) {
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t> key) {
  const std::size_t nk = key.size() / 4;
  if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
    throw std::invalid_argument("Rijndael256: the key must be 16, 24 or 32 bytes long");
  }
  const Tables& t = T();
  // Key expansion over 4-byte words; the schedule needs more round constants
  // than AES's ten, so they are produced by doubling as it goes.
  const std::size_t total = kNb * (kRounds + 1);
  std::uint8_t* w = roundKeys_.data();
  std::memcpy(w, key.data(), key.size());
  std::uint8_t rcon = 1;
  for (std::size_t i = nk; i < total; ++i) {
    std::uint8_t temp[4];
    std::memcpy(temp, w + (i - 1) * 4, 4);
    if (i % nk == 0) {
      std::uint8_t first = temp[0];
      temp[0] = static_cast<std::uint8_t>(t.sbox[temp[1]] ^ rcon);
      temp[1] = t.sbox[temp[2]];
      temp[2] = t.sbox[temp[3]];
      temp[3] = t.sbox[first];
      rcon = Xtime(rcon);
    } else if (nk > 6 && i % nk == 4) {
      for (auto& b : temp) b = t.sbox[b];
    }
    for (int j = 0; j < 4; ++j) w[i * 4 + j] = static_cast<std::uint8_t>(w[(i - nk) * 4 + j] ^ temp[j]);
  }
  for (std::size_t i = 0; i < total; ++i) roundWords_[i] = LoadWord(w + i * 4);
}

void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  const Tables& t = T();
  const std::uint32_t* k = roundWords_.data();
  std::uint32_t w[kNb], n[kNb];
  for (int c = 0; c < kNb; ++c) w[c] = LoadWord(in + c * 4) ^ k[c];
  for (int round = 1; round < kRounds; ++round) {
    k += kNb;
    // Row r of the new column c comes from column c + shift[r] (shifts 0, 1, 3, 4).
    for (int c = 0; c < kNb; ++c) {
      n[c] = t.te[0][w[c] & 0xff] ^ t.te[1][(w[(c + 1) & 7] >> 8) & 0xff] ^ t.te[2][(w[(c + 3) & 7] >> 16) & 0xff] ^
             t.te[3][w[(c + 4) & 7] >> 24] ^ k[c];
    }
    std::memcpy(w, n, sizeof w);
  }
  k += kNb;
  for (int c = 0; c < kNb; ++c) {
    std::uint32_t v = static_cast<std::uint32_t>(t.sbox[w[c] & 0xff]) |
                      (static_cast<std::uint32_t>(t.sbox[(w[(c + 1) & 7] >> 8) & 0xff]) << 8) |
                      (static_cast<std::uint32_t>(t.sbox[(w[(c + 3) & 7] >> 16) & 0xff]) << 16) |
                      (static_cast<std::uint32_t>(t.sbox[w[(c + 4) & 7] >> 24]) << 24);
    v ^= k[c];
    out[c * 4 + 0] = static_cast<std::uint8_t>(v);
    out[c * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
    out[c * 4 + 2] = static_cast<std::uint8_t>(v >> 16);
    out[c * 4 + 3] = static_cast<std::uint8_t>(v >> 24);
  }
}

void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  const Tables& t = T();
  std::uint8_t s[kBlockSize];
  std::memcpy(s, in, kBlockSize);
  AddRoundKey(s, roundKeys_.data() + kRounds * kBlockSize);
  for (int round = kRounds - 1; round >= 1; --round) {
    SubShift(s, t.inv, t.unshiftFrom);
    AddRoundKey(s, roundKeys_.data() + round * kBlockSize);
    InvMixColumns(s, t);
  }
  SubShift(s, t.inv, t.unshiftFrom);
  AddRoundKey(s, roundKeys_.data());
  std::memcpy(out, s, kBlockSize);
}

#if defined(CUSHION_HAS_AESNI_PATH)
namespace {

// The processor's AES round instruction shifts the rows of a four-column half; Rijndael's
// eight-column shift (0, 1, 3, 4) crosses the halves. Before each round the bytes of both
// halves are regathered so that the instruction's own shift lands every byte where the
// wide shift would; SubBytes and MixColumns work byte by byte and column by column, so
// they are the same in both. masks[h][0] picks half h's bytes from the low half and
// masks[h][1] from the high half (0x80 clears a byte).
struct HalfGather {
  alignas(16) std::uint8_t masks[2][2][16];
  HalfGather() {
    for (int h = 0; h < 2; ++h)
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
          // The instruction moves input column (c + r) % 4 of row r to column c.
          const int to = ((c + r) % 4) * 4 + r;
          const int from = ((4 * h + c + kShift[r]) % kNb) * 4 + r;
          masks[h][0][to] = from < 16 ? static_cast<std::uint8_t>(from) : 0x80;
          masks[h][1][to] = from < 16 ? 0x80 : static_cast<std::uint8_t>(from - 16);
        }
  }
};

// Four blocks at a time, so that the rounds of one block run while another's wait.
__attribute__((target("aes,ssse3"))) void EncryptBlocksAesNi(const std::uint8_t* roundKeys, std::uint8_t* data,
                                                               std::size_t blocks) {
  static const HalfGather gather;
  const __m128i* m = reinterpret_cast<const __m128i*>(gather.masks);
  const __m128i lo0 = _mm_load_si128(m + 0), hi0 = _mm_load_si128(m + 1);
  const __m128i lo1 = _mm_load_si128(m + 2), hi1 = _mm_load_si128(m + 3);
  __m128i keys[2 * (Rijndael256::kRounds + 1)];
  for (int i = 0; i < 2 * (Rijndael256::kRounds + 1); ++i)
    keys[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roundKeys + 16 * i));
  constexpr std::size_t kLanes = 4;
  auto run = [&](std::uint8_t* at, std::size_t lanes) __attribute__((target("aes,ssse3"))) {
    __m128i a[kLanes], b[kLanes];
    for (std::size_t l = 0; l < lanes; ++l) {
      a[l] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 32 * l)), keys[0]);
      b[l] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 32 * l + 16)), keys[1]);
    }
    for (int round = 1; round <= Rijndael256::kRounds; ++round) {
      const __m128i k0 = keys[2 * round], k1 = keys[2 * round + 1];
      for (std::size_t l = 0; l < lanes; ++l) {
        const __m128i t0 = _mm_or_si128(_mm_shuffle_epi8(a[l], lo0), _mm_shuffle_epi8(b[l], hi0));
        const __m128i t1 = _mm_or_si128(_mm_shuffle_epi8(a[l], lo1), _mm_shuffle_epi8(b[l], hi1));
        if (round < Rijndael256::kRounds) {
          a[l] = _mm_aesenc_si128(t0, k0), b[l] = _mm_aesenc_si128(t1, k1);
        } else {
          a[l] = _mm_aesenclast_si128(t0, k0), b[l] = _mm_aesenclast_si128(t1, k1);
        }
      }
    }
    for (std::size_t l = 0; l < lanes; ++l) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 32 * l), a[l]);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 32 * l + 16), b[l]);
    }
  };
  std::size_t b = 0;
  for (; b + kLanes <= blocks; b += kLanes) run(data + 32 * b, kLanes);
  if (b < blocks) run(data + 32 * b, blocks - b);
}

bool HasAesNi() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("aes") && __builtin_cpu_supports("ssse3");
}

}  // namespace
#endif

void Rijndael256::EncryptBlocks(std::uint8_t* data, std::size_t blocks) const {
#if defined(CUSHION_HAS_AESNI_PATH)
  static const bool aesni = HasAesNi();
  if (aesni) {
    EncryptBlocksAesNi(roundKeys_.data(), data, blocks);
    return;
  }
#endif
  for (std::size_t b = 0; b < blocks; ++b) EncryptBlock(data + b * kBlockSize, data + b * kBlockSize);
}

std::vector<std::uint8_t> Rijndael256::EncryptEcbZeroPadded(std::span<const std::uint8_t> plain) const {
  const std::size_t blocks = (plain.size() + kBlockSize - 1) / kBlockSize;
  std::vector<std::uint8_t> out(blocks * kBlockSize, 0);
  if (!plain.empty()) std::memcpy(out.data(), plain.data(), plain.size());
  EncryptBlocks(out.data(), blocks);
  return out;
}

std::vector<std::uint8_t> Rijndael256::DecryptEcb(std::span<const std::uint8_t> cipher) const {
  if (cipher.size() % kBlockSize != 0) {
    throw std::invalid_argument("Rijndael256: the cipher text is not a whole number of 32-byte blocks");
  }
  std::vector<std::uint8_t> out(cipher.begin(), cipher.end());
  for (std::size_t b = 0; b < out.size() / kBlockSize; ++b) {
    DecryptBlock(out.data() + b * kBlockSize, out.data() + b * kBlockSize);
  }
  return out;
}

}  // namespace engine
