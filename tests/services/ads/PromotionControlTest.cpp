/*
 * Checks the cross-promotion list: downloading and parsing its file, caching it between runs, and
 * the queries that choose an entry. The file comes over HTTPS from a real backend server started
 * for each test, so Wait has to poll the HTTP client and let real time pass as well as step
 * frames. PromotionControl keeps its state in static members; Reset stands for a new run, while
 * preferences and cache files remain. Tests of the queries skip the download and put a list in
 * place with Load.
 */
#include "services/ads/PromotionControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "foundation/math/MathUtil.h"
#include "foundation/math/RandomSource.h"
#include "framework/device/EngineUtil.h"
#include "framework/device/K7GameSettings.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "online/http/RequestUtil.h"
#include "platform/net/HttpClient.h"
#include "testing/backend/src/BackendServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using Korvi::EncryptedPlayerPrefs;
using Korvi::PromotionControl;
using Korvi::PromotionInfo;
using Korvi::PromotionReward;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The fields not set here keep their defaults, which the parsing and lookup tests set where they
// matter.
PromotionInfo Entry(const std::string& appId, int weight = 1) {
  PromotionInfo info;
  info.appId = appId;
  info.weight = weight;
  return info;
}

std::vector<std::string> Ids(const std::vector<PromotionInfo>& infos) {
  std::vector<std::string> ids;
  for (const auto& info : infos) ids.push_back(info.appId);
  return ids;
}

void Load(std::vector<PromotionInfo> infos) {
  // Must come before the next line, which moves the list away and leaves nothing dependable to
  // test for emptiness.
  PromotionControl::set_hasData(!infos.empty());
  PromotionControl::set_infos(std::move(infos));
}

