/*
 * Checks lookups in a CSV string table: which cell answers a key, how touch and numbered variants
 * are picked, and how labels follow a language change. The table, language, touch flag, random
 * source and loader are shared static state, so the fixture installs a small table before each
 * test and resets it afterwards. Texts are read back directly or through a UILabel with a
 * UILocalize beside it.
 */
#include "platform/widgets/Localization.h"

#include <gtest/gtest.h>

#include "platform/widgets/UILabel.h"
#include "platform/widgets/UILocalize.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

const char* kTable =
    "KEY,en,ko,ja\n"
    "@title,Title,제목,タイトル\n"
    "@only.en,English only,,\n"
    "@hint,Tap,탭,\n"
    "@hint Mobile,Touch,터치,タッチ\n"
    "@tip0,first,,\n"
    "@tip1,second,,\n"
    "@tip2,third,,\n"
    "\"@multi\",\"line one\nline \"\"two\"\", with comma\",x,y\n";

class LocalizationTest : public WidgetTest {
 protected:
  // The table goes in before the language, because SetLanguage matches the code against the
  // table's columns and falls back to the first when it finds none.
  void SetUp() override {
    WidgetTest::SetUp();
    RenderPipeline::SetEnabled(false);
    ASSERT_TRUE(Localization::LoadCsv(kTable));
    Localization::SetTouchScreen(true);
    Localization::SetLanguage("en");
  }
  // A test's random source captures its locals by reference, so it must not stay installed for the
  // next test. Reload drops the table, and the next lookup asks the loader again.
  void TearDown() override {
    Localization::SetRandom(nullptr);
    Localization::Reload();
    WidgetTest::TearDown();
  }
};

TEST_F(LocalizationTest, LookupFollowsTheTableRules) {
  struct Case {
    const char* lang;
    const char* key;
    const char* expected;
  } cases[] = {
      {"en", "@title", "Title"},
      {"ko", "@title", "제목"},
      {"ja", "@only.en", "English only"},  // empty cell: the first language's text
      {"ko", "@hint", "터치"},             // the " Mobile" variant wins on a touch screen
      {"ja", "@hint", "タッチ"},
      {"en", "@missing", "@missing"},  // a missing key shows itself
      {"en", "title", "title"},        // the "@" is part of the key
      {"en", "@multi", "line one\nline \"two\", with comma"},
  };
  for (const auto& c : cases) {
    Localization::SetLanguage(c.lang);
    EXPECT_EQ(Localization::Get(c.key), c.expected) << c.lang << " " << c.key;
  }
  Localization::SetTouchScreen(false);
  Localization::SetLanguage("ko");
  EXPECT_EQ(Localization::Get("@hint"), "탭");
}

TEST_F(LocalizationTest, VariantsArePickedAtRandomAmongThoseThatExist) {
  std::vector<int> asked;
  // Returns the call count modulo n: with three variants the calls give 1, 2 and 0, hence second,
  // third, first. The recorded n shows that all three numbered rows were counted each time.
  Localization::SetRandom([&](int n) {
    asked.push_back(n);
    return static_cast<int>(asked.size()) % n;
  });
  EXPECT_EQ(Localization::Get("@tip"), "second");
  EXPECT_EQ(Localization::Get("@tip"), "third");
  EXPECT_EQ(Localization::Get("@tip"), "first");
  EXPECT_EQ(asked, (std::vector<int>{3, 3, 3}));
  EXPECT_TRUE(Localization::Exists("@tip"));
}

TEST_F(LocalizationTest, UnknownLanguageFallsBackToTheFirstWithAWarning) {
  Localization::SetLanguage("xx");
  EXPECT_EQ(Localization::language(), "en");
  EXPECT_TRUE(LogContains("unknown language xx"));
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"en", "ko", "ja"}));
  EXPECT_FALSE(Localization::LoadCsv(""));  // no header: the table stays
  EXPECT_EQ(Localization::Get("@title"), "Title");
}

TEST_F(LocalizationTest, LanguageChangeRelocalisesLabelsAndClosedScreensCatchUpWhenOpened) {
  GameObject* panel = Panel("p", 1)->gameObject();
  auto make = [&](GameObject* parent) {
    GameObject* go = Child("label", parent);
    auto* label = go->AddComponent<UILabel>();
    auto* loc = go->AddComponent<UILocalize>();
    loc->key = "@title";
    loc->OnLocalize();
    return label;
  };
  UILabel* open = make(panel);
  GameObject* closedScreen = Child("closed", panel);
  UILabel* closed = make(closedScreen);
  closedScreen->SetActive(false);
  int notified = 0;
  int id = Localization::Subscribe([&] { ++notified; });
  Localization::SetLanguage("ja");
  EXPECT_EQ(open->text(), "タイトル");
  EXPECT_EQ(closed->text(), "Title");  // inactive: not notified
  closedScreen->SetActive(true);
  EXPECT_EQ(closed->text(), "タイトル");
  // Reopening the screen refreshed its label without a second notification to subscribers.
  EXPECT_EQ(notified, 1);
  Localization::Unsubscribe(id);
  Localization::SetLanguage("ko");
  EXPECT_EQ(notified, 1);
}

TEST_F(LocalizationTest, TheTableLoadsThroughTheInstalledLoaderOnFirstUse) {
  Localization::Reload();
  int calls = 0;
  Localization::SetLoader([&](const std::string& name) -> std::optional<std::string> {
    ++calls;
    EXPECT_EQ(name, "Localization");
    return std::string("KEY,de\n@x,Ja\n");
  });
  // The loaded table has no en column, so its single language answers.
  EXPECT_EQ(Localization::Get("@x"), "Ja");
  EXPECT_EQ(Localization::Get("@x"), "Ja");
  EXPECT_EQ(calls, 1);
  // The loader refers to the local counter, so it is removed before the function returns.
  Localization::SetLoader(nullptr);
}

}  // namespace
