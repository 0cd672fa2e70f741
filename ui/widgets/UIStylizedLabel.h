#pragma once
// A label style record, and a label prepared for styles. No style is applied
// yet: CheckStyle does nothing, so UIStylizedLabel behaves as a plain label.

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Font.h"
#include "platform/widgets/UILabel.h"

namespace Korvi {

struct UILabelStyle {
  // The toolkit's labels have no font styles, effects or text modifiers yet;
  // the record keeps the settings a style would carry.
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  enum class Effect { None, Shadow, Outline, Outline8 };
  enum class Modifier { None, ToUppercase, ToLowercase, Custom };

  std::string name;
  std::shared_ptr<engine::Font> font;
  std::shared_ptr<engine::Font> fontObject;
  int fontSize = 16;
  FontStyle fontStyle = FontStyle::Normal;
  engine::Color fontColor = engine::Color(0, 0, 0, 1);
  engine::ui::LabelAlignment alignment = engine::ui::LabelAlignment::Automatic;
  bool useFloatSpacing = false;
  int spacingX = 0, spacingY = 0;
  float floatSpacingX = 0, floatSpacingY = 0;
  bool useGradient = false;
  engine::Color gradientTop = engine::Color(1, 1, 1, 1);
  engine::Color gradientBottom = engine::Color(0.7f, 0.7f, 0.7f, 1);
  Effect effectStyle = Effect::None;
  engine::Color effectColor = engine::Color(0, 0, 0, 1);
  engine::Vector2 effectDistance = {1, 1};
  Modifier modifier = Modifier::None;
  engine::ui::Overflow overflow = engine::ui::Overflow::ShrinkContent;
  bool overflowEllipsis = false;
  int overflowWidth = 0, overflowHeight = 0;
};

class UIStylizedLabel : public engine::ui::UILabel {
 public:
  void CheckStyle() {}
};

}  // namespace Korvi
