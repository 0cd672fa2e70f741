#pragma once
// The local backend's TLS identity: a self-signed leaf certificate (not a CA)
// for 127.0.0.1 and localhost, made with OpenSSL on first use and kept in the
// data folder. The client trusts exactly this certificate, for the backend's
// address only, through its extra-CA setting; nothing turns verification off.
// A certificate that the key beside it signs for any other name is not trusted.

#include <string>

namespace backend {

struct DevCertificate {
  std::string certFile;  // PEM certificate, also the file the client trusts
  std::string keyFile;   // PEM private key, readable by the user only

  /// Makes the pair under `folder` unless both files already exist.
  /// Throws std::runtime_error when OpenSSL or the file system fails.
  static DevCertificate Ensure(const std::string& folder);
};

}  // namespace backend
