/*
 * Makes and fits popup labels and builds button rows whose captions follow the language. Fit looks
 * at the sprite on the label's parent to choose between wrapped frame text and a one-line caption.
 * KeyedButtonRow lets PopupLayout place blank buttons and then ties each caption to its table key.
 */
#include "game/screens/common/ScreenText.h"

#include <algorithm>

#include "platform/engine/DesignSize.h"
#include "ui/localization/LocalizedText.h"

namespace ScreenText {

engine::ui::UILabel* Body(engine::ui::Make::Parent parent, const std::string& name, std::string text, int fontSize,
                          int width, int height, float x, float y) {
  namespace ui = engine::ui;
  ui::UILabel* label = ui::Make::At(ui::Make::Label(parent, name, std::move(text), fontSize), x, y);
  label->overflowMethod = ui::Overflow::ShrinkContent;
  label->alignment = ui::LabelAlignment::Center;
  label->color = kInk;
  label->SetDimensions(width, height);
  return label;
}

engine::ui::UILabel* Fit(engine::ui::UILabel* label) {
  namespace ui = engine::ui;
  engine::Transform* parent = label->transform()->parent();
  const auto* sprite = parent ? parent->GetComponent<ui::UISprite>() : nullptr;
  label->overflowMethod = ui::Overflow::ShrinkContent;
  label->alignment = ui::LabelAlignment::Center;
  // The frame is recognised by its sprite name. A parent without a sprite is treated as a frame as
  // wide as the design.
  if (!sprite || sprite->spriteName() == "Popup_Frame") {
    const int width = sprite ? sprite->width() : engine::kDesignWidth;
    // Room for three lines before the text shrinks.
    label->SetDimensions(width - 2 * PopupLayout::kMargin, label->fontSize() * 4);
    label->color = kInk;
    return label;
  }
  label->maxLineCount = 1;
  // The width loses the padding on both sides, the height loses it once in total. The lower bound
  // of 1 keeps the box valid on a plate smaller than its padding.
  label->SetDimensions(std::max(1, sprite->width() - 2 * PopupLayout::kCaptionPadding),
                       std::max(1, sprite->height() - PopupLayout::kCaptionPadding));
  label->color = engine::Color(1, 1, 1, 1);
  return label;
}

std::vector<engine::ui::UIButton*> KeyedButtonRow(engine::Transform* frame,
                                                  const std::vector<PopupLayout::RowButton>& buttons,
                                                  engine::GameObject* owner) {
  // The texts here are table keys, not words to show, so the row is made from a copy with them
  // cleared; the originals are needed again below.
  std::vector<PopupLayout::RowButton> blank = buttons;
  for (PopupLayout::RowButton& b : blank) b.text.clear();
  std::vector<engine::ui::UIButton*> made = PopupLayout::ButtonRow(frame, blank);
  // Buttons and keys are matched by index, which relies on ButtonRow returning the buttons in the
  // order given. A button without a "Label" child stays blank.
  for (std::size_t i = 0; i < made.size(); ++i) {
    engine::Transform* caption = made[i]->transform()->Find("Label");
    if (!caption) continue;
    if (auto* label = caption->gameObject()->GetComponent<engine::ui::UILabel>())
      Korvi::Localized(label, buttons[i].text);
  }
  // Moved only after the layout, which places the row against the frame.
  if (owner)
    for (engine::ui::UIButton* b : made) b->transform()->SetParent(owner->transform());
  return made;
}

}  // namespace ScreenText
