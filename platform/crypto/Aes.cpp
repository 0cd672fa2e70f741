/*
 * Runs AES-CBC through OpenSSL's EVP interface. Both public methods go through Run, which checks
 * the lengths, then initialises, updates and finalises one context per call.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {
namespace {

// The key's length alone selects AES-128, AES-192 or AES-256.
const EVP_CIPHER* CipherFor(std::size_t keyLength) {
  switch (keyLength) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      throw std::invalid_argument("AES key must be 16, 24 or 32 bytes");
  }
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

std::vector<std::uint8_t> Run(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                              std::span<const std::uint8_t> input) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (iv.size() != Aes::kBlockSize) throw std::invalid_argument("AES IV must be 16 bytes");
  // Padded cipher text is whole blocks. Empty input passes this check but fails at the final step,
  // which expects a padding block.
  if (!encrypt && input.size() % Aes::kBlockSize != 0) throw CryptoError("cipher text length is not a multiple of 16");

  // The smart pointer frees the context on the throwing paths too.
  Context ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::bad_alloc();
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    throw CryptoError("AES initialisation failed");

  // Padding adds at most one block: 20 bytes of plain text get a 36-byte buffer, of which 32 are
  // used.
  std::vector<std::uint8_t> out(input.size() + Aes::kBlockSize);
  int written = 0;
  if (!input.empty() &&
      EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CryptoError("AES transformation failed");
  int last = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw CryptoError(encrypt ? "AES transformation failed" : "padding is invalid");
  // Drops the unused tail; when deciphering, that includes the removed padding.
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

std::vector<std::uint8_t> Aes::EncryptCbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                          std::span<const std::uint8_t> plain) {
  return Run(true, key, iv, plain);
}

std::vector<std::uint8_t> Aes::DecryptCbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                          std::span<const std::uint8_t> cipher) {
  return Run(false, key, iv, cipher);
}

}  // namespace engine