// The promotion file served by the local backend on loopback.
class PromotionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend::BackendOptions options;
    options.dataDir = dataDir + "/backend";
    server = std::make_unique<backend::BackendServer>(options);
    server->Start();
    // Makes the client accept the local server's own certificate for this base address. The server
    // is started first.
    engine::net::HttpClient::Main().SetExtraCaFile(server->CertificateFile(), server->BaseUrl());
    url = server->BaseUrl() + "/static/promo.json";
  }
  void TearDown() override {
    // Requests still under way are allowed to end before their server stops.
    Wait([] { return engine::net::HttpClient::Main().InFlight() == 0; });
    server->Stop();
    engine::net::HttpClient::Main().SetExtraCaFile("", "");
    // A test may have set a function that refers to its own locals, so it must not stay installed.
    // The two random sources below are put back for the same kind of reason: they are shared with
    // other tests.
    PromotionControl::SetInstalledTest(nullptr);
    Korvi::MathUtil::SetGenerator(nullptr);
    Korvi::GlobalRandom::SetSource(nullptr);
    EngineTest::TearDown();
  }

  // Gives up silently after 5000 frames, at least five seconds with the sleep, so the caller has
  // to check the result itself. The sleep gives the server's threads time to answer.
  void Wait(const std::function<bool()>& done) {
    for (int frames = 0; !done() && frames < 5000; ++frames) {
      engine::net::HttpClient::Main().Poll();
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  /// The answer of one check or fetch, once it has come.
  template <class Start>
  std::optional<bool> Run(Start start) {
    // Empty until the callback runs, so an answer that does not come differs from an answer of
    // false.
    std::optional<bool> answer;
    start([&answer](bool ok) {
      // Tests whether an answer is already there, not whether it was false.
      EXPECT_FALSE(answer) << "answered twice";
      answer = ok;
    });
    Wait([&] { return answer.has_value(); });
    return answer;
  }
  // Uses the cache and the stored preferences; a list already loaded in this run is answered
  // without a download.
  std::optional<bool> Check(const std::string& address) {
    return Run([&](auto cb) { PromotionControl::CheckData(address, cb); });
  }
  // Downloads again on each call, which lets the parsing test serve a new text at the same
  // address.
  std::optional<bool> Fetch(const std::string& address) {
    return Run([&](auto cb) { PromotionControl::FetchData(address, cb); });
  }
  int Downloads() const { return server->RequestCount("/static/promo.json"); }
  // Computed by the same function as the cache's own names, so the test relies on one address
  // giving one path.
  std::string CachePath(const std::string& address) const { return RequestUtil::GetCacheFilepath(address, ""); }

  std::unique_ptr<backend::BackendServer> server;
  std::string url;
};

// A file is taken whole or not at all: one bad entry rejects it and the old list stays. Weights
// below 1 and missing ones become 1, and "7" as text is read as 7. The entry carrying this
// application's own id is dropped; if nothing else is left, the list is replaced by an empty one
// and the answer is false.
TEST_F(PromotionTest, ParsesEntriesAndRejectsAFileWithANullOrNonIntegerValueKeepingTheList) {
  const std::string self = Korvi::EngineUtil::GetApplicationID();
  struct Case {
    std::string name, text;
    // A rejected file still counts as ready, since an answer with content came; the empty body
    // does not.
    bool answer, ready;
    std::optional<std::vector<std::string>> ids;  // none: the list held before is unchanged
    std::vector<int> weights;
  } cases[] = {
      {"weights",
       R"({"p":[{"i":"a","w":0},{"i":"b","w":1},{"i":"c"},{"i":"d","w":5},{"i":"e","w":"7"}],"x":1})",
       true,
       true,
       Names{"a", "b", "c", "d", "e"},
       {1, 1, 1, 5, 7}},
      {"own entry dropped",
       R"({"p":[{"a":")" + self + R"(","i":"me"},{"a":"other","i":"o"}]})",
       true,
       true,
       Names{"o"},
       {1}},
      {"only this app", R"({"p":[{"a":")" + self + R"(","i":"me"}]})", false, true, Names{}, {}},
      {"null text", R"({"p":[{"i":"a"},{"i":"b","n":null}]})", false, true, std::nullopt, {}},
      {"null weight", R"({"p":[{"i":"a","w":null}]})", false, true, std::nullopt, {}},
      {"fractional weight", R"({"p":[{"i":"a","w":2.5}]})", false, true, std::nullopt, {}},
      {"text weight", R"({"p":[{"i":"a","w":"many"}]})", false, true, std::nullopt, {}},
      {"boolean reward", R"({"p":[{"i":"a","r":true}]})", false, true, std::nullopt, {}},
      {"null entry", R"({"p":[{"i":"a"},null]})", false, true, std::nullopt, {}},
      {"entry not an object", R"({"p":[{"i":"a"},3]})", false, true, std::nullopt, {}},
      {"p not a list", R"({"p":{"i":"a"}})", false, true, std::nullopt, {}},
      {"not an object", R"([{"i":"a"}])", false, true, std::nullopt, {}},
      {"not JSON", R"({"p":[)", false, true, std::nullopt, {}},
      {"empty body", "", false, false, std::nullopt, {}},
  };
  const std::vector<PromotionInfo> before = {Entry("kept")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->SetPromoText(c.text);
    // Puts a list and its has-data mark in place, so that a false afterwards is the work of this
    // fetch.
    Load(before);
    EXPECT_EQ(Fetch(url), c.answer);
    EXPECT_EQ(PromotionControl::isReady(), c.ready);
    EXPECT_EQ(PromotionControl::hasData(), c.answer);
    // The old list may still be held, as the next check shows, but the query gives nothing from
    // it.
    if (!c.answer) EXPECT_FALSE(PromotionControl::Get(false)) << "no query answers without data";
    if (!c.ids) {
      EXPECT_EQ(Ids(PromotionControl::infos()), Ids(before));
    } else {
      EXPECT_EQ(Ids(PromotionControl::infos()), *c.ids);
      std::vector<int> weights;
      for (const auto& info : PromotionControl::infos()) weights.push_back(info.weight);
      EXPECT_EQ(weights, c.weights);
    }
  }
}

TEST_F(PromotionTest, ReadsEveryKeyOfAnEntry) {
  server->SetPromoText(
      R"({"p":[{"a":"com.x","i":"x1","s":"x://","w":3,"n":"X","d":"Desc","l":"https://s/x","t":"https://t",)"
      R"("b":"https://b","p":"https://p","c":"https://c","r":2,"e":"more"}]})");
  // An ASSERT, because the next line throws if the list is empty.
  ASSERT_EQ(Fetch(url), true);
  const PromotionInfo& got = PromotionControl::infos().at(0);
  EXPECT_EQ(got.appBundleId, "com.x");
  EXPECT_EQ(got.appId, "x1");
  EXPECT_EQ(got.appScheme, "x://");
  EXPECT_EQ(got.weight, 3);
  EXPECT_EQ(got.appName, "X");
  EXPECT_EQ(got.appDesc, "Desc");
  EXPECT_EQ(got.appLink, "https://s/x");
  EXPECT_EQ(got.imgThumb, "https://t");
  EXPECT_EQ(got.imgBanner, "https://b");
  EXPECT_EQ(got.imgPopup, "https://p");
  EXPECT_EQ(got.vidClip, "https://c");
  EXPECT_EQ(got.reward, PromotionReward::Install);
  EXPECT_EQ(got.extra, "more");
}

TEST_F(PromotionTest, FetchesOnlyOverHttps) {
  server->SetPromoText(R"({"p":[{"i":"a"}]})");
  std::string plain = url;
  // Takes the five letters of "https" and puts "http" there, leaving host, port and path as they
  // were.
  plain.replace(0, 5, "http");
  const std::string local = dataDir + "/promo.json";
  // Holds a valid list, so a refusal can only be due to the kind of address. The temporary stream
  // is closed at the end of the statement.
  std::ofstream(local) << R"({"p":[{"i":"a"}]})";
  for (const std::string& address : {plain, local, std::string("ftp://127.0.0.1/promo.json")}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(Fetch(address), false);
    EXPECT_EQ(Check(address), false);
    EXPECT_FALSE(PromotionControl::isReady());
  }
  EXPECT_EQ(Downloads(), 0);
  // A refused address is not remembered either.
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(PromotionControl::PROMOTION_URL, ""), "");
  EXPECT_EQ(Check(url), true);
  EXPECT_EQ(Downloads(), 1);
}

TEST_F(PromotionTest, CheckLoadsOncePerRunAndTheNextRunReadsTheCacheThenDeletesIt) {
  server->SetPromoText(R"({"p":[{"i":"a"}]})");
  EXPECT_EQ(Check(""), false);
  EXPECT_EQ(Check(url), true);
  EXPECT_EQ(Downloads(), 1);
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(PromotionControl::PROMOTION_URL, ""), url);
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(PromotionControl::PROMOTION_CACHE, ""), CachePath(url));
  EXPECT_TRUE(fs::exists(CachePath(url)));

  bool answered = false;
  // Calls CheckData directly, because Run waits and could not tell an immediate answer from a
  // later one.
  PromotionControl::CheckData(url, [&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered) << "a loaded list answers before the call returns";
  EXPECT_EQ(Downloads(), 1);

  // A later run reads the cached copy, then deletes it, so the run after that downloads again.
  PromotionControl::Reset();
  // The server now offers "b", so finding "a" afterwards proves that the list came from the cache.
  server->SetPromoText(R"({"p":[{"i":"b"}]})");
  EXPECT_EQ(Check(url), true);
  EXPECT_EQ(Downloads(), 1);
  EXPECT_EQ(Ids(PromotionControl::infos()), std::vector<std::string>{"a"});
  // Reading the cached copy uses it up. Three runs therefore make two downloads: download, cache,
  // download.
  EXPECT_FALSE(fs::exists(CachePath(url)));
  PromotionControl::Reset();
  EXPECT_EQ(Check(url), true);
  EXPECT_EQ(Downloads(), 2);
  EXPECT_EQ(Ids(PromotionControl::infos()), std::vector<std::string>{"b"});
}

