/*
 * Computes MD5 and SHA-1 digests through OpenSSL's EVP interface and writes bytes as hex. Each
 * digest overload runs the same sequence on a context of its own: Begin, then Feed for the data,
 * then Finish once. A step that OpenSSL refuses throws std::runtime_error, and the owning pointer
 * frees the context on that path too.
 */
#include "platform/crypto/Hash.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

struct MdDeleter {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdContext = std::unique_ptr<EVP_MD_CTX, MdDeleter>;

// Fetched once: a digest named by EVP_md5() and the like is looked up among the
// providers again at every initialisation, which costs more than hashing a
// short text.
const EVP_MD* Fetched(const char* name) {
  EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
  if (!md) throw std::runtime_error(std::string("digest unavailable: ") + name);
  return md;  // kept for the process
}

const EVP_MD* Md5Algorithm() {
  // Initialised on first use, once even when several threads arrive together. If Fetched throws,
  // the next call tries again.
  static const EVP_MD* md = Fetched("MD5");
  return md;
}

const EVP_MD* Sha1Algorithm() {
  static const EVP_MD* md = Fetched("SHA1");
  return md;
}

MdContext Begin(const EVP_MD* md) {
  MdContext ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) throw std::runtime_error("digest initialisation failed");
  return ctx;
}

void Feed(EVP_MD_CTX* ctx, const void* data, std::size_t size) {
  // An empty view may carry a null pointer, so zero bytes skip the call; Finish still yields the
  // digest of empty input.
  if (size != 0 && EVP_DigestUpdate(ctx, data, size) != 1) throw std::runtime_error("digest update failed");
}

template <std::size_t N>
std::array<std::uint8_t, N> Finish(EVP_MD_CTX* ctx) {
  std::array<std::uint8_t, N> out{};
  unsigned int length = 0;
  // N has to match the algorithm given to Begin, since OpenSSL writes the whole digest into out
  // before length can be compared.
  if (EVP_DigestFinal_ex(ctx, out.data(), &length) != 1 || length != N) throw std::runtime_error("digest failed");
  return out;
}

}  // namespace

Hash::Md5Digest Hash::Md5(std::span<const std::uint8_t> bytes) {
  auto ctx = Begin(Md5Algorithm());
  Feed(ctx.get(), bytes.data(), bytes.size());
  return Finish<16>(ctx.get());
}

Hash::Md5Digest Hash::Md5(std::string_view text) {
  auto ctx = Begin(Md5Algorithm());
  Feed(ctx.get(), text.data(), text.size());
  return Finish<16>(ctx.get());
}

Hash::Md5Digest Hash::Md5(std::istream& stream) {
  auto ctx = Begin(Md5Algorithm());
  std::vector<char> buffer(64 * 1024);
  while (stream) {
    stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read may come up short, so gcount tells how much to hash: 100000 bytes arrive as
    // 65536 and then 34464.
    Feed(ctx.get(), buffer.data(), static_cast<std::size_t>(stream.gcount()));
  }
  // A short read at the end sets failbit as well, so badbit is what tells a read error from a
  // normal end.
  if (stream.bad()) throw std::runtime_error("stream read failed");
  return Finish<16>(ctx.get());
}

Hash::Sha1Digest Hash::Sha1(std::span<const std::uint8_t> bytes) {
  auto ctx = Begin(Sha1Algorithm());
  Feed(ctx.get(), bytes.data(), bytes.size());
  return Finish<20>(ctx.get());
}

Hash::Sha1Digest Hash::Sha1(std::string_view text) {
  auto ctx = Begin(Sha1Algorithm());
  Feed(ctx.get(), text.data(), text.size());
  return Finish<20>(ctx.get());
}

std::string Hash::ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // High nibble first, and leading zeros stay: 0x0A becomes "0a".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

}  // namespace engine
