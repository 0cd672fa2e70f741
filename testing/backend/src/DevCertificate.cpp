/*
 * Makes a key and a self-signed certificate on disk, or hands back the pair already there. Ensure
 * reuses a pair when both files exist and IsLeaf accepts the certificate; otherwise it builds both
 * in memory, adds the extensions, signs, and only then writes. The signature covers the
 * extensions, so nothing may change the certificate after X509_sign.
 */
#include "testing/backend/src/DevCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace backend {
namespace {

template <class T, void (*F)(T*)>
struct Deleter {
  void operator()(T* p) const { F(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

// Issuer and subject are the same certificate because it signs itself. The "hash" value is
// computed from the certificate's public key, so that key must be set first. X509_add_ext stores a
// copy, hence the free.
void AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("DevCertificate: cannot build an extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// The mode is set while the file is still empty, before any key bytes reach it. The rename then
// puts the finished file at `path` in one step; when the writer fails, the old file stays.
void Write(const std::string& path, mode_t mode, const std::function<int(FILE*)>& writer) {
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) throw std::runtime_error("DevCertificate: cannot write " + path);
  ::chmod(temp.c_str(), mode);
  int ok = writer(f);
  std::fclose(f);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw std::runtime_error("DevCertificate: cannot write " + path);
  }
}

// A certificate made by an older backend was a CA, which a client that trusts it
// would accept for any host; such a pair is made again.
bool IsLeaf(const std::string& certFile) {
  FILE* f = std::fopen(certFile.c_str(), "rb");
  if (!f) return false;
  CertPtr cert(PEM_read_X509(f, nullptr, nullptr, nullptr));
  std::fclose(f);
  return cert && X509_check_ca(cert.get()) == 0;
}

}  // namespace

DevCertificate DevCertificate::Ensure(const std::string& folder) {
  namespace fs = std::filesystem;
  DevCertificate pair{folder + "/ca.pem", folder + "/key.pem"};
  if (fs::exists(pair.certFile) && fs::exists(pair.keyFile) && IsLeaf(pair.certFile)) return pair;
  fs::create_directories(folder);
  ::chmod(folder.c_str(), 0700);

  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) throw std::runtime_error("DevCertificate: cannot make a key");
  CertPtr cert(X509_new());
  // The field counts from 0: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::time(nullptr)));
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 825);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Cushion local backend"),
                             -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  // A leaf: its key signs handshakes, never other certificates.
  AddExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature");
  AddExtension(cert.get(), NID_ext_key_usage, "serverAuth");
  AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  AddExtension(cert.get(), NID_subject_key_identifier, "hash");
  if (!X509_sign(cert.get(), key.get(), EVP_sha256())) throw std::runtime_error("DevCertificate: cannot sign");

  // The key goes first. If the certificate write then fails on a first run, or while a CA
  // certificate is being replaced, the folder holds no leaf certificate and the next Ensure starts
  // over; the other order could leave a new certificate beside an old key.
  Write(pair.keyFile, 0600, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  Write(pair.certFile, 0644, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
  return pair;
}

}  // namespace backend
