// A language change over the shipped table, by the game's path and by the
// language settings: every open keyed label re-texts and re-fonts, and a
// closed popup shows the new language once it opens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/render/Display.h"
#include "platform/render/Font.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UILabel.h"
#include "shell/run/G.h"
#include "shell/storage/UserStorage.h"
#include "tests/platform/widgets/WidgetTestBase.h"
#include "ui/localization/LanguageSettings.h"
#include "ui/localization/UILocalize2.h"

using namespace engine;
using namespace engine::ui;
using Korvi::LanguageSettings;
using Korvi::UILocalize2;

namespace {

struct Path {
  const char* name;
  std::function<void(const std::string& code)> change;
};

const Path kPaths[] = {
    {"game",
     [](const std::string& code) {
       UserStorage::SetLanguage(code);
       G::SetupFonts(code);
     }},
    {"settings", [](const std::string& code) { LanguageSettings::instance().Apply(code); }},
};

struct Expected {
  const char* language;
  const char* stage;  // "@game.stage.title" with 3
  const char* coin;   // "@getitem.condition.coin"
  const char* font;   // what the normal reference font draws with
};

const Expected kSteps[] = {
    {"en", "Stage 3", "Buy with coins", "Fonts/Local/Font_Normal_latin"},
    {"ja", "ステージ 3", "コインで購入", "Fonts/Local/Font_Normal_ja"},
    {"th", "ด่าน 3", "ซื้อด้วยเหรียญ", "Fonts/Local/Font_Normal_th"},
};

class LanguageSwitchTest : public WidgetTest {
 protected:
  GameObject* openPopup = nullptr;
  GameObject* closedPopup = nullptr;
  UILabel *openStage = nullptr, *openCoin = nullptr, *closedStage = nullptr;

  void SetUp() override {
    WidgetTest::SetUp();
    Localization::Reload();  // the shipped table
    LanguageSettings::instance().current = nullptr;
    openPopup = Popup("PanelOpen", 10, 200, openStage, openCoin);
    UILabel* unused = nullptr;
    closedPopup = Popup("PanelClosed", 20, -200, closedStage, unused);
    closedPopup->SetActive(false);
  }
  void TearDown() override {
    G::SetupFonts("en");
    Localization::Reload();
    LanguageSettings::instance().current = nullptr;
    WidgetTest::TearDown();
  }

  GameObject* Popup(const std::string& name, int depth, float y, UILabel*& stage, UILabel*& coin) {
    UIPanel* panel = Panel(name, depth);
    panel->transform()->SetLocalPosition({0, y, 0});
    Sprite(panel->gameObject(), "white", 600, 300, 0, Color(0.95f, 0.9f, 0.8f, 1));
    stage = Keyed(panel->gameObject(), "@game.stage.title", "3", 60);
    coin = Keyed(panel->gameObject(), "@getitem.condition.coin", "", -60);
    return panel->gameObject();
  }
  UILabel* Keyed(GameObject* parent, const std::string& key, const std::string& value, float y) {
    UILabel* label = Make::At(Make::Label(parent, key, "", 56), 0, y);
    label->SetDepth(1);
    label->color = Color(0.2f, 0.1f, 0.1f, 1);
    auto* loc = label->gameObject()->AddComponent<UILocalize2>();
    loc->key = key;
    loc->keyValue = value;
    return label;
  }

  /// The label's pixels in the last frame, as a fingerprint of what it drew.
  std::vector<Color32> Pixels(const UILabel* label) {
    std::vector<Color32> out;
    Vector3 at = label->transform()->position();
    Vector3 local = root->transform()->InverseTransformPoint(at);
    for (int y = -30; y <= 30; y += 2)
      for (int x = -250; x <= 250; x += 2) out.push_back(PixelAt(local.x + x, local.y + y));
    return out;
  }
  void Capture(const std::string& name) {
    const std::string path = dataDir + "/" + name;
    ASSERT_TRUE(RenderPipeline::CaptureScreenshot(path));
    if (const char* keep = std::getenv("CUSHION_UI_CAPTURE_DIR"))
      std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(LanguageSwitchTest, EveryLabelReTextsAndReFontsOpenNowAndClosedOnOpening) {
  for (const Path& path : kPaths) {
    // Both popups start in English; then one closes.
    closedPopup->SetActive(true);
    path.change("en");
    StepFrames(1);
    EXPECT_EQ(closedStage->text(), "Stage 3") << path.name;
    closedPopup->SetActive(false);
    std::vector<Color32> before;
    for (const Expected& step : kSteps) {
      path.change(step.language);
      StepFrames(1);
      EXPECT_EQ(Localization::language(), step.language) << path.name;
      EXPECT_EQ(openStage->text(), step.stage) << path.name << " " << step.language;
      EXPECT_EQ(openCoin->text(), step.coin) << path.name << " " << step.language;
      const Font* drawn = Font::Load("Fonts/FontRef_Normal")->Resolve();
      EXPECT_EQ(drawn, Font::Load(step.font).get()) << path.name << " " << step.language;
      // The frame drew something new where the label is.
      std::vector<Color32> now = Pixels(openCoin);
      EXPECT_NE(now, before) << path.name << " " << step.language;
      before = now;
      Capture(std::string("language_") + path.name + "_" + step.language + ".png");
    }
    // The same Thai text drawn in the Latin font looks different: the frame shows the Thai font.
    Font::Load("Fonts/FontRef_Normal")->SetReplacement(Font::Load("Fonts/Local/Font_Normal_latin"));
    StepFrames(1);
    EXPECT_NE(Pixels(openCoin), before) << path.name;
    Font::Load("Fonts/FontRef_Normal")->SetReplacement(Font::Load("Fonts/Local/Font_Normal_th"));

    // The popup that was closed through all of it speaks Thai once it opens.
    EXPECT_EQ(closedStage->text(), "Stage 3");
    closedPopup->SetActive(true);
    EXPECT_EQ(closedStage->text(), "ด่าน 3") << path.name;
    StepFrames(1);
    EXPECT_NE(Pixels(closedStage), std::vector<Color32>(Pixels(closedStage).size(), Color32(0, 0, 0, 255)));
  }
}

}  // namespace
