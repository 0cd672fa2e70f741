#include "platform/widgets/TextCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/widgets/UILabel.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TextCacheTest : public WidgetTest {
 public:
  UILabel* label = nullptr;
  std::shared_ptr<Font> latin, ko;

  void SetUp() override {
    WidgetTest::SetUp();
    latin = Font::Load("Fonts/Local/Font_Normal_latin");
    ko = Font::Load("Fonts/Local/Font_Normal_ko");
    ASSERT_TRUE(latin && ko);
    label = Child("label", Panel("p", 1)->gameObject())->AddComponent<UILabel>();
    label->font = Font::Reference("ref", latin);  // as the language fonts re-point it
    label->SetDimensions(400, 60);
    label->SetFontSize(40);
    label->color = Color::white();
    label->SetText("Hello 12");
  }

  // The frame's pixels around the label, after one more frame.
  std::vector<Color32> Shown() {
    Display::frame().Fill(Color32(0, 0, 0, 255));
    StepFrames(1);
    std::vector<Color32> pixels;
    for (int y = -40; y < 40; ++y)
      for (int x = -220; x < 220; ++x) pixels.push_back(PixelAt(static_cast<float>(x), static_cast<float>(y)));
    return pixels;
  }
};

// Every change that alters a text's pixels draws it anew, and undoing it shows the first
// drawing again, found in the cache rather than drawn a second time.
TEST_F(TextCacheTest, AChangedKeyDrawsAnewAndUndoingItFindsTheFirstDrawing) {
  struct Change {
    const char* name;
    std::function<void(UILabel*)> apply, undo;
  };
  const Change changes[] = {
      {"language font", [this](UILabel* l) { l->font->SetReplacement(ko); },
       [this](UILabel* l) { l->font->SetReplacement(latin); }},
      {"text", [](UILabel* l) { l->SetText("Hello 13"); }, [](UILabel* l) { l->SetText("Hello 12"); }},
      {"size", [](UILabel* l) { l->SetFontSize(30); }, [](UILabel* l) { l->SetFontSize(40); }},
      {"box", [](UILabel* l) { l->SetDimensions(120, 60); }, [](UILabel* l) { l->SetDimensions(400, 60); }},
      {"alignment", [](UILabel* l) { l->alignment = LabelAlignment::Left; },
       [](UILabel* l) { l->alignment = LabelAlignment::Automatic; }},
  };
  const std::vector<Color32> first = Shown();
  for (const Change& c : changes) {
    const auto before = Font::renderCount();
    c.apply(label);
    EXPECT_NE(Shown(), first) << c.name;
    EXPECT_EQ(Font::renderCount(), before + 1) << c.name;
    c.undo(label);
    EXPECT_EQ(Shown(), first) << c.name;
    EXPECT_EQ(Font::renderCount(), before + 1) << c.name << ": drawn again instead of found";
  }
}

TEST_F(TextCacheTest, AColourChangeTintsTheSameDrawingAtOnce) {
  Shown();
  const auto before = Font::renderCount();
  label->color = Color::red();
  int red = 0, white = 0;
  for (Color32 p : Shown()) {
    red += p.r > 128 && p.g < 64;
    white += p.r > 128 && p.g > 128;
  }
  EXPECT_GT(red, 200);
  EXPECT_EQ(white, 0);
  EXPECT_EQ(Font::renderCount(), before);
}

// A text of w x h pixels, as the cache counts its bytes.
RenderedText OfSize(int w, int h) { return RenderedText{{}, 10, std::make_shared<Texture2D>(w, h)}; }
TextCache::Key KeyOf(const std::string& text) { return TextCache::Key{nullptr, 10, 100, 20, 0, 0, {}, {}, text}; }

TEST(TextCacheBounds, EntriesAndBytesStayWithinTheirBoundsAndTheLeastRecentlyUsedGoFirst) {
  TextCache cache(3, 1000 * sizeof(Color32));
  for (const char* t : {"a", "b", "c"}) cache.Put(KeyOf(t), nullptr, OfSize(10, 10));
  ASSERT_NE(cache.Find(KeyOf("a")), nullptr);  // "b" is now the least recently used
  cache.Put(KeyOf("d"), nullptr, OfSize(10, 10));
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.Find(KeyOf("b")), nullptr);
  for (const char* t : {"a", "c", "d"}) EXPECT_NE(cache.Find(KeyOf(t)), nullptr) << t;

  cache.Put(KeyOf("wide"), nullptr, OfSize(30, 27));  // 810 of the 1000 pixels: only one other fits
  EXPECT_LE(cache.bytes(), 1000 * sizeof(Color32));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_NE(cache.Find(KeyOf("wide")), nullptr);
  EXPECT_NE(cache.Find(KeyOf("d")), nullptr);

  cache.Put(KeyOf("huge"), nullptr, OfSize(40, 40));  // over the whole bound: not kept
  EXPECT_EQ(cache.Find(KeyOf("huge")), nullptr);
  EXPECT_NE(cache.Find(KeyOf("wide")), nullptr);

  cache.Put(KeyOf("d"), nullptr, OfSize(5, 5));  // replaced, not added
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.bytes(), (810 + 25) * sizeof(Color32));
}

}  // namespace
