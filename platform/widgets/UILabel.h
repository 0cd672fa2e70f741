#pragma once
// UILabel: a widget that shows text in a font. The text is laid out and
// rasterised once and kept until something that changes its look changes
// (text, font or its re-pointing, size, width for wrapping, overflow,
// alignment, spacing); drawing an unchanged label only copies pixels.
//
// Overflow: ShrinkContent lowers the font size until the text fits the
// widget; ClampContent wraps and drops the lines that do not fit; ResizeFreely
// sizes the widget to one unwrapped block; ResizeHeight wraps at the width and
// grows the height.

#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class LabelAlignment { Automatic, Left, Center, Right };

class UILabel : public UIWidget {
 public:
  /// Null: the normal reference font ("Fonts/FontRef_Normal").
  std::shared_ptr<Font> font;
  LabelAlignment alignment = LabelAlignment::Automatic;
  Overflow overflowMethod = Overflow::ShrinkContent;
  int spacingY = 0;
  /// 0: any number of lines.
  int maxLineCount = 0;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = std::max(1, size); }

  /// Lays the text out now if anything changed; called before drawing and by the queries below.
  void ProcessText();
  /// Size of the text as drawn, in pixels.
  Vector2 printedSize();
  /// The font size after shrinking.
  int finalFontSize();
  /// The lines as drawn.
  const std::vector<std::string>& printedLines();
  /// Sizes the widget to its text (unwrapped).
  void MakePixelPerfect() override;

  void OnDraw(UIDrawContext& dc) override;

 private:
  struct Key {
    const Font* font = nullptr;
    std::uint64_t fontVersion = 0;
    int size = 0, width = 0, height = 0, spacing = 0, maxLines = 0;
    Overflow overflow = Overflow::ShrinkContent;
    TextAlignment align = TextAlignment::Left;
    bool operator==(const Key&) const = default;
  };
  TextAlignment EffectiveAlignment() const;
  void RenderText(const Font* f);
  const Font* CurrentFont();

  std::string text_;
  int fontSize_ = 16;
  Key cached_;
  std::string cachedText_;
  bool hasCache_ = false;
  TextLayout layout_;
  int finalSize_ = 0;
  std::shared_ptr<Texture2D> image_;
};

}  // namespace engine::ui
