#pragma once
// Text on a popup's light frame: dark ink, centred, wrapped inside the given
// box and shrunk when it still does not fit (the captions of buttons and
// titles have their own helpers in PopupLayout).

#include <string>

#include "platform/widgets/Make.h"

namespace ScreenText {

/// The ink of text on a frame: the outline colour of the art.
inline constexpr engine::Color kInk{0x5a / 255.0f, 0x3e / 255.0f, 0x36 / 255.0f, 1};
/// Text on the game view's dark backdrop.
inline constexpr engine::Color kLightInk{250 / 255.0f, 240 / 255.0f, 225 / 255.0f, 1};

/// A label of `text` in a box of width x height under `parent`, at (x, y).
engine::ui::UILabel* Body(engine::ui::Make::Parent parent, const std::string& name, std::string text, int fontSize,
                          int width, int height, float x = 0, float y = 0);

}  // namespace ScreenText