TEST_F(PromotionTest, ChecksTheAddressOfTheFrameworkSettingsAndNothingWhenPromotionIsOff) {
  server->SetPromoText(R"({"p":[{"i":"a"}]})");
  Korvi::K7GameSettings& settings = Korvi::K7GameSettings::instance();
  // The settings are one shared object, so a copy is kept and put back at the end of the test.
  const Korvi::K7GameSettings saved = settings;
  settings._useCrossPromotionTest = true;
  settings._crossPromotionDataTestUri = url;
  EXPECT_EQ(Check(settings.crossPromotionDataUrl()), true);
  PromotionControl::Reset();
  settings._useCrossPromotion = false;
  EXPECT_EQ(Check(settings.crossPromotionDataUrl()), false);
  // The one download is from the first check; with promotion off nothing was requested.
  EXPECT_EQ(Downloads(), 1);
  settings = saved;
}

TEST_F(PromotionTest, ANewAddressDeletesTheOldCacheAndAFailureChangesNoPreference) {
  server->SetPromoText(R"({"p":[{"i":"a"}]})");
  ASSERT_EQ(Check(url), true);
  // The same file under another address, which gets its own cache path.
  const std::string other = url + "?v=2";
  PromotionControl::Reset();
  ASSERT_EQ(Check(other), true);
  EXPECT_FALSE(fs::exists(CachePath(url)));
  EXPECT_TRUE(fs::exists(CachePath(other)));
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(PromotionControl::PROMOTION_CACHE, ""), CachePath(other));

  PromotionControl::Reset();
  const std::string missing = server->BaseUrl() + "/static/none.json";
  EXPECT_EQ(Check(missing), false);
  EXPECT_FALSE(PromotionControl::isReady());
  // The failed address is not stored, and the last good one keeps both its preferences and its
  // cache file.
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(PromotionControl::PROMOTION_URL, ""), other);
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(PromotionControl::PROMOTION_CACHE, ""), CachePath(other));
  EXPECT_TRUE(fs::exists(CachePath(other)));
}

