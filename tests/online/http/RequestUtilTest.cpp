#include "online/http/RequestUtil.h"
#include "tests/online/support/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace online_test;
using Map = std::map<std::string, std::string>;

TEST(ParseQueryString, SplitsUnescapesAndKeepsTheLaterDuplicate) {
  struct Case {
    const char* query;
    Map expected;
  } cases[] = {
      {"", {}},
      {"?wallet=abc&callback=https%3A%2F%2Fa.example%2Fcb", {{"wallet", "abc"}, {"callback", "https://a.example/cb"}}},
      {"a=1=2&b=x+y%20z", {{"a", "1=2"}, {"b", "x y z"}}},
      {"a=1&a=2", {{"a", "2"}}},
      {"a=1&", {{"a", "1"}}},
      {"flag&a=1", {{"a", "1"}}},
      {"n=caf%C3%A9&bad=%zz", {{"n", "caf\xC3\xA9"}, {"bad", "%zz"}}},
      {"??a=1", {{"?a", "1"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestUtil::ParseQueryString(c.query, true), c.expected) << c.query;
  EXPECT_THROW(RequestUtil::ParseQueryString("a=1&a=2", false), std::invalid_argument);
}

TEST(RequestUtilCache, PathIsTheAddressDigestWithOneSlash) {
  const std::string a = RequestUtil::GetCacheFilepath("https://x.example/promo.json", "/tmp/c");
  const std::string b = RequestUtil::GetCacheFilepath("https://x.example/promo.json", "/tmp/c/");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.substr(0, 7), "/tmp/c/");
  const std::string name = a.substr(7);
  EXPECT_EQ(name.size(), 32u);
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
}

class CachedFetch : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    ::setenv("CUSHION_DATA_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("CUSHION_DATA_DIR");
    BackendFixture::TearDown();
  }
  std::optional<std::string> Fetch(const std::string& url) {
    bool done = false;
    std::optional<std::string> got;
    RequestUtil::Text(url, [&](const std::optional<std::string>& t) { got = t, done = true; });
    RunFrames([&] { return done; });
    EXPECT_TRUE(done);
    return got;
  }
};

TEST_F(CachedFetch, ASecondFetchOfAnAddressReadsTheCacheAndSendsNothing) {
  const std::string url = server->BaseUrl() + "/static/promo.json";
  auto first = Fetch(url);
  ASSERT_TRUE(first);
  EXPECT_NE(first->find("cushion"), std::string::npos);
  EXPECT_TRUE(RequestUtil::IsCached(url));
  EXPECT_EQ(Fetch(url), first);
  EXPECT_EQ(server->RequestCount("/static/promo.json"), 1);
}

TEST_F(CachedFetch, RefusesPlainHttpAndLocalFilesOutsideTheDataFolder) {
  std::string plain = server->BaseUrl() + "/static/promo.json";
  plain.replace(0, 5, "http");
  EXPECT_FALSE(Fetch(plain));
  EXPECT_FALSE(Fetch("ftp://example.invalid/file"));

  const auto outside = FreshFolder("outside") / "secret.txt";
  std::ofstream(outside) << "private";
  EXPECT_FALSE(Fetch(outside.string()));
  const std::filesystem::path dataRoot = SecretStore::DataFolder();
  std::filesystem::create_directories(dataRoot);
  EXPECT_FALSE(Fetch((dataRoot / ".." / outside.parent_path().filename() / "secret.txt").string()));

  const auto inside = dataRoot / "promo.txt";
  std::ofstream(inside) << "  packaged text \n";
  EXPECT_EQ(Fetch(inside.string()).value_or("<none>"), "packaged text");
  EXPECT_EQ(server->RequestCount("/static/promo.json"), 0);
}

TEST_F(CachedFetch, InsideTheDataFolderAnswersFalseForPathsThatNameNoPlaceInIt) {
  const std::filesystem::path dataRoot = SecretStore::DataFolder();
  std::filesystem::create_directories(dataRoot);
  EXPECT_TRUE(RequestUtil::IsInsideDataFolder((dataRoot / "a.txt").string()));
  for (const std::string path : {std::string(), dataRoot.string(), (dataRoot / "..").string()}) {
    bool inside = true;
    EXPECT_NO_THROW(inside = RequestUtil::IsInsideDataFolder(path)) << '"' << path << '"';
    EXPECT_FALSE(inside) << '"' << path << '"';
  }
  EXPECT_FALSE(Fetch(""));
}

}  // namespace
