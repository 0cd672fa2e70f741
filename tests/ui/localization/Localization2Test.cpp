#include "ui/localization/Localization2.h"

#include <gtest/gtest.h>

#include "foundation/engine/StreamingAssetUtil.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/time/TimeUtil.h"
#include "platform/render/Font.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "tests/platform/widgets/WidgetTestBase.h"
#include "ui/UIToolkitStartup.h"
#include "ui/localization/LanguageSelector.h"
#include "ui/localization/LanguageSettings.h"
#include "ui/localization/UILocalize2.h"

using namespace engine;
using namespace engine::ui;
using Korvi::LanguageSettings;
using Korvi::Localization2;
using Korvi::UILocalize2;

namespace {

const char* kTable =
    "key,en,ko,ja\n"
    "@daily.day.num,Day {0},{0}일차,{0}日目\n"
    "@greet,Hello,안녕,\n"
    "@coin,Coin,코인,コイン\n"
    "@of,{0} of {1},,\n"
    "@braces,{0} {x} { } {1},,\n"
    "@spec,{0:N0} coins,,\n"
    "@pick0,A,,\n"
    "@pick1,B,,\n"
    "@pick2,C,,\n"
    "@remain,{0} left,{0} 남음,残り{0}\n"
    "@Button_Green,Button_Grey,Star,\n";

class Localization2Test : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    RenderPipeline::SetEnabled(false);
    ASSERT_TRUE(Localization::LoadCsv(kTable));
    Localization::SetLanguage("en");
  }
  void TearDown() override {
    Localization::SetRandom(nullptr);
    Localization::SetLoader(nullptr);
    Localization::Reload();
    Localization2::instance().languagePackFilepath.clear();
    LanguageSettings::instance().current = nullptr;
    Korvi::TimeUtil::displayTextResolver = nullptr;
    WidgetTest::TearDown();
  }

  template <class T>
  std::pair<T*, UILocalize2*> Keyed(const std::string& key, bool active = true) {
    GameObject* go = Make::Child(root, key);
    go->SetActive(false);
    T* widget = go->AddComponent<T>();
    auto* loc = go->AddComponent<UILocalize2>();
    loc->key = key;
    go->SetActive(active);
    return {widget, loc};
  }
};

TEST_F(Localization2Test, GetResolvesPartsBlocksAndTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"@missing", "@missing"},                         // a missing key shows itself, "@" included
      {"greet", "greet"},                               // without "@" a part stands for itself
      {"@daily.day.num|5", "Day 5"},                    //
      {"@daily.day.num|@coin", "Day Coin"},             // an argument that is a key gives its text
      {"@daily.day.num|", "Day "},                      // one empty argument
      {"@of|a|b", "a of b"},                            //
      {"@of|a|b|3|4|5|6|7|8", "a of b"},                // nine parts: eight arguments
      {"@daily.day.num|1|2|3|4|5|6|7|8|9", "Day {0}"},  // ten parts: the first part only
      {"@spec|1,234", "1,234 coins"},                   // a specifier does not reformat text
      {"x|y", "x"},                                     // a format without placeholders
      {"{0}!|@greet", "Hello!"},                        // a literal format
      {"@greet|||@coin", "Hello\nCoin"},                //
      {"@daily.day.num|2|||@of|a|b", "Day 2\na of b"},
      {"a|||", "a\n"},
      {"|||", "\n"},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(Localization2::Get(text), expected) << text;
}

// Table texts (and an alternative pack's) are data: no text can make formatting fail.
TEST_F(Localization2Test, FormattingNeverThrowsAndKeepsWhatItCannotFill) {
  const std::pair<const char*, const char*> cases[] = {
      {"@of|only", "only of {1}"},           // a missing argument stays as written
      {"@braces|a|b", "a {x} { } b"},        // lone and odd braces stay
      {"{|a", "{"},                          //
      {"}|a", "}"},                          //
      {"{0|a", "{0"},                        // unclosed
      {"{99999999999}|a", "{99999999999}"},  // an index too large to be an argument
      {"{-1}{0}|a", "{-1}a"},                //
      {"{{0}} {0}|a", "{0} a"},              // doubled braces are literal braces
      {"{0,5}|a", "a"},                      // alignment is ignored: arguments go in as text
      {"{7}|1|2|3|4|5|6|7|8", "8"},          //
      {"{8}|1|2|3|4|5|6|7|8", "{8}"},        //
  };
  for (auto [text, expected] : cases) {
    std::string got;
    EXPECT_NO_THROW(got = Localization2::Get(text)) << text;
    EXPECT_EQ(got, expected) << text;
  }
}

