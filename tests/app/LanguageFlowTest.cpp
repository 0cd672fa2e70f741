// The language picked by touches in the options' language popup re-texts the
// open screens in a font that draws its script: the pixels of a label differ
// from its English drawing and are real glyphs, not blanks or empty boxes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/screens/title/PanelLanguage.h"
#include "game/screens/title/PanelOption.h"
#include "platform/render/Font.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"
#include "shell/storage/UserStorage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/app/GlyphChecks.h"

namespace {

using glyphcheck::CodePoints;
using glyphcheck::Glyph;
using Korvi::PopupType;

/// A screen region's pixels, row by row.
struct Region {
  std::vector<engine::Color32> pixels;

  /// Pixels that are not the region's most common colour (its background): the drawn ink.
  int Ink() const {
    std::map<std::uint32_t, int> counts;
    for (auto p : pixels) ++counts[Key(p)];
    std::uint32_t background = 0;
    int most = 0;
    for (auto [key, n] : counts)
      if (n > most) most = n, background = key;
    int ink = 0;
    for (auto p : pixels) ink += Key(p) != background;
    return ink;
  }
  int DifferentFrom(const Region& other) const {
    int n = 0;
    for (std::size_t i = 0; i < pixels.size() && i < other.pixels.size(); ++i) {
      const auto a = pixels[i], b = other.pixels[i];
      n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    }
    return n;
  }
  static std::uint32_t Key(engine::Color32 c) { return c.r << 16 | c.g << 8 | c.b; }
};

class LanguageFlowTest : public flowtest::FlowTest {
 public:
  /// The pixels drawn last frame over the button's rectangle.
  static Region PixelsOver(const engine::ui::UIButton* button) {
    const auto* widget = button->gameObject()->GetComponent<engine::ui::UIWidget>();
    if (!widget) return {};
    const engine::Vector2 centre = ScreenOf(widget);
    Region region;
    for (int y = static_cast<int>(centre.y) - widget->height() / 2; y < centre.y + widget->height() / 2; ++y)
      for (int x = static_cast<int>(centre.x) - widget->width() / 2; x < centre.x + widget->width() / 2; ++x)
        region.pixels.push_back(engine::Display::frame().GetPixel32(x, y));
    return region;
  }
};

TEST_F(LanguageFlowTest, ThaiAndThenJapaneseDrawTheOptionsInTheirOwnGlyphs) {
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);
  Tap(Title()->btnOption.get());
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::option); }, 120));
  StepSeconds(1);
  auto* option = dynamic_cast<PanelOption*>(Manager()->GetOpeningPopup(PopupType::option));
  ASSERT_NE(option, nullptr);
  auto* label = option->btnLanguage->gameObject()->GetComponentInChildren<engine::ui::UILabel>();
  ASSERT_NE(label, nullptr);
  const std::string english = label->text();
  const Region englishPixels = PixelsOver(option->btnLanguage.get());
  ASSERT_GT(englishPixels.Ink(), 200) << "the English caption is drawn";
  SaveFrame("options-en");

  struct Case {
    const char* code;
    const char* font;      // the face list the normal font stands for
    char32_t first, last;  // a block of the script's letters
  } const cases[] = {{"th", "Fonts/Local/Font_Normal_th", 0x0E00, 0x0E7F},
                     {"ja", "Fonts/Local/Font_Normal_ja", 0x3040, 0x9FFF}};
  const Region* previous = &englishPixels;
  std::vector<Region> shown;
  shown.reserve(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    PickLanguage(option, c.code);
    EXPECT_EQ(UserStorage::Language(), c.code);
    StepFrames(2);
    SaveFrame(std::string("options-") + c.code);
    const std::string text = label->text();
    EXPECT_NE(text, english) << "the caption is translated";
    bool inScript = false;
    for (char32_t ch : CodePoints(text)) inScript |= ch >= c.first && ch <= c.last;
    EXPECT_TRUE(inScript) << text;

    const engine::Font* drawn = engine::Font::Load("Fonts/FontRef_Normal")->Resolve();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->name, c.font);
    // Every letter has a glyph of its own: none draws as the box of a missing one.
    const std::vector<std::uint8_t> missing = Glyph(*drawn, 0x0378);  // an unassigned code point
    for (char32_t ch : CodePoints(text))
      if (ch > ' ') EXPECT_NE(Glyph(*drawn, ch), missing) << "U+" << std::hex << static_cast<int>(ch);

    shown.push_back(PixelsOver(option->btnLanguage.get()));
    const Region& now = shown.back();
    EXPECT_GT(now.Ink(), 200) << "not blank";
    EXPECT_GT(now.DifferentFrom(englishPixels), 200) << "drawn differently from English";
    EXPECT_GT(now.DifferentFrom(*previous), 200) << "and from the language before";
    previous = &now;
  }
}

TEST_F(LanguageFlowTest, TheLanguageListsNamesDrawInRealGlyphsInEveryLanguagesFaces) {
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);
  ASSERT_TRUE(Manager()->OpenPopup(PopupType::language) != nullptr);
  StepSeconds(1);
  auto* popup = dynamic_cast<PanelLanguage*>(Manager()->GetOpeningPopup(PopupType::language));
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> names;
  for (const auto& button : popup->btnLanguageList)
    for (const auto* label : button->gameObject()->GetComponentsInChildren<engine::ui::UILabel>())
      if (!label->text().empty()) names.push_back(label->text());
  ASSERT_GE(names.size(), 8u);
  // The list names each language in its own script while the screen speaks one of them:
  // every language's faces must fall back, letter by letter, to faces that have the others.
  for (const char* language : {"latin", "ko", "ja", "no", "th"}) {
    for (const char* weight : {"Normal", "Header"}) {
      const std::string name = std::string("Fonts/Local/Font_") + weight + "_" + language;
      SCOPED_TRACE(name);
      const auto font = engine::Font::Load(name);
      ASSERT_NE(font, nullptr);
      const std::vector<std::uint8_t> missing = Glyph(*font, 0x0378);  // an unassigned code point
      for (const std::string& text : names)
        for (char32_t ch : CodePoints(text))
          if (ch > ' ') EXPECT_NE(Glyph(*font, ch), missing) << text << " U+" << std::hex << static_cast<int>(ch);
    }
  }
}
}  // namespace