TEST_F(PromotionTest, ARejectedFileIsNotKeptInTheCacheSoTheNextCheckDownloadsAgain) {
  server->SetPromoText(R"({"p":[{"i":"a","w":null}]})");
  EXPECT_EQ(Check(url), false);
  EXPECT_FALSE(fs::exists(CachePath(url)));
  server->SetPromoText(R"({"p":[{"i":"a"}]})");
  // No Reset is needed in between: a failed check does not count as loaded in this run.
  EXPECT_EQ(Check(url), true);
  EXPECT_EQ(Downloads(), 2);
}

TEST_F(PromotionTest, DeletesAStoredCachePathOnlyWhenItIsACacheFileOfTheDataFolder) {
  server->SetPromoText(R"({"p":[{"i":"a"}]})");
  // A sibling whose full path begins with the text of dataDir, so a plain comparison of the
  // beginnings would take it for part of the data folder.
  const fs::path outside = fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + "-outside");
  fs::create_directories(outside);
  fs::create_directories(fs::path(dataDir) / "sub");
  // 32 lowercase hex digits, the form of a cache file's name. Each rejected row below breaks one
  // part of the rule: letter case, name, folder, a path through "..", length, or a relative path.
  const std::string hex = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::string stored;
    bool deleted;
  } cases[] = {
      {dataDir + "/" + hex, true},
      {dataDir + "/" + std::string("0123456789ABCDEF0123456789ABCDEF"), false},
      {dataDir + "/promo.txt", false},
      {dataDir + "/sub/" + hex, false},
      {dataDir + "/sub/../" + hex.substr(0, 31) + "0", false},
      {(outside / hex).string(), false},
      {dataDir + "/" + hex + "0", false},
      {hex, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    std::ofstream(c.stored) << "keep";
    ASSERT_TRUE(fs::exists(c.stored));
    EncryptedPlayerPrefs::SetString(PromotionControl::PROMOTION_CACHE, c.stored);
    PromotionControl::Reset();
    // Without its cached copy the check has to download, and it is this load that deals with the
    // stored path.
    fs::remove(CachePath(url));
    ASSERT_EQ(Check(url), true);
    EXPECT_EQ(fs::exists(c.stored), !c.deleted);
    fs::remove(c.stored);
  }
  // Lies beside the data folder and not in it, so it is removed here by hand.
  fs::remove_all(outside);
}

TEST_F(PromotionTest, GetPrefersAppsNotInstalledAndDrawsOnlyAmongSeveral) {
  auto scripted = std::make_shared<Korvi::ScriptedRandomSource>();
  Korvi::GlobalRandom::SetSource(scripted);  // a draw with nothing scripted throws
  struct Case {
    std::vector<std::string> entries;
    std::set<std::string> installed;
    // With one app not installed, that one is returned without a draw. When several are listed and
    // all are installed there is no answer, but a single entry is returned even if installed.
    std::optional<std::string> expected;
  } cases[] = {
      {{"a", "b", "c"}, {"a", "b"}, "c"},
      {{"a", "b"}, {"a", "b"}, std::nullopt},
      {{"a"}, {"a"}, "a"},
      {{"a"}, {}, "a"},
      {{}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.entries));
    std::vector<PromotionInfo> infos;
    for (const auto& id : c.entries) infos.push_back(Entry(id));
    Load(infos);
    PromotionControl::SetInstalledTest([&](const std::string& id) { return c.installed.count(id) > 0; });
    for (int i = 0; i < 3; ++i) {
      auto got = PromotionControl::Get(true);
      EXPECT_EQ(got ? std::optional(got->appId) : std::nullopt, c.expected);
    }
  }

  Load({Entry("a"), Entry("b"), Entry("c")});
  PromotionControl::SetInstalledTest([](const std::string& id) { return id == "a"; });
  // The draw is among b and c, the two not installed, so index 1 is c.
  scripted->ints = {1};
  EXPECT_EQ(PromotionControl::Get(true)->appId, "c");
  EXPECT_EQ(scripted->rangeCalls, (std::vector<std::pair<int, int>>{{0, 2}})) << "uniform among the two not installed";
  EXPECT_EQ(Ids(*PromotionControl::GetNotInstalled()), (std::vector<std::string>{"b", "c"}));

  PromotionControl::SetInstalledTest(nullptr);
  EXPECT_EQ(Ids(*PromotionControl::GetNotInstalled()), (std::vector<std::string>{"a", "b", "c"}))
      << "the desktop's own test: nothing is installed";
}

