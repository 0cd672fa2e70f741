/*
 * Turns a label's text into a laid-out image and draws it. ProcessText is the gate: drawing and
 * the size queries go through it, and it returns early while the label's key and text are
 * unchanged. Otherwise it looks in the shared TextCache and calls RenderText only on a miss. Some
 * overflow modes also write the widget's width and height, so a query can resize the label.
 */
#include "platform/widgets/UILabel.h"

#include <algorithm>

#include "platform/widgets/TextCache.h"

namespace engine::ui {


const Font* UILabel::CurrentFont() {
  // The fallback is stored in `font`, so it is loaded once and then treated like a font that was
  // set.
  if (!font) font = Font::Load("Fonts/FontRef_Normal");
  return font ? font->Resolve() : nullptr;
}

TextAlignment UILabel::EffectiveAlignment() const {
  switch (alignment) {
    case LabelAlignment::Left:
      return TextAlignment::Left;
    case LabelAlignment::Center:
      return TextAlignment::Center;
    case LabelAlignment::Right:
      return TextAlignment::Right;
    case LabelAlignment::Automatic:
      break;
  }
  // Automatic follows the pivot's column.
  float x = pivotOffset().x;
  return x < 0.25f ? TextAlignment::Left : x > 0.75f ? TextAlignment::Right : TextAlignment::Center;
}

void UILabel::ProcessText() {
  const Font* f = CurrentFont();
  // Width and height enter the key only where they limit the layout. Where they are results they
  // stay 0; otherwise writing them back would change the key and force another layout.
  Key key{f,
          font ? font->version() : 0,
          fontSize_,
          overflowMethod == Overflow::ResizeFreely ? 0 : width_,
          (overflowMethod == Overflow::ShrinkContent || overflowMethod == Overflow::ClampContent) ? height_ : 0,
          spacingY,
          maxLineCount,
          overflowMethod,
          EffectiveAlignment()};
  // Checked every frame: compares in place, so an unchanged label neither renders nor allocates.
  if (hasCache_ && key == cached_ && text_ == cachedText_) return;
  cached_ = key;
  cachedText_ = text_;
  // Recorded before the early return below, so an empty text or a missing font is remembered too,
  // with no image left to draw.
  hasCache_ = true;
  image_.reset();
  layout_.lines.clear();
  layout_.lineWidths.clear();
  layout_.width = layout_.height = layout_.lineHeight = 0;
  finalSize_ = fontSize_;
  if (!f || text_.empty()) return;

  // The face list that draws, held so that the shared cache can keep it alive.
  std::shared_ptr<const Font> drawing = font;
  while (drawing && drawing->isReference()) drawing = drawing->replacement();
  TextCache::Key shared{drawing.get(), key.size,     key.width, key.height, key.spacing,
                        key.maxLines,  key.overflow, key.align, text_};
  TextCache& cache = TextCache::Shared();
  if (const RenderedText* hit = cache.Find(shared)) {
    layout_ = hit->layout;
    finalSize_ = hit->finalSize;
    image_ = hit->image;
    // A hit skips RenderText, so the sizes it would have written are set here.
    if (overflowMethod == Overflow::ResizeFreely) width_ = layout_.width, height_ = layout_.height;
    if (overflowMethod == Overflow::ResizeHeight) height_ = layout_.height;
    return;
  }
  RenderText(f);
  cache.Put(std::move(shared), std::move(drawing), RenderedText{layout_, finalSize_, image_});
}

void UILabel::RenderText(const Font* f) {
  auto fitsLines = [&](const TextLayout& l) {
    return maxLineCount <= 0 || static_cast<int>(l.lines.size()) <= maxLineCount;
  };
  switch (overflowMethod) {
    case Overflow::ResizeFreely:
      layout_ = f->Layout(text_, finalSize_, 0, spacingY);
      width_ = layout_.width;
      height_ = layout_.height;
      break;
    case Overflow::ResizeHeight:
      layout_ = f->Layout(text_, finalSize_, width_, spacingY);
      height_ = layout_.height;
      break;
    case Overflow::ClampContent: {
      layout_ = f->Layout(text_, finalSize_, width_, spacingY);
      size_t keep = layout_.lines.size();
      // Drops lines from the end but keeps at least one, even if it is too tall. With line height
      // 20, spacing 4 and height 50, two lines take 44 and stay, while three would take 68.
      while (keep > 1 &&
             (static_cast<int>(keep) * layout_.lineHeight + static_cast<int>(keep - 1) * spacingY > height_ ||
              (maxLineCount > 0 && static_cast<int>(keep) > maxLineCount)))
        --keep;
      layout_.lines.resize(keep);
      layout_.lineWidths.resize(keep);
      layout_.width = keep ? *std::max_element(layout_.lineWidths.begin(), layout_.lineWidths.end()) : 0;
      layout_.height = static_cast<int>(keep) * layout_.lineHeight + std::max(0, static_cast<int>(keep) - 1) * spacingY;
      break;
    }
    case Overflow::ShrinkContent:
      for (; finalSize_ >= 1; --finalSize_) {
        // A single-line label is laid out unwrapped, so a long text shrinks to the width instead
        // of breaking.
        layout_ = f->Layout(text_, finalSize_, maxLineCount == 1 ? 0 : width_, spacingY);
        if (layout_.width <= width_ && layout_.height <= height_ && fitsLines(layout_)) break;
        // Size 1 is accepted even when it does not fit, so finalSize_ never reaches 0.
        if (finalSize_ == 1) break;
      }
      break;
  }
  // Uses the alignment stored by ProcessText, which must have set cached_ first.
  image_ = f->Render(layout_, finalSize_, cached_.align, spacingY);
}

Vector2 UILabel::printedSize() {
  ProcessText();
  return {static_cast<float>(layout_.width), static_cast<float>(layout_.height)};
}

int UILabel::finalFontSize() {
  ProcessText();
  return finalSize_;
}

const std::vector<std::string>& UILabel::printedLines() {
  ProcessText();
  return layout_.lines;
}

void UILabel::MakePixelPerfect() {
  Overflow keep = overflowMethod;
  overflowMethod = Overflow::ResizeFreely;
  ProcessText();
  // Only the mode is put back. The new width and height stay, and the next ProcessText lays out
  // again under the old mode.
  overflowMethod = keep;
}

void UILabel::OnDraw(UIDrawContext& dc) {
  ProcessText();
  if (!image_) return;
  Vector4 d = drawingDimensions();
  float w = static_cast<float>(image_->width()), h = static_cast<float>(image_->height());
  float x = d.x;
  if (cached_.align == TextAlignment::Center) x = std::floor((d.x + d.z - w) / 2);
  if (cached_.align == TextAlignment::Right) x = d.z - w;
  // Vertically the text keeps to the pivot's edge (top, middle or bottom).
  float py = pivotOffset().y;
  // y grows upward here, so a top pivot puts the image's lower edge at d.w - h. Centred positions
  // are floored to whole units.
  float y = py > 0.75f ? d.w - h : py < 0.25f ? d.y : std::floor((d.y + d.w - h) / 2);
  dc.render.painter.DrawTexture(image_.get(), Rect(0, 0, w, h), Rect(x, y, w, h), dc.state);
}

}  // namespace engine::ui