TEST_F(Localization2Test, LookupFallsBackAndPicksAmongVariants) {
  Localization::SetLanguage("ko");
  EXPECT_EQ(Localization2::Get("@greet"), "안녕");
  EXPECT_EQ(Localization2::Get("@daily.day.num|3"), "3일차");
  Localization::SetLanguage("ja");
  EXPECT_EQ(Localization2::Get("@greet"), "Hello");  // empty cell: the first language
  int next = 0;
  Localization::SetRandom([&](int n) {
    EXPECT_EQ(n, 3);
    return next;
  });
  for (auto [pick, expected] : {std::pair{0, "A"}, {1, "B"}, {2, "C"}}) {
    next = pick;
    EXPECT_EQ(Localization2::Get("@pick"), expected);
  }
}

TEST_F(Localization2Test, UILocalize2PutsTextOnLabelInputDefaultAndSprite) {
  auto [label, locLabel] = Keyed<UILabel>("greet");  // entered without "@"
  EXPECT_EQ(locLabel->key, "@greet");
  EXPECT_EQ(label->text(), "Hello");

  // A label used by an input field above it shows the field's default text instead.
  GameObject* field = Make::Child(root, "field");
  auto* input = field->AddComponent<UIInput>();
  GameObject* inputLabelGo = Make::Child(field, "Label");
  auto* inputLabel = inputLabelGo->AddComponent<UILabel>();
  input->label = inputLabel;
  inputLabelGo->SetActive(false);
  auto* locInput = inputLabelGo->AddComponent<UILocalize2>();
  locInput->key = "@coin";
  inputLabelGo->SetActive(true);
  EXPECT_EQ(input->defaultText(), "Coin");

  // A sprite takes the text as its sprite name, and so does the button it is the target of.
  GameObject* btnGo = Make::Child(root, "btn");
  auto* button = btnGo->AddComponent<UIButton>();
  GameObject* spriteGo = Make::Child(btnGo, "Background");
  button->tweenTarget = spriteGo;
  spriteGo->SetActive(false);
  auto* sprite = spriteGo->AddComponent<UISprite>();
  sprite->SetAtlas(SpriteAtlas::Load("Atlas/UI"));
  spriteGo->AddComponent<UILocalize2>()->key = "@Button_Green";
  spriteGo->SetActive(true);
  EXPECT_EQ(sprite->spriteName(), "Button_Grey");
  EXPECT_EQ(button->normalSprite, "Button_Grey");
  const engine::Sprite* art = sprite->atlas()->GetSprite("Button_Grey");
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(sprite->width(), static_cast<int>(art->rect.width));  // its natural size

  Localization::SetLanguage("ko");
  EXPECT_EQ(label->text(), "안녕");
  EXPECT_EQ(input->defaultText(), "코인");
  EXPECT_EQ(sprite->spriteName(), "Star");
}

TEST_F(Localization2Test, UILocalize2KeyValueTextAndValue) {
  auto [label, loc] = Keyed<UILabel>("@remain", false);
  loc->keyValue = "3m";
  label->gameObject()->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(label->text(), "3m left");  // key, "|" and the value
  loc->SetText("5s");
  EXPECT_EQ(loc->keyValue, "5s");
  EXPECT_EQ(label->text(), "5s left");
  EXPECT_TRUE(loc->IsSet("5s left"));

  // Writing a value applies it each time; OnLocalize only when the resolved text changed.
  loc->SetValue("typed");
  EXPECT_EQ(label->text(), "typed");
  label->SetText("changed by hand");
  loc->SetValue("typed");
  EXPECT_EQ(label->text(), "typed");
  loc->SetValue("");  // an empty text changes nothing
  EXPECT_EQ(label->text(), "typed");
  loc->curValue = "5s left";
  label->SetText("by hand");
  loc->OnLocalize();
  EXPECT_EQ(label->text(), "by hand");
  Localization::SetLanguage("ko");
  EXPECT_EQ(label->text(), "5s 남음");

  // An empty key leaves the widget as it is.
  auto [plain, empty] = Keyed<UILabel>("", false);
  plain->SetText("own");
  plain->gameObject()->SetActive(true);
  EXPECT_EQ(plain->text(), "own");
  empty->SetText("x");
  EXPECT_EQ(plain->text(), "own");
}

// A closed screen misses the language change; it catches up when it opens.
TEST_F(Localization2Test, KeyedLabelInactiveDuringAChangeLocalisesWhenEnabled) {
  // Built as a screen builder does: the key is set after the component joined a live object.
  GameObject* popup = Make::Child(root, "popup");
  auto* label = Make::Label(popup, "lbl", "", 20);
  label->gameObject()->AddComponent<UILocalize2>()->key = "@greet";
  StepFrames(1);
  EXPECT_EQ(label->text(), "Hello");
  popup->SetActive(false);
  Localization::SetLanguage("ko");
  EXPECT_EQ(label->text(), "Hello");
  popup->SetActive(true);
  EXPECT_EQ(label->text(), "안녕");
  // Re-enabling without a change re-applies nothing.
  label->SetText("by hand");
  popup->SetActive(false);
  popup->SetActive(true);
  EXPECT_EQ(label->text(), "by hand");
}

