/*
 * Tests load fonts and sprite atlases and check what comes out of them: line breaks, widths,
 * pixels, rectangles or null. A text takes two steps, Layout for the lines at a size and wrap
 * width, then Render for a texture of that layout, and InkCount turns the texture into a number
 * that can be compared. Fonts can also be references that resolve to another font. Loaded fonts
 * and the font map are cached for the process, so the test that swaps the resources folder clears
 * the cache both after the swap and after putting the folder back.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {
namespace {

// Pixels of a rendered text with any coverage.
int InkCount(const Texture2D& t) {
  int n = 0;
  // Pixels with an alpha of 64 or less are left out, so faint edges of the smoothing do not count.
  for (auto p : t.GetPixels32()) n += p.a > 64;
  return n;
}

// A font's resource name and a text in the script that font is meant to draw.
struct LanguageCase {
  const char* font;
  const char* text;
};

TEST(FontTest, EveryLanguageFontDrawsItsOwnScript) {
  const LanguageCase cases[] = {
      {"Fonts/Local/Font_Normal_latin", "Hello"},    {"Fonts/Local/Font_Header_latin", "Stage 12"},
      {"Fonts/Local/Font_Normal_ko", "안녕하세요"},  {"Fonts/Local/Font_Header_ko", "고양이"},
      {"Fonts/Local/Font_Normal_ja", "こんにちは"},  {"Fonts/Local/Font_Header_ja", "猫と遊ぶ"},
      {"Fonts/Local/Font_Normal_th", "สวัสดี"},        {"Fonts/Local/Font_Header_th", "แมว 12"},
      {"Fonts/Local/Font_Normal_no", "你好 Привет"},
  };
  for (const auto& c : cases) {
    auto font = Font::Load(c.font);
    ASSERT_NE(font, nullptr) << c.font;
    // A wrap width of 0 means no wrapping, so the text has to come back as a single line.
    TextLayout layout = font->Layout(c.text, 32, 0);
    ASSERT_EQ(layout.lines.size(), 1u) << c.font;
    EXPECT_GT(layout.width, 40) << c.font;
    auto tex = font->Render(layout, 32, TextAlignment::Left);
    ASSERT_NE(tex, nullptr) << c.font;
    // A font that lacks the glyphs draws hollow boxes: some ink, but far less than real text.
    EXPECT_GT(InkCount(*tex), 150) << c.font;
  }
}

TEST(FontTest, ThaiMarksStackOnTheirBaseInsteadOfAdvancing) {
  int hbMajor = 0, hbMinor = 0, hbPatch = 0;
  TTF_GetHarfBuzzVersion(&hbMajor, &hbMinor, &hbPatch);
  // SDL_ttf reports version 0.0.0 when it has no HarfBuzz. Without its shaping the marks would not
  // be placed on their consonant, and the checks below would fail for a reason of the build.
  ASSERT_GT(hbMajor + hbMinor, 0) << "SDL_ttf was built without HarfBuzz";
  auto font = Font::Load("Fonts/Local/Font_Normal_th");
  ASSERT_NE(font, nullptr);
  int base = font->MeasureLine("ก", 40);
  int withMarks = font->MeasureLine("กี่", 40);  // above vowel and tone mark on one consonant
  EXPECT_GT(base, 10);
  // The marks add nothing to the advance; a font that set them side by side would measure wider.
  EXPECT_EQ(withMarks, base);
  // The marks are drawn: more ink above the consonant.
  auto plain = font->Render(font->Layout("ก", 40, 0), 40, TextAlignment::Left);
  // Same size and layout settings as the plain consonant, so the extra ink can come only from the
  // marks.
  auto marked = font->Render(font->Layout("กี่", 40, 0), 40, TextAlignment::Left);
  EXPECT_GT(InkCount(*marked), InkCount(*plain) + 20);
}

TEST(FontTest, LongTextWrapsAtSpacesAndCjkAnywhere) {
  auto font = Font::Load("Fonts/Local/Font_Normal_latin");
  ASSERT_NE(font, nullptr);
  TextLayout l = font->Layout("one two three four five six", 24, 120);
  ASSERT_GT(l.lines.size(), 1u);
  for (size_t i = 0; i < l.lines.size(); ++i) {
    // lineWidths runs parallel to lines: entry i is the width of line i.
    EXPECT_LE(l.lineWidths[i], 120) << l.lines[i];
    // The space at which a line breaks belongs to neither of the two lines. Reading front and back
    // also relies on no line being empty here.
    EXPECT_NE(l.lines[i].front(), ' ');
    EXPECT_NE(l.lines[i].back(), ' ');
  }
  EXPECT_EQ(l.height, static_cast<int>(l.lines.size()) * l.lineHeight);
  auto ja = Font::Load("Fonts/Local/Font_Normal_ja");
  // Fifteen kana without a single space: a wrapper that broke only at spaces would return one line
  // far wider than 100.
  TextLayout j = ja->Layout("こんにちはこんにちはこんにちは", 24, 100);
  EXPECT_GT(j.lines.size(), 2u);
  for (int w : j.lineWidths) EXPECT_LE(w, 100);
  TextLayout n = font->Layout("a\nb\n\nc", 24, 0);
  // With no wrap width only the newlines break: a, b, an empty line and c. The empty line counts.
  EXPECT_EQ(n.lines.size(), 4u);
}

TEST(FontTest, ReferenceFontFollowsItsReplacementAndRefusesLoops) {
  auto ref = Font::Load("Fonts/FontRef_Normal");
  ASSERT_NE(ref, nullptr);
  EXPECT_TRUE(ref->isReference());
  auto latin = Font::Load("Fonts/Local/Font_Normal_latin");
  auto ko = Font::Load("Fonts/Local/Font_Normal_ko");
  // The same object, not an equal one: the reference and the direct Load share the cached font.
  EXPECT_EQ(ref->Resolve(), latin.get());
  auto before = ref->version();
  ref->SetReplacement(ko);
  EXPECT_EQ(ref->Resolve(), ko.get());
  // The version changes with the replacement, so anyone who kept a layout or texture of the old
  // font can tell that it is out of date.
  EXPECT_NE(ref->version(), before);
  // This reference points at ref, so making it ref's replacement would close a loop that Resolve
  // could not get out of. The call leaves ko in place.
  auto other = Font::Reference("loop", ref);
  ref->SetReplacement(other);  // refused
  EXPECT_EQ(ref->Resolve(), ko.get());
  // Puts back the replacement that ref had when it was loaded.
  ref->SetReplacement(latin);
  EXPECT_EQ(Font::Load("Fonts/NoSuchFont"), nullptr);
}

TEST(FontTest, AFontMapWhoseReferencesGoRoundInACircleLoadsAndLogsTheCircle) {
  // A resources folder of a font map alone, in place of the shipped one.
  const auto root = std::filesystem::temp_directory_path() / ("font-map-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Resources" / "Fonts");
  // A and B form a circle of two, C, D and E a circle of three, and F names a number where a font
  // name belongs.
  std::ofstream(root / "Resources" / "Fonts" / "FontMap.json")
      << R"({"A": {"ref": "B"}, "B": {"ref": "A"}, "C": {"ref": "D"}, "D": {"ref": "E"}, "E": {"ref": "C"},)"
      << R"( "F": {"ref": 7}})";
  ASSERT_TRUE(Application::assetsPath().empty()) << "the folder would come from the running engine";
  // Copied into a string at once, since the pointer from getenv need not survive the setenv that
  // follows.
  const std::string shipped = std::getenv("CUSHION_ASSETS_DIR") ? std::getenv("CUSHION_ASSETS_DIR") : "";
  setenv("CUSHION_ASSETS_DIR", root.c_str(), 1);
  // The clear has to come after the variable is set; fonts and map cached from the shipped folder
  // would otherwise answer the loads below.
  Font::ClearCache();
  std::vector<std::string> errors;
  // The listener writes to a local vector, so it must be removed before that vector goes out of
  // scope.
  const int listener = Log::AddListener([&](const LogEntry& e) {
    if (e.type == LogType::Error) errors.push_back(e.message);
  });
  for (const char* name : {"A", "B", "C", "E", "F"}) {
    auto font = Font::Load(name);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_EQ(font->Resolve(), nullptr) << name << ": a reference that leads nowhere draws nothing";
  }
  Log::RemoveListener(listener);
  setenv("CUSHION_ASSETS_DIR", shipped.c_str(), 1);
  // Drops the fonts of the temporary map, which later tests would otherwise be handed.
  Font::ClearCache();
  std::filesystem::remove_all(root);
  // Three lines for five loads: a circle is reported once, although B and E belong to circles and
  // are loaded as well.
  EXPECT_EQ(errors, (std::vector<std::string>{"[Font] Load:: the font map's references from A lead back to it",
                                              "[Font] Load:: the font map's references from C lead back to it",
                                              "[Font] Load:: the reference of F is not a font name"}));
  EXPECT_NE(Font::Load("Fonts/FontRef_Normal"), nullptr) << "the shipped map is read again";
}

TEST(FontTest, AMissingGlyphFallsBackToTheNextFace) {
  // The Thai face has no Hangul; a face list can still draw both scripts.
  auto mixed = Font::FromFaces("mixed", {{"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0},
                                         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1}});
  auto thaiOnly = Font::FromFaces("thai", {{"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0}});
  auto a = mixed->Render(mixed->Layout("고양이", 32, 0), 32, TextAlignment::Left);
  auto b = thaiOnly->Render(thaiOnly->Layout("고양이", 32, 0), 32, TextAlignment::Left);
  ASSERT_NE(a, nullptr);
  // Without the second face the Hangul is at best drawn as placeholder boxes. Render may also
  // return null for it, which counts as no ink, leaving 100 pixels to reach.
  EXPECT_GT(InkCount(*a), b ? InkCount(*b) + 100 : 100);
}

// A face keeps only a few sizes open and re-sizes one of them for another size: what it then
// draws must be what a face opened at that size draws, in every script the faces serve.
TEST(FontTest, ATextDrawnAfterManyOtherSizesMatchesAFreshFontPixelForPixel) {
  const std::vector<FontFace> faces = {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
                                       {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
                                       {"/usr/share/fonts/truetype/tlwg/Garuda.ttf", 0}};
  // Mixed scripts within one text make several faces work together; the last text has letter pairs
  // whose spacing or shape can depend on the neighbour.
  const char* const texts[] = {"Stage 12 / 30", "ステージ 12", "ด่านที่ 12", "AVAWAY fi"};
  auto used = Font::FromFaces("used", faces);
  // 28 sizes, one after the other, force the faces to give up sizes opened earlier.
  for (int size = 12; size < 40; ++size)  // more sizes than a face keeps open
    for (const char* text : texts) used->Render(used->Layout(text, size, 0), size, TextAlignment::Left);
  // 13, 24 and 39 have been drawn before and may have been dropped since; 52 is new to the used
  // font.
  for (int size : {13, 24, 39, 52}) {
    // Made anew for each size, so its faces have not been re-sized from another one.
    auto fresh = Font::FromFaces("fresh", faces);
    for (const char* text : texts) {
      const TextLayout expected = fresh->Layout(text, size, 90);
      const TextLayout got = used->Layout(text, size, 90);
      // Lines and widths are compared before the pixels, so a failure shows whether measuring or
      // drawing went astray.
      EXPECT_EQ(got.lines, expected.lines) << text << " at " << size;
      EXPECT_EQ(got.lineWidths, expected.lineWidths) << text << " at " << size;
      auto a = used->Render(got, size, TextAlignment::Center);
      auto b = fresh->Render(expected, size, TextAlignment::Center);
      ASSERT_TRUE(a && b) << text << " at " << size;
      EXPECT_EQ(a->GetPixels32(), b->GetPixels32()) << text << " at " << size;
    }
  }
}

TEST(AtlasTest, MissingAtlasAndSpriteAnswerNull) {
  EXPECT_EQ(SpriteAtlas::Load("Atlas/DoesNotExist"), nullptr);
  // A name that climbs out of the resources folder is answered like a missing atlas.
  EXPECT_EQ(SpriteAtlas::Load("../etc/passwd"), nullptr);
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name = "t";
  atlas->texture = std::make_shared<Texture2D>(8, 8);
  // The sprite is added without a texture and, as checked below, comes back with the atlas's own.
  atlas->AddSprite(Sprite{"a", nullptr, Rect(0, 0, 4, 4), {}, {}});
  // A registered atlas is found by Load under its name without any file behind it, as the very
  // same object.
  SpriteAtlas::Register("Atlas/Test", atlas);
  EXPECT_EQ(SpriteAtlas::Load("Atlas/Test"), atlas);
  ASSERT_NE(atlas->GetSprite("a"), nullptr);
  EXPECT_EQ(atlas->GetSprite("a")->texture, atlas->texture);
  EXPECT_EQ(atlas->GetSprite("b"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AtlasTest, IndexFromDiskPlacesSpritesFromTheTopLeftWithBordersAndPivots) {
  std::string dir = ::testing::TempDir() + "/atlas-test";
  std::filesystem::create_directories(dir);
  // 4 x 4 image: the top-left 2 x 2 block is red, everything else blue.
  Texture2D image(4, 4);
  image.Fill(Color32(0, 0, 255, 255));
  // Texture rows count from the bottom, so rows 2 and 3 are the upper half of the image.
  for (int y = 2; y < 4; ++y)
    for (int x = 0; x < 2; ++x) image.SetPixel32(x, y, Color32(255, 0, 0, 255));
  ASSERT_TRUE(image.SavePNG(dir + "/T.png"));
  // The stream is a temporary: it is flushed and closed at the end of the statement, before
  // FromFiles reads the file.
  std::ofstream(dir + "/T.json") << R"({"name": "T", "width": 4, "height": 4, "sprites": [
      {"name": "red", "x": 0, "y": 0, "w": 2, "h": 2, "border": [1, 0, 1, 0], "pivot": [0, 0]},
      {"name": "plain", "x": 2, "y": 1, "w": 2, "h": 3}]})";
  auto atlas = SpriteAtlas::FromFiles(dir + "/T.json", dir + "/T.png");
  ASSERT_EQ(atlas->spriteCount(), 2);
  const Sprite* red = atlas->GetSprite("red");
  ASSERT_NE(red, nullptr);
  // The index counts y from the top, the rectangle from the bottom: height 4 minus y 0 minus h 2
  // gives 2.
  EXPECT_EQ(red->rect, Rect(0, 2, 2, 2));  // y counted from the bottom row
  EXPECT_EQ(red->texture->GetPixel32(static_cast<int>(red->rect.x), static_cast<int>(red->rect.y)),
            Color32(255, 0, 0, 255));
  EXPECT_EQ(red->border, Vector4(1, 0, 1, 0));
  EXPECT_EQ(red->pivot, Vector2(0, 2));  // the top-left corner, from the bottom-left
  // Without a pivot in the index the sprite gets its centre: half of 2 by 3 is 1 by 1.5.
  EXPECT_EQ(atlas->GetSprite("plain")->pivot, Vector2(1, 1.5f));
  // x 3 plus width 4 reaches 7 in an image 4 wide. A rectangle outside the image, a value of the
  // wrong type and text that is not JSON all end in a std::runtime_error, so a caller needs to
  // catch one type.
  std::ofstream(dir + "/Bad.json") << R"({"sprites": [{"name": "out", "x": 3, "y": 3, "w": 4, "h": 4}]})";
  EXPECT_THROW(SpriteAtlas::FromFiles(dir + "/Bad.json", dir + "/T.png"), std::runtime_error);
  std::ofstream(dir + "/Typed.json") << R"({"sprites": [{"name": "s", "x": "left", "y": 0, "w": 1, "h": 1}]})";
  EXPECT_THROW(SpriteAtlas::FromFiles(dir + "/Typed.json", dir + "/T.png"), std::runtime_error);
  std::ofstream(dir + "/Broken.json") << "{not json";
  EXPECT_THROW(SpriteAtlas::FromFiles(dir + "/Broken.json", dir + "/T.png"), std::runtime_error);
}

}  // namespace
}  // namespace engine