// Gives one chosen outcome of a draw and remembers the range it was asked for.
class OneOutcome final : public Korvi::ISeededRandom {
 public:
  int outcome = 0;
  std::vector<std::pair<int, int>> ranges;
  int Next() override { return outcome; }
  // Passes on to the form with two bounds, so that the range is recorded for both.
  int Next(int max) override { return Next(0, max); }
  int Next(int min, int max) override {
    ranges.emplace_back(min, max);
    return outcome;
  }
  double NextDouble() override { return 0; }
};

TEST_F(PromotionTest, TheWeightedDrawGivesEachEntryExactlyItsWeightOfTheOutcomes) {
  auto random = std::make_shared<OneOutcome>();
  Korvi::MathUtil::SetGenerator(random);
  Load({Entry("a", 2), Entry("b", 1), Entry("c", 1)});
  // Made just to learn which range the draw asks for; the result is not used.
  PromotionControl::Get(false);
  ASSERT_EQ(random->ranges.size(), 1u);
  // A copy and not a reference, since the draws in the loop add to the vector and may move its
  // elements.
  const auto [lo, hi] = random->ranges[0];
  std::map<std::string, int> wins;
  // The upper bound is exclusive. Trying each outcome once counts the wins exactly: with weights
  // 2, 1 and 1, "a" must win two of four, whatever the order in which outcomes map to entries.
  for (int r = lo; r < hi; ++r) {
    random->outcome = r;
    wins[PromotionControl::Get(false)->appId] += 1;
  }
  EXPECT_EQ(wins, (std::map<std::string, int>{{"a", 2}, {"b", 1}, {"c", 1}}));
}

TEST_F(PromotionTest, LooksUpFiltersAndMarks) {
  EXPECT_FALSE(PromotionControl::Get("a"));
  EXPECT_FALSE(PromotionControl::GetNotInstalled());
  EXPECT_FALSE(PromotionControl::GetAll(PromotionReward::Click));
  PromotionInfo click = Entry("a"), install = Entry("b"), clickExtra = Entry("c"), second = Entry("a");
  click.reward = clickExtra.reward = PromotionReward::Click;
  install.reward = PromotionReward::Install;
  clickExtra.extra = install.extra = "x";
  // Shares its id with the first entry and differs in name, which shows which of the two a lookup
  // returns.
  second.appName = "second";
  Load({click, install, clickExtra, second});
  EXPECT_EQ(PromotionControl::Get("a")->appName, "") << "the first entry of the id";
  EXPECT_FALSE(PromotionControl::Get("z"));
  EXPECT_EQ(Ids(*PromotionControl::GetAll(PromotionReward::Click)), (std::vector<std::string>{"a", "c"}));
  // False leaves the entries that have extra text, b and c. The next call joins this with the
  // reward and keeps c alone.
  EXPECT_EQ(Ids(*PromotionControl::GetAll(false)), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(Ids(*PromotionControl::GetAll(PromotionReward::Click, false)), std::vector<std::string>{"c"});

  // "x" is not in the loaded list; marking works by id alone and is stored as a preference under
  // "_XP_" plus the id.
  PromotionControl::MarkApp("x");
  EXPECT_TRUE(PromotionControl::IsMarked("x"));
  EXPECT_FALSE(PromotionControl::IsMarked("y"));
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("_XP_x", 0), 1);
}

}  // namespace
