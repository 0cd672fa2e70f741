#include "game/screens/common/ScreenText.h"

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

}  // namespace ScreenText
