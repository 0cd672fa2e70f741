/*
 * Supplies the fakes and fixtures that let GameService run in a test, either against held posts or
 * against a local server over curl. Both fixtures install their parts, configure the settings and
 * then reset the static run state, so a test starts as a new run would. FakeTransport and Envelope
 * stand on opposite ends of one exchange: a test reads the enciphered request, then answers with a
 * body enciphered under the same key.
 */
#include "tests/online/support/OnlineTestSupport.h"

#include "online/service/JsonRead.h"
#include "platform/engine/StaticState.h"
#include "platform/net/Url.h"

#include <thread>

namespace online_test {

void FakeRecords::Prepare(std::string_view key, const Json* object) {
  // Like the real records: a balance record needs an object of integers.
  auto need = [&](const Json& o, const char* k, int* target) {
    // A balance the answer does not mention keeps its value, while one that is present but not an
    // integer refuses the answer.
    if (!o.contains(k)) return;
    auto v = JsonRead::Int(o, k, 0);
    if (!v) throw std::invalid_argument("not an integer");
    // Nothing is written yet, only the target's address and the new value are queued. An error in
    // a later record can thus be followed by Discard with the balances untouched.
    pending_.emplace_back(target, *v);
  };
  if (key == "money") {
    if (!object) throw std::invalid_argument("money is not an object");
    need(*object, "coin", &data_.coin);
    need(*object, "ruby", &data_.ruby);
  } else if (key == "items") {
    if (!object) throw std::invalid_argument("items is not an object");
    for (auto [k, target] : {std::pair{"20100", &data_.life}, {"20200", &data_.tket}, {"20400", &data_.hint}}) {
      if (!object->contains(k)) continue;
      if (!(*object)[k].is_object()) throw std::invalid_argument("item is not an object");
      need((*object)[k], "amount", target);
    }
  } else if (key == "noads" || key == "freeCoin" || key == "season") {
    if (!object) throw std::invalid_argument("record is not an object");
  }
}

// Counts one per answer, even when no balance was queued, so a test can tell that an answer was
// applied at all.
void FakeRecords::Commit() {
  for (auto [target, value] : pending_) *target = value;
  pending_.clear();
  data_.applied += 1;
}

void FakeTransport::Answer(long status, const std::string& body) {
  ASSERT_FALSE(posts.empty());
  // The post leaves the queue before its completion runs, so a call made from within the
  // completion is not mixed up with the one being answered.
  auto post = std::move(posts.front());
  posts.pop_front();
  engine::net::HttpResponse r;
  r.received = true;
  r.status = status;
  r.body = body;
  post.completion(r);
}

void FakeTransport::Fail(const std::string& error) {
  ASSERT_FALSE(posts.empty());
  auto post = std::move(posts.front());
  posts.pop_front();
  engine::net::HttpResponse r;
  r.error = error;
  post.completion(r);
}

std::string FakeTransport::Field(const std::string& name, std::size_t index) const {
  const std::string& form = posts.at(index).form;
  std::size_t start = 0;
  // Walks the segments between ampersands. At the last one "end" is the size of the form, so
  // "start" moves one past it and the loop stops.
  while (start <= form.size()) {
    std::size_t end = form.find('&', start);
    if (end == std::string::npos) end = form.size();
    std::string seg = form.substr(start, end - start);
    auto eq = seg.find('=');
    if (seg.substr(0, eq) == name) return engine::net::Url::Unescape(seg.substr(eq + 1), false);
    start = end + 1;
  }
  // Keeps a field that was not sent apart from one sent empty.
  return "<missing>";
}

std::string FakeTransport::DecodedField(const std::string& name, std::size_t index) const {
  std::string text = ApiCipher::Decode(Field(name, index), SettingsKey());
  // Cuts the cipher's zero padding, so tests can compare the exact text.
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  return text;
}

ApiCipher::Key SettingsKey() {
  // Rebuilt from the settings asset on the first call and kept for the rest of the process.
  static const ApiCipher::Key key = [] {
    auto s = GameServiceSettings::Load();
    return ApiKeyObfuscator::GetES(s.apiCipherKey.d, s.apiCipherKey.o, s.apiCipherKey.k);
  }();
  return key;
}

std::string Envelope(const std::string& body, int c) {
  return Json{{"c", c}, {"e", ""}, {"b", ApiCipher::Encode(body, SettingsKey())}}.dump();
}

std::filesystem::path FreshFolder(const std::string& name) {
  auto base = std::filesystem::temp_directory_path() / ("cushion-online-" + std::to_string(::getpid()));
  auto dir = base / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

namespace {
// Suite and test name together give each test its own folder. It must be called while a test is
// running, since current_test_info is null otherwise.
std::string TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}
}  // namespace

void ClientFixture::SetUp() {
  folder = FreshFolder(TestName());
  secrets = std::make_shared<SecretStore>((folder / "secure").string());
  // The records keep a reference to the fixture's game data, so they must not be used once the
  // fixture is gone.
  GameService::Install(host, std::make_shared<FakeRecords>(gameData), transport, secrets);
  GameServiceSettings s = GameServiceSettings::Load();
  s.apiHost = "https://backend.test/pc";
  s.extraCaFile.clear();
  GameService::Configure(s);
  engine::StaticState::ResetAll();  // a fresh run
}

void ClientFixture::TearDown() {
  engine::StaticState::ResetAll();  // a fresh run
  std::filesystem::remove_all(folder);
}

std::unique_ptr<backend::BackendServer> StartBackend(const std::string& dataDir, int port) {
  backend::BackendOptions options;
  options.dataDir = dataDir;
  options.port = port;
  options.key = SettingsKey();
  auto server = std::make_unique<backend::BackendServer>(options);
  server->Start();
  return server;
}

LocalBackend::LocalBackend(const std::filesystem::path& folder, std::shared_ptr<OnlineHost> host,
                           std::shared_ptr<ServerRecords> records) {
  // The server has to be running before the settings are filled in, because its address and
  // certificate file are taken from it below.
  server = StartBackend((folder / "backend").string());

  secrets = std::make_shared<SecretStore>((folder / "secure").string());
  GameService::Install(std::move(host), std::move(records),
                       std::make_shared<CurlApiTransport>(engine::net::HttpClient::Main()), secrets);
  settings = GameServiceSettings::Load();
  settings.apiHost = server->BaseUrl();
  settings.extraCaFile = server->CertificateFile();
  settings.requestTimeout = std::chrono::milliseconds(3000);
  GameService::Configure(settings);
  engine::StaticState::ResetAll();  // a fresh run
}

LocalBackend::~LocalBackend() {
  // Lets open requests finish while the server still answers, for at most 2000 frames, so their
  // completions do not run later against objects that are gone.
  RunFrames([] { return engine::net::HttpClient::Main().InFlight() == 0; }, 2000);
  engine::StaticState::ResetAll();  // a fresh run
  server->Stop();
}

// The condition is tested before each poll, so one that already holds returns 0. Running out of
// frames is no failure here; the caller has to check its condition.
int LocalBackend::RunFrames(const std::function<bool()>& done, int maxFrames) {
  int frames = 0;
  while (!done() && frames < maxFrames) {
    engine::net::HttpClient::Main().Poll();
    ++frames;
    // Frame pacing only: the wait is for real sockets, never for a timer.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return frames;
}

void BackendFixture::SetUp() {
  folder = FreshFolder(TestName());
  local_ = std::make_unique<LocalBackend>(folder, host, std::make_shared<FakeRecords>(gameData));
  server = local_->server.get();
  secrets = local_->secrets;
  settings = local_->settings;
}

void BackendFixture::TearDown() {
  // The backend keeps its files under this folder, so it is stopped before the folder is removed.
  // The raw server pointer is invalid from here on.
  local_.reset();
  std::filesystem::remove_all(folder);
}

int BackendFixture::RunFrames(const std::function<bool()>& done, int maxFrames) {
  return LocalBackend::RunFrames(done, maxFrames);
}

}  // namespace online_test
