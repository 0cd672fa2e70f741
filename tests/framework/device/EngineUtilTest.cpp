/*
 * Covers locale codes, install and advertising ids, link opening and the rewriting of stack
 * traces. EngineUtil keeps its locale source and URL opener between calls, so tests that install
 * one set it back to null, because some of these lambdas refer to the test's local variables. The
 * ids are stored through PrefsHost, whose keys the tests also read and write directly.
 */
#include <gtest/gtest.h>

#include <regex>

#include "framework/device/EngineUtil.h"
#include "framework/storage/PrefsHost.h"
#include "platform/engine/SystemInfo.h"

namespace Korvi {
namespace {

class LocaleFixture : public ::testing::Test {
 protected:
  void Use(std::string locale) {
    // The lambda holds its own copy of the text because it is called again after Use has returned.
    EngineUtil::SetLocaleSource([locale] { return locale; });
    EngineUtil::CheckLocale();
  }
  void TearDown() override {
    // Comes before CheckLocale, so that the codes are not read again from the source the test
    // installed.
    EngineUtil::SetLocaleSource(nullptr);
    EngineUtil::CheckLocale();
  }
};

TEST_F(LocaleFixture, LocaleTable) {
  // The encoding and the "@" modifier are dropped and the country is put in capitals: "de_de@euro"
  // gives "de" and "DE". Chinese keeps a region, the old code "in" becomes "id", and "C" yields
  // two empty codes.
  struct Case {
    const char* locale;
    const char* language;
    const char* country;
  } cases[] = {
      {"zh_TW.UTF-8", "zh-tw", "TW"}, {"zh_HK", "zh-cn", "HK"}, {"zh_CN.UTF-8", "zh-cn", "CN"}, {"in_ID", "id", "ID"},
      {"en_US.UTF-8", "en", "US"},    {"pt_BR", "pt", "BR"},    {"de_de@euro", "de", "DE"},     {"C", "", ""},
  };
  for (const auto& c : cases) {
    Use(c.locale);
    EXPECT_EQ(EngineUtil::GetLanguageCode(), c.language) << c.locale;
    EXPECT_EQ(EngineUtil::GetCountryCode(), c.country) << c.locale;
  }
}

TEST_F(LocaleFixture, ChineseScriptTagsFold) {
  // A script tag outweighs the region: "zh_Hant_HK" folds to "zh-tw", although "zh_HK" gives
  // "zh-cn" in the table above. Where the region stands also counts, as MO passed as the country
  // gives "zh-cn" but "zh-mo" as the language gives "zh-tw".
  struct Case {
    const char* country;
    const char* language;
    const char* folded;
  } cases[] = {{"", "zh_Hans_CN", "zh-cn"}, {"", "zh_Hant_HK", "zh-tw"}, {"MO", "zh", "zh-cn"},
               {"SG", "zh-sg", "zh-cn"},    {"", "zh-mo", "zh-tw"},      {"TW", "ZH", "zh-tw"}};
  for (const auto& c : cases) EXPECT_EQ(EngineUtil::FoldLocale(c.country, c.language).second, c.folded) << c.language;
}

TEST_F(LocaleFixture, ALocaleWithoutALanguageIsReadOnceUntilTheSourceChanges) {
  int reads = 0;
  // Counts its reads. An empty language must still be remembered as a result; if empty meant "not
  // read yet", the six getter calls below would read the source six times instead of once.
  EngineUtil::SetLocaleSource([&] { return ++reads, std::string("C"); });
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(EngineUtil::GetLanguageCode(), "");
    EXPECT_EQ(EngineUtil::GetCountryCode(), "");
  }
  EXPECT_EQ(reads, 1);
  // Passing true forces a new read even though a result is stored.
  EXPECT_EQ(EngineUtil::GetLanguageCode(true), "");
  EXPECT_EQ(reads, 2);
  EngineUtil::SetLocaleSource([] { return std::string("ja_JP.UTF-8"); });
  EXPECT_EQ(EngineUtil::GetLanguageCode(), "ja");
}

TEST_F(LocaleFixture, ConsentCountries) {
  // The country decides, not the language: "en_GB" counts and "en_US" does not. Switzerland and
  // Norway are included although they are outside the European Union.
  for (const char* yes : {"de_DE", "en_GB", "fr_CH", "nb_NO"}) {
    Use(yes);
    EXPECT_TRUE(EngineUtil::IsGDPRCountry()) << yes;
  }
  for (const char* no : {"en_US", "en_ZA"}) {
    Use(no);
    EXPECT_FALSE(EngineUtil::IsGDPRCountry()) << no;
  }
  // Has to be changed along with the list whenever a country is added or removed.
  EXPECT_EQ(EngineUtil::gdprCountryCodes().size(), 133u);
  Use("zh_CN");
  EXPECT_TRUE(EngineUtil::IsChina());
}

TEST(EngineUtilTest, PlatformCodeOnLinux) { EXPECT_EQ(EngineUtil::GetDeviceType(), "8"); }

TEST(EngineUtilTest, InstallIdIsMadeOnceAndStoredPlain) {
  std::string id = EngineUtil::GetUniqueIdentifier();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
  // The id is stored unencrypted under this key, and the second call has to return the same text.
  EXPECT_EQ(PrefsHost::GetString("_K7_"), id);
  EXPECT_EQ(EngineUtil::GetUniqueIdentifier(), id);
}

TEST(EngineUtilTest, AdvertisingIdFallsBackToTheInstallId) {
  // Removes any value left by an earlier run. Get then returns an empty text, whereas Request
  // hands over the install id.
  PrefsHost::DeleteKey("_ADID_");
  EXPECT_EQ(EngineUtil::GetAdvertisingIdentifier(), "");
  std::string got;
  EngineUtil::RequestAdvertisingIdentifier([&](const std::string& id) { got = id; });
  EXPECT_EQ(got, EngineUtil::GetUniqueIdentifier());
  PrefsHost::SetString("_ADID_", "stored");
  EngineUtil::RequestAdvertisingIdentifier([&](const std::string& id) { got = id; });
  EXPECT_EQ(got, "stored");
  // The true flag passes over the value "stored" and puts the install id in its place, as the next
  // line reads back.
  EngineUtil::RequestAdvertisingIdentifier(nullptr, true);  // no callback: stores only, no crash
  EXPECT_EQ(EngineUtil::GetAdvertisingIdentifier(), EngineUtil::GetUniqueIdentifier());
}

TEST(EngineUtilTest, OpenUrlOpensOnlyHttpsAndStoreLinks) {
  std::vector<std::string> opened;
  // Records the links instead of opening them. Refused links must not get this far, so two of the
  // nine rows end up in the list.
  EngineUtil::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {{"https://example.com/a?b=1", true},
               {"market://details?id=com.x", true},
               {"http://example.com", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"https://x.com/a b", false},
               {"https://x.com/\n", false},
               {"", false},
               {"-https://x", false}};
  for (const auto& c : cases) EXPECT_EQ(EngineUtil::OpenUrl(c.url), c.opens) << c.url;
  // The market link reaches the opener rewritten as the store's web address, with its id kept.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a?b=1",
                                              "https://play.google.com/store/apps/details?id=com.x"}));
  opened.clear();
  // An empty id stands for the application's own id.
  EngineUtil::OpenMarketForReview("");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                              EngineUtil::GetApplicationID()}));
  EngineUtil::SetUrlOpener(nullptr);
}

