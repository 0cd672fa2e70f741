// cushion-backend: serves the local backend until interrupted.
//   cushion-backend [--port N] [--data DIR]
// The key is the client's own, read from its settings; the TLS certificate is
// made under DIR/tls on first start, and the client trusts it through its
// extra-CA setting.

#include "online/service/GameService.h"
#include "testing/backend/src/BackendServer.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// The number of a port, 1 to 65535, written in decimal digits alone.
bool ParsePort(const char* text, int& port) {
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [at, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || at != end || at == text || value < 1 || value > 65535) return false;
  port = value;
  return true;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--port N] [--data DIR]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  backend::BackendOptions options;
  options.port = 18443;
  options.dataDir = SecretStore::DataFolder() + "/backend";
  // Every option takes a value; anything else (--help among it) is answered with the usage.
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage(argv[0]);
    if (std::strcmp(argv[i], "--port") == 0) {
      if (!ParsePort(argv[i + 1], options.port)) {
        std::fprintf(stderr, "%s: --port wants a port number from 1 to 65535, not '%s'\n", argv[0], argv[i + 1]);
        return Usage(argv[0]);
      }
    } else if (std::strcmp(argv[i], "--data") == 0) {
      options.dataDir = argv[i + 1];
    } else {
      return Usage(argv[0]);
    }
  }
  try {
    const auto settings = GameServiceSettings::Load();
    options.key = ApiKeyObfuscator::GetES(settings.apiCipherKey.d, settings.apiCipherKey.o, settings.apiCipherKey.k);
    backend::BackendServer server(options);
    server.Start();
    std::printf("cushion-backend: serving %s (certificate %s)\n", server.BaseUrl().c_str(),
                server.CertificateFile().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cushion-backend: %s\n", e.what());
    return 1;
  }
  return 0;
}
