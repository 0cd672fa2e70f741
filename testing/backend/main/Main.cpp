// cushion-backend: serves the local backend until interrupted.
//   cushion-backend [--port N] [--data DIR]
// The key is the client's own, read from its settings; the TLS certificate is
// made under DIR/tls on first start, and the client trusts it through its
// extra-CA setting.

#include "online/service/GameService.h"
#include "testing/backend/src/BackendServer.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  backend::BackendOptions options;
  options.port = 18443;
  options.dataDir = SecretStore::DataFolder() + "/backend";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--port") == 0) options.port = std::stoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--data") == 0) options.dataDir = argv[i + 1];
    else {
      std::fprintf(stderr, "usage: %s [--port N] [--data DIR]\n", argv[0]);
      return 2;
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
