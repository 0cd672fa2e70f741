#pragma once
// Shared fakes for the backend client's tests: a host with a hand-driven
// clock, server records that mirror balances into a small game-data struct, a
// transport that holds posts until the test answers them, and a fixture that
// runs the local backend on a free loopback port.

#include "online/service/ApiCipher.h"
#include "online/service/GameService.h"
#include "platform/net/HttpClient.h"
#include "testing/backend/src/BackendServer.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace online_test {

using Json = nlohmann::ordered_json;

class FakeHost : public OnlineHost {
 public:
  std::map<std::string, std::string> prefs;
  bool online = true;
  double realtime = 100.0;
  std::int64_t unix = 1'800'000'000;
  std::string playerId = "player-1";
  Balances balances{300, 0, 5, 1, 3, 0};
  int rewardCoin = 0, searchedCoin = 0;

  std::string GetPref(const std::string& key, const std::string& fallback) override {
    auto [it, inserted] = prefs.try_emplace(key, fallback);
    return it->second;
  }
  void SetPref(const std::string& key, const std::string& value) override { prefs[key] = value; }
  bool CanUseInternet() override { return online; }
  std::string DeviceType() override { return "8"; }
  std::string CountryCode() override { return "GB"; }
  std::string LanguageCode() override { return "en"; }
  std::string AppVersion() override { return "1.2.3"; }
  std::string PlayerId() override { return playerId; }
  double RealtimeSinceStartup() override { return realtime; }
  std::int64_t UnixTime() override { return unix; }
  Balances CurrentBalances() override { return balances; }
  int RewardCoin() override { return rewardCoin; }
  int SearchedCoin() override { return searchedCoin; }
};

/// The balances that answers carry, applied all together or not at all.
struct FakeGameData {
  int coin = -1, ruby = -1, life = -1, tket = -1, hint = -1;
  int applied = 0;  // answers committed
};

class FakeRecords : public ServerRecords {
 public:
  explicit FakeRecords(FakeGameData& data) : data_(data) {}
  void Prepare(std::string_view key, const Json* object) override;
  void Commit() override;
  void Discard() override { pending_.clear(); }

 private:
  FakeGameData& data_;
  std::vector<std::pair<int*, int>> pending_;
};

/// Holds every post until the test answers it.
class FakeTransport : public ApiTransport {
 public:
  struct Post {
    std::string url, form;
    std::chrono::milliseconds timeout;
    Completion completion;
  };
  std::deque<Post> posts;

  void Post(const std::string& url, std::string formText, std::chrono::milliseconds timeout,
            Completion completion) override {
    posts.push_back({url, std::move(formText), timeout, std::move(completion)});
  }
  /// Answers the oldest post.
  void Answer(long status, const std::string& body);
  void Fail(const std::string& error);
  /// The deciphered "_p" (or another field) of the oldest post.
  std::string Field(const std::string& name, std::size_t index = 0) const;
  std::string DecodedField(const std::string& name, std::size_t index = 0) const;
};

ApiCipher::Key SettingsKey();
/// An envelope whose "b" enciphers `body` with the settings key.
std::string Envelope(const std::string& body, int c = 0);
std::filesystem::path FreshFolder(const std::string& name);
/// A local backend keeping its files in `dataDir`, started on `port` (0: a free loopback port).
std::unique_ptr<backend::BackendServer> StartBackend(const std::string& dataDir, int port = 0);

/// The client installed over fakes (and a FakeTransport), with fresh run state.
class ClientFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  FakeGameData gameData;
  std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
  std::shared_ptr<SecretStore> secrets;
  std::filesystem::path folder;
};

/// The local backend on a free loopback port under `folder`, and the client
/// installed over the real curl transport and pointed at it; stopped when destroyed.
class LocalBackend {
 public:
  LocalBackend(const std::filesystem::path& folder, std::shared_ptr<OnlineHost> host,
               std::shared_ptr<ServerRecords> records);
  ~LocalBackend();

  /// Polls the HTTP client frame by frame until `done` or the frame budget runs
  /// out; returns the frames stepped.
  static int RunFrames(const std::function<bool()>& done, int maxFrames = 5000);

  std::unique_ptr<backend::BackendServer> server;
  std::shared_ptr<SecretStore> secrets;
  GameServiceSettings settings;
};

/// The client over the real curl transport, talking to a local backend.
class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  int RunFrames(const std::function<bool()>& done, int maxFrames = 5000);

  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  FakeGameData gameData;
  backend::BackendServer* server = nullptr;  // weak: the local backend's
  std::shared_ptr<SecretStore> secrets;
  std::filesystem::path folder;
  GameServiceSettings settings;

 private:
  std::unique_ptr<LocalBackend> local_;
};

}  // namespace online_test
