#pragma once
// The local backend for benchmarks that talk to it: started in-process on a
// free loopback port with its files under `dataDir`, and the game's backend
// client pointed at it. Link cushion_backend to use it.

#include <memory>
#include <string>

#include "online/service/ApiKeyObfuscator.h"
#include "online/service/GameService.h"
#include "testing/backend/src/BackendServer.h"

namespace bench {

inline std::unique_ptr<backend::BackendServer> StartLocalBackend(const std::string& dataDir) {
  GameServiceSettings settings = GameServiceSettings::Load();
  backend::BackendOptions options;
  options.dataDir = dataDir;
  options.key = ApiKeyObfuscator::GetES(settings.apiCipherKey.d, settings.apiCipherKey.o, settings.apiCipherKey.k);
  auto server = std::make_unique<backend::BackendServer>(options);
  server->Start();
  settings.apiHost = server->BaseUrl();
  settings.extraCaFile = server->CertificateFile();
  GameService::Configure(settings);
  return server;
}

}  // namespace bench
