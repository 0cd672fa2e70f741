#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace engine {
namespace {

void Fill(std::uint8_t* data, std::size_t count) {
  if (count != 0 && RAND_bytes(data, static_cast<int>(count)) != 1)
    throw std::runtime_error("the random source failed");
}

}  // namespace

std::vector<std::uint8_t> SecureRandom::Bytes(std::size_t count) {
  std::vector<std::uint8_t> out(count);
  Fill(out.data(), count);
  return out;
}

std::vector<std::uint8_t> SecureRandom::NonZeroBytes(std::size_t count) {
  std::vector<std::uint8_t> out(count);
  Fill(out.data(), count);
  // Redraw zeros one at a time rather than mapping them, so the bytes stay uniform over 1..255.
  for (auto& b : out) {
    while (b == 0) Fill(&b, 1);
  }
  return out;
}

}  // namespace engine
