/*
 * Checks that binders carry values from the GameData singleton into widgets, and that BindingInfos
 * reads its list of keys. A test sets a value under a key, builds a binder with that key on an
 * inactive object and activates it, which brings the first update. Later changes to the data then
 * reach the widget through the binder. A failed update is logged, and the binder keeps what it
 * last stored. GameData and Localization are shared by the tests, so the fixture puts them back
 * around each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Display.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/Make.h"
#include "shell/data/GameData.h"
#include "tests/ui/UITestBase.h"
#include "ui/binding/BindFlags.h"
#include "ui/binding/BindUILabel.h"
#include "ui/binding/BindUIProgressBar.h"
#include "ui/binding/BindUISprite.h"
#include "ui/binding/BindingInfos.h"

using namespace engine;
using namespace engine::ui;
using namespace Korvi;

namespace {

class BindingTest : public UITest {
 protected:
  GameData& data = GameData::instance();

  void SetUp() override {
    UITest::SetUp();
    // The singleton outlives a test, so the two keys used here are reset before each test as well
    // as after it.
    data.ToggleNoAds(false);
    data.SetCoin(0, true);
  }
  void TearDown() override {
    // Drops the tables that single tests load with LoadCsv, so the next test does not see their
    // keys or language.
    Localization::Reload();
    data.ToggleNoAds(false);
    data.SetCoin(0, true);
    UITest::TearDown();
  }

  /// A binder on an object built inactive (as templates are), wired by `wire`, then shown.
  template <class B, class Wire>
  B* Bind(const std::string& key, Wire wire, GameObject* at = nullptr) {
    GameObject* go = at ? at : Child("binder", root);
    // The object must be inactive before AddComponent. Otherwise the binder would come alive
    // without its key and widget, and its first update would fail.
    go->SetActive(false);
    auto* b = go->AddComponent<B>();
    b->dataTypeKey = key;
    wire(b);
    go->SetActive(true);
    return b;
  }
  BindUILabel* CountingLabel(float amountPerDuration, float durationMin, float durationMax) {
    UILabel* label = Make::Label(root, "lbl", "", 30);
    auto* counter = label->gameObject()->AddComponent<TweenLabelCounter>();
    counter->uiLabel = label;
    // The counter stays off until the binder starts a count, so a test can tell from enabled()
    // whether one is running.
    counter->SetEnabled(false);
    return Bind<BindUILabel>("COIN", [&](BindUILabel* b) {
      b->uiLabel = label;
      b->tweenLabel = counter;
      b->amountPerDuration = amountPerDuration;
      b->durationMin = durationMin;
      b->durationMax = durationMax;
    });
  }
};

TEST_F(BindingTest, FlagBindersShowTheFlagOrItsInverse) {
  for (bool reversed : {false, true}) {
    for (bool value : {true, false}) {
      SCOPED_TRACE(testing::Message() << "reversed " << reversed << ", value " << value);
      data.ToggleNoAds(value);
      // Reversing flips the flag: value true with reversed true gives shown false, and value false
      // with reversed true gives shown true.
      bool shown = value != reversed;
      GameObject* target = Child("target", root);
      auto* objectBinder = Bind<BindSceneObjectToggle>("NO_ADS", [&](auto* b) {
        b->go = target;
        b->reversed = reversed;
      });
      EXPECT_EQ(target->activeSelf(), shown);

      UIButton* button = Make::Button(root, "btn", "Button_Green", {100, 40}, nullptr);
      Bind<BindUIButton>("NO_ADS", [&](auto* b) {
        b->uiButton = button;
        b->reversed = reversed;
      });
      EXPECT_EQ(button->isEnabled(), shown);
      UIButton* shownButton = Make::Button(root, "btn2", "Button_Green", {100, 40}, nullptr);
      Bind<BindUIButton>("NO_ADS", [&](auto* b) {
        b->uiButton = shownButton;
        b->reversed = reversed;
        // With toggleActive the flag shows or hides the button's whole object, where the binder
        // above leaves the object alone and changes isEnabled.
        b->controlType = BindUIButton::ControlType::toggleActive;
      });
      EXPECT_EQ(shownButton->gameObject()->activeSelf(), shown);

      // The toggle starts in the opposite state, so the check below passes only if the binder has
      // really set it.
      UIToggle* toggle = Make::Toggle(root, "tgl", "Button_Grey", "Star", !shown, nullptr);
      Bind<BindUIToggle>("NO_ADS", [&](auto* b) {
        b->uiToggle = toggle;
        b->reversed = reversed;
      });
      EXPECT_EQ(toggle->value(), shown);

      GameObject* bar = Child("bar", root, {0, 100, 0});
      // The span is set up while its object is inactive, so it already has its type and banner
      // flag when it wakes.
      bar->SetActive(false);
      auto* span = bar->AddComponent<UISpan>();
      span->type = UISpan::SpanType::bottom;
      span->isBannerLocation = true;
      bar->SetActive(true);
      Bind<BindUISpan>("NO_ADS", [&](auto* b) {
        b->uiSpan = span;
        b->reversed = reversed;
      });
      // The bar starts at y 100. While the bound flag counts as shown the span lifts it by 144 to
      // 244, and the change below brings it back or lifts it in turn.
      EXPECT_EQ(bar->transform()->localPosition().y, shown ? 244 : 100);

      // A change reaches them all.
      data.ToggleNoAds(!value);
      EXPECT_EQ(target->activeSelf(), !shown);
      EXPECT_EQ(button->isEnabled(), !shown);
      EXPECT_EQ(toggle->value(), !shown);
      EXPECT_EQ(bar->transform()->localPosition().y, shown ? 100 : 244);
      EXPECT_TRUE(objectBinder->isListening());
    }
  }
}

// Each binder is given no widget. The update must end in a logged line with the binder's class
// name and a warning, not in a crash. NO_ADS is true and reversed is set, so the line ends in
// "True (False)": the raw value, then the one to be shown.
TEST_F(BindingTest, AMissingWidgetIsLoggedWithTheBindersOwnLine) {
  data.ToggleNoAds(true);
  struct Case {
    const char* className;
    std::function<void()> make;
  };
  for (const Case& c : {
           Case{"BindSceneObjectToggle",
                [&] { Bind<BindSceneObjectToggle>("NO_ADS", [](auto* b) { b->reversed = true; }); }},
           Case{"BindUIButton", [&] { Bind<BindUIButton>("NO_ADS", [](auto* b) { b->reversed = true; }); }},
           Case{"BindUISpan", [&] { Bind<BindUISpan>("NO_ADS", [](auto* b) { b->reversed = true; }); }},
           Case{"BindUIToggle", [&] { Bind<BindUIToggle>("NO_ADS", [](auto* b) { b->reversed = true; }); }},
       }) {
    // Cleared for each case, so the counts of 1 belong to this binder alone.
    ClearLogs();
    c.make();
    std::string line = std::string("[") + c.className + "] OnValueChanged:: gameObject == null / binder (" +
                       c.className + ") / True (False)";
    EXPECT_EQ(CountLogs(line), 1) << line;
    EXPECT_EQ(CountLogs("Object reference not set", LogType::Warning), 1) << c.className;
  }
  ClearLogs();
  auto* bar = Bind<BindUIProgressBar>("COIN", [](auto*) {});
  // The log prints both numbers with two decimals, so 0.456 reads 0.46, and the two agree because
  // this binder is not reversed.
  data.SetData("COIN", Value(0.456f));
  EXPECT_TRUE(LogContains(
      "[BindUIProgressBar] OnValueChanged:: gameObject == null / binder (BindUIProgressBar) / 0.46 (0.46)"));
  EXPECT_EQ(bar->currValue, 0) << "kept after a failed update";
}

TEST_F(BindingTest, ACountingLabelShowsItsFirstValueAtOnceAndCountsTheNext) {
  data.SetCoin(40, true);
  // With amountPerDuration at 0 the length of a count does not depend on the change, and the
  // bounds of 0.3 and 2.1 play no part.
  BindUILabel* b = CountingLabel(0, 0.3f, 2.1f);
  EXPECT_EQ(b->uiLabel->text(), "40");
  EXPECT_FALSE(b->tweenLabel->enabled()) << "no count runs";
  EXPECT_TRUE(b->isInited);

  data.SetCoin(50, true);
  EXPECT_FLOAT_EQ(b->tweenLabel->duration, 1) << "defaults: every count lasts a second";
  StepSeconds(0.5);
  // Halfway from 40 to 50 is 45. The upper limit of 47 leaves room for the frames by which a step
  // may run over.
  EXPECT_GE(std::stoi(b->uiLabel->text()), 45);
  EXPECT_LE(std::stoi(b->uiLabel->text()), 47);
  StepSeconds(0.6);
  EXPECT_EQ(b->uiLabel->text(), "50");
  EXPECT_EQ(b->text, "50");

  data.SetData("COIN", Value(std::string("")));
  StepSeconds(1.1);
  EXPECT_EQ(b->uiLabel->text(), "0") << "an empty value counts to 0";

  ClearLogs();
  data.SetData("COIN", Value(std::string("many")));
  EXPECT_TRUE(LogContains("[BindUILabel] OnValueChanged:: gameObject == null / binder (BindUILabel) / many"));
  // The last good value was the empty string, so text is "" here and not "50". "many" is no number
  // and cannot be counted to.
  EXPECT_EQ(b->text, "") << "kept after a failed update";
}

TEST_F(BindingTest, CountLengthsFollowTheChangeWithinTheirBounds) {
  struct Case {
    float amountPerDuration, durationMin, durationMax;
    int change;
    float seconds;
  };
  // The length is the change divided by amountPerDuration, held within the bounds: 500 / 100 = 5
  // is cut to 2.1, 10 / 100 = 0.1 is raised to 0.3, and 150 / 100 = 1.5 stays. An upper bound of 0
  // means none, so 5 stands, and an amount of 0 gives one second.
  for (const Case& c : {Case{100, 0.3f, 2.1f, 500, 2.1f}, Case{100, 0.3f, 2.1f, 10, 0.3f},
                        Case{100, 0.3f, 2.1f, 150, 1.5f}, Case{100, 0.3f, 0, 500, 5}, Case{0, 0.3f, 2.1f, 500, 1}}) {
    SCOPED_TRACE(testing::Message() << c.amountPerDuration << " per second, change " << c.change);
    // Set before the binder is built, so 100 is shown at once as its first value and becomes the
    // start of the count.
    data.SetCoin(100, true);
    BindUILabel* b = CountingLabel(c.amountPerDuration, c.durationMin, c.durationMax);
    data.SetCoin(100 + c.change, true);
    EXPECT_NEAR(b->tweenLabel->duration, c.seconds, 1e-4f);
    EXPECT_EQ(b->tweenLabel->to, 100 + c.change);
    EXPECT_EQ(b->tweenLabel->from, 100);
  }
  BindUILabel* noLowerBound = CountingLabel(100, 0, 2.1f);
  EXPECT_EQ(noLowerBound->CountDuration(0), 0) << "no lower bound: no change, no count";
}

TEST_F(BindingTest, ADirectLabelFollowsTheLanguageAlsoWhenItWasHiddenDuringTheChange) {
  Localization::LoadCsv("key,en,ja\n@coins,{0} coins,{0}枚\n");
  Localization::SetLanguage("en");
  data.SetCoin(7, true);
  auto make = [&](const char* name) {
    UILabel* label = Make::Label(root, name, "", 30);
    return Bind<BindUILabel>("COIN", [&](BindUILabel* b) {
      b->uiLabel = label;
      // A format that is a localisation key is looked up first and then filled: "@coins" becomes
      // "{0} coins", and with 7 coins "7 coins".
      b->format = "@coins";
    });
  };
  BindUILabel* open = make("open");
  BindUILabel* closed = make("closed");
  EXPECT_EQ(open->uiLabel->text(), "7 coins");
  closed->gameObject()->SetActive(false);
  closed->keepLiveOnDisabled = true;

  Localization::SetLanguage("ja");
  EXPECT_EQ(open->uiLabel->text(), "7枚");
  EXPECT_EQ(closed->uiLabel->text(), "7 coins");
  // The coins are still 7, so the new text can come only from the language. Activating the object
  // has to make the binder format its value again.
  closed->gameObject()->SetActive(true);
  EXPECT_EQ(closed->uiLabel->text(), "7枚") << "localised once shown again";

  UILabel* plain = Make::Label(root, "plain", "", 30);
  Bind<BindUILabel>("COIN", [&](BindUILabel* b) { b->uiLabel = plain; });
  EXPECT_EQ(plain->text(), "7");
  UILabel* broken = Make::Label(root, "broken", "", 30);
  Bind<BindUILabel>("COIN", [&](BindUILabel* b) {
    b->uiLabel = broken;
    // The lone brace at the end makes the format invalid. The label then falls back to the raw
    // format text and the update does not fail.
    b->format = "{0} of {1} {";
  });
  EXPECT_EQ(broken->text(), "{0} of {1} {") << "a format that cannot be filled shows as written";
}

TEST_F(BindingTest, AKeyedLabelTakesTheValueAsItsKeysArgument) {
  Localization::LoadCsv("key,en\n@coins,{0} coins\n");
  Localization::SetLanguage("en");
  data.SetCoin(3, true);
  UILabel* label = Make::Label(root, "keyed", "-", 30);
  auto* keyed = label->gameObject()->AddComponent<UILocalize2>();
  keyed->key = "@coins";
  UILabel* ignored = Make::Label(root, "ignored", "-", 30);
  // With both widgets set, uiLocalize wins and uiLabel is left untouched at "-". The binder's text
  // holds the bare value "3", and the words around it come from the key.
  auto* b = Bind<BindUILabel>("COIN", [&](BindUILabel* bl) {
    bl->uiLocalize = keyed;
    bl->uiLabel = ignored;
  });
  EXPECT_EQ(label->text(), "3 coins");
  EXPECT_EQ(ignored->text(), "-");
  EXPECT_EQ(b->text, "3");
  data.SetCoin(4, true);
  EXPECT_EQ(label->text(), "4 coins");
}

TEST_F(BindingTest, AProgressBinderClampsAndInvertsItsValue) {
  struct Case {
    bool reversed;
    float value, shown;
  };
  // The value is held within 0 to 1 and reversed means one minus it: 0.75 shows 0.25, 1.5 shows 1
  // or, reversed, 0, and -2 shows 0. currValue stores the result, not the raw input.
  for (const Case& c : {Case{true, 0.75f, 0.25f}, Case{false, 1.5f, 1}, Case{true, 1.5f, 0}, Case{false, -2, 0}}) {
    SCOPED_TRACE(testing::Message() << c.reversed << " " << c.value);
    data.SetData("COIN", Value(c.value));
    UIProgressBar* bar = Child("bar", root)->AddComponent<UIProgressBar>();
    auto* b = Bind<BindUIProgressBar>("COIN", [&](auto* pb) {
      pb->uiProgress = bar;
      pb->reversed = c.reversed;
    });
    EXPECT_FLOAT_EQ(bar->value(), c.shown);
    EXPECT_FLOAT_EQ(b->currValue, c.shown);
  }
}

TEST_F(BindingTest, ATweenedProgressBinderSnapsFirstThenTweens) {
  data.SetData("COIN", Value(0.2f));
  GameObject* go = Child("bar", root);
  UIProgressBar* bar = go->AddComponent<UIProgressBar>();
  auto* tween = go->AddComponent<TweenProgressBar>();
  tween->SetEnabled(false);
  Bind<BindUIProgressBar>("COIN", [&](auto* pb) {
    pb->uiProgress = bar;
    pb->tweenProgress = tween;
    pb->amountPerDuration = 0.5f;
  });
  EXPECT_FLOAT_EQ(bar->value(), 0.2f);
  data.SetData("COIN", Value(0.7f));
  // The change is 0.7 - 0.2 = 0.5, and at 0.5 per second that takes one second. The 0.2 before it
  // was the first value, set without a tween.
  EXPECT_NEAR(tween->duration, 1, 1e-5f) << "a change of 0.5 at 0.5 per second";
  StepSeconds(0.5);
  // Midway only the open range is checked, so the test does not depend on the tween's easing.
  EXPECT_GT(bar->value(), 0.2f);
  EXPECT_LT(bar->value(), 0.7f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(bar->value(), 0.7f);
}

TEST_F(BindingTest, ASpriteBinderNamesTheSpriteFromItsValueAndKeepsItOnBadInput) {
  auto atlas = TestAtlas();
  atlas->AddSprite(engine::Sprite{"icon_07", nullptr, Rect(8, 0, 8, 8), {}, {4, 4}});
  atlas->AddSprite(engine::Sprite{"icon_12", nullptr, Rect(0, 0, 8, 8), {}, {4, 4}});
  UISprite* s = Sprite(Panel("panel", 1)->gameObject(), "white", 200, 200, 1);
  s->SetAtlas(atlas);
  data.SetCoin(7, true);
  auto* b = Bind<BindUISprite>("COIN", [&](BindUISprite* bs) {
    bs->uiSprite = s;
    // D2 pads to two digits, so 7 gives "icon_07" and 12 gives "icon_12", the names added to the
    // atlas above.
    bs->format = "icon_{0:D2}";
  });
  EXPECT_EQ(s->spriteName(), "icon_07");
  StepFrames(1);
  EXPECT_TRUE(Near(PixelAt(0, 90), Color32(255, 0, 0, 255))) << "the bound sprite's red frame is drawn";
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(255, 255, 255, 255)));

  // The sprite is changed behind the binder's back. The binder compares a new name with the one it
  // stored, and both 7 and "7" give "icon_07" again, so "white" stays.
  s->SetSpriteName("white");
  data.SetCoin(7, true);
  data.SetData("COIN", Value(std::string("7")));
  EXPECT_EQ(s->spriteName(), "white") << "the same resulting name changes the sprite once";

  ClearLogs();
  // "7.5" is no whole number and cannot be put into D2. No name comes out, hence the empty
  // brackets in the log, and both the sprite and the stored name are kept.
  data.SetData("COIN", Value(std::string("7.5")));
  EXPECT_EQ(s->spriteName(), "white");
  EXPECT_EQ(b->spriteName, "icon_07");
  EXPECT_TRUE(LogContains("[BindUISprite] OnValueChanged:: gameObject == null / binder (BindUISprite) / 7.5 ()"));

  data.SetCoin(12, true);
  EXPECT_EQ(s->spriteName(), "icon_12");
  // An empty format gives the value as text. With isNumeric off, as below, the value goes into the
  // format without being read as a number, so "x" works.
  EXPECT_EQ(b->GetSpriteName(3, ""), "3");
  b->isNumeric = false;
  EXPECT_EQ(b->GetSpriteName("x", "icon_{0}"), "icon_x");
}

TEST(BindingInfosTest, TheAssetListsTheGameDatasKeysByName) {
  const BindingInfos& infos = BindingInfos::instance();
  ASSERT_NE(infos["COIN"], nullptr);
  EXPECT_EQ(infos["COIN"]->type, BindingFieldType::Int);
  ASSERT_NE(infos["NO_ADS"], nullptr);
  EXPECT_EQ(infos["NO_ADS"]->type, BindingFieldType::Bool);
  ASSERT_NE(infos["SEASON_DATES"], nullptr);
  EXPECT_EQ(infos["SEASON_DATES"]->type, BindingFieldType::String);
  // An unknown name gives null, so a caller has to check before using the result.
  EXPECT_EQ(infos["coin"], nullptr) << "names match exactly";
  // The count is fixed here, so adding or removing a key in the asset means changing this number
  // too.
  EXPECT_EQ(infos.properties.size(), 11u);
}

TEST(BindingInfosTest, AnAssetWhoseTypeIsNoIntIsRefusedWhole) {
  // Two numbers beyond the 32-bit int range and one fraction. The valid COIN entry in front of
  // them must go too, so a bad asset never leaves a half-filled list.
  for (const char* type : {"1e10", "-3e9", "0.5"}) {
    BindingInfos infos;
    infos.FromJson(nlohmann::ordered_json::parse(std::string(R"({"properties":[{"name":"COIN","type":0},)") +
                                                 R"({"name":"X","type":)" + type + "}]}"));
    EXPECT_TRUE(infos.properties.empty()) << type;
  }
}

}  // namespace