// The pack's path comes from settings and its file from the writable data folder.
TEST_F(Localization2Test, LanguagePackIsReadOnlyInsideTheDataFolder) {
  EXPECT_FALSE(Localization2::SetLoadFunction(false));  // no pack named
  Korvi::StreamingAssetUtil::CreateDirectory("lang");
  Korvi::StreamingAssetUtil::WriteText("lang/pack.csv", "key,en,ko\n@greet,Hi from the pack,팩\n");
  Localization2::instance().languagePackFilepath = "lang/pack.csv";
  Localization2::ReloadData();
  EXPECT_EQ(Localization2::Get("@greet"), "Hi from the pack");
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"en", "ko"}));

  for (const char* escaping : {"../outside.csv", "/etc/passwd", "lang/../../x.csv"}) {
    ClearLogs();
    Localization2::instance().languagePackFilepath = escaping;
    EXPECT_FALSE(Localization2::loadFunction("Localization").has_value()) << escaping;
    EXPECT_TRUE(LogContains("language pack refused")) << escaping;
  }
  // A pack that does not exist gives no bytes.
  Localization2::instance().languagePackFilepath = "lang/none.csv";
  EXPECT_FALSE(Localization2::loadFunction("Localization").has_value());
}

TEST_F(Localization2Test, LanguageSettingsApplyStoreAndSelect) {
  LanguageSettings& ls = LanguageSettings::instance();
  ASSERT_EQ(ls.GetLanguageCodes(), (std::vector<std::string>{"en", "ko", "ja", "zh-cn", "zh-tw", "vi", "ru", "th"}));
  auto normal = Font::Load(ls.fontNormal);
  ASSERT_TRUE(normal);

  ls.Apply("ja");
  EXPECT_EQ(ls.current, ls["ja"]);
  EXPECT_EQ(Localization::language(), "ja");
  EXPECT_EQ(normal->replacement(), Font::Load("Fonts/Local/Font_Normal_ja"));
  EXPECT_EQ(Font::Load(ls.fontHeader)->replacement(), Font::Load("Fonts/Local/Font_Header_ja"));

  // The current setting again does nothing, even after the table's language moved on.
  Localization::SetLanguage("ko");
  ls.Apply("ja");
  EXPECT_EQ(Localization::language(), "ko");

  // An unknown code takes the first setting.
  ls.Apply("xx");
  EXPECT_EQ(ls.current, &ls.settings.front());
  EXPECT_EQ(Localization::language(), "en");
  EXPECT_EQ(normal->replacement(), Font::Load("Fonts/Local/Font_Normal_latin"));

  // A setting whose language the table lacks makes the table's first language current.
  ls.Apply("th");
  EXPECT_EQ(Localization::language(), "en");
  EXPECT_EQ(normal->replacement(), Font::Load("Fonts/Local/Font_Normal_th"));

  // The stored choice; with none, the device's language is stored.
  EXPECT_EQ(ls.GetLanguageCode(), "");
  EXPECT_FALSE(Korvi::EncryptedPlayerPrefs::HasKey("_LANGUAGE"));
  ls.Init();
  EXPECT_EQ(ls.GetLanguageCode(), Korvi::EngineUtil::GetLanguageCode(false));
  Korvi::EncryptedPlayerPrefs::DeleteKey("_LANGUAGE");
  ls.SetLanguageCode("ko");
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetString("_LANGUAGE"), "ko");
  EXPECT_EQ(Localization::language(), "ko");
  ls.current = nullptr;
  Localization::SetLanguage("en");
  ls.SetLanguageCode("ko");  // the stored code again: nothing
  EXPECT_EQ(Localization::language(), "en");
  ls.Init();  // applies the stored code
  EXPECT_EQ(Localization::language(), "ko");

  // A language button hands its code over when clicked.
  GameObject* go = Make::Child(root, "ja");
  auto* selector = go->AddComponent<Korvi::LanguageSelector>();
  selector->btn = go->AddComponent<UIButton>();
  selector->language = "ja";
  std::string chosen;
  selector->Init([&](const std::string& code) { chosen = code; });
  EventDelegate::Execute(selector->btn->onClick);
  EXPECT_EQ(chosen, "ja");
  EXPECT_EQ(selector->GetLanguage(), "ja");
}

TEST_F(Localization2Test, StartupInstallsTheDisplayTextResolver) {
  Korvi::UIToolkitStartup::Install();
  ASSERT_TRUE(Korvi::TimeUtil::displayTextResolver);
  EXPECT_EQ(Korvi::TimeUtil::displayTextResolver("@daily.day.num|4"), "Day 4");
}

}  // namespace