// The framework opens nothing itself: without an opener of its own a link goes
// to the platform's, which the start-up binds to the desktop.
TEST(EngineUtilTest, WithoutItsOwnOpenerALinkGoesToThePlatformsOpener) {
  std::vector<std::string> opened;
  engine::UrlOpener::InstallHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // With no opener of its own, EngineUtil passes accepted links to the hook. The plain http link
  // is refused before that, so only one arrives.
  EngineUtil::SetUrlOpener(nullptr);
  EXPECT_TRUE(EngineUtil::OpenUrl("market://details?id=com.x"));
  EXPECT_FALSE(EngineUtil::OpenUrl("http://example.com"));
  // The hook refers to the local vector and so must be gone before the test returns.
  engine::UrlOpener::InstallHook(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.x"});
}

TEST(EngineUtilTest, MarketUrlEscapesTheBundleId) {
  EXPECT_EQ(EngineUtil::GetMarketURL("com.korvi.cushion_2"), "market://details?id=com.korvi.cushion_2");
  // Unescaped, "&" and "=" would be read as another query parameter. Letters, dots and underscores
  // pass through unchanged.
  EXPECT_EQ(EngineUtil::GetMarketURL("a&b=c d"), "market://details?id=a%26b%3Dc%20d");
}

TEST(EngineUtilTest, StackTraceTexts) {
  EXPECT_EQ(EngineUtil::ParseStackTraceToString(""), "");
  EXPECT_EQ(EngineUtil::ParseStackTraceToString("Foo.Bar (int x) (at src/Foo:42)\nBaz.Qux () (at a/b/Baz.cs:7)"),
            "<Foo, L42> Foo:: Bar\n<Baz.cs, L7> Baz:: Qux\n");
  EXPECT_EQ(EngineUtil::ParseStackTraceToString("Game.Foo.Bar (int x)"), "<Game.Foo, L0> Game.Foo:: Bar\n");
  EXPECT_EQ(EngineUtil::ParseStackTraceToString("Foo.Bar () (at <filename unknown>:0)"), "<Foo, L0> Foo:: Bar\n");
  EXPECT_EQ(EngineUtil::ParseStackTraceToString("no frame here"), "");
}

}  // namespace
}  // namespace Korvi
