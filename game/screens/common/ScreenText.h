#pragma once
// Text on a popup's light frame: dark ink, centred, wrapped inside the given
// box and shrunk when it still does not fit (the captions of buttons and
// titles have their own helpers in PopupLayout).

#include <string>
#include <vector>

#include "platform/widgets/Make.h"
#include "shell/popup/PopupLayout.h"

namespace ScreenText {

/// The ink of text on a frame: the outline colour of the art.
inline constexpr engine::Color kInk{0x5a / 255.0f, 0x3e / 255.0f, 0x36 / 255.0f, 1};
/// Text on the game view's dark backdrop.
inline constexpr engine::Color kLightInk{250 / 255.0f, 240 / 255.0f, 225 / 255.0f, 1};

/// A label of `text` in a box of width x height under `parent`, at (x, y).
engine::ui::UILabel* Body(engine::ui::Make::Parent parent, const std::string& name, std::string text, int fontSize,
                          int width, int height, float x = 0, float y = 0);

/// Fits a label made on a popup's frame, a button or a plate to it: on the
/// frame it wraps within the frame's width in the frame's ink; on a button or
/// a plate it keeps to one line inside it, in white.
/// Text that still does not fit shrinks. Returns the label.
engine::ui::UILabel* Fit(engine::ui::UILabel* label);

/// PopupLayout::ButtonRow whose captions are table keys, re-texted at every
/// language change. The row is laid out along `frame`'s bottom and, with an
/// `owner`, moved under it in place (a group the popup shows and hides).
std::vector<engine::ui::UIButton*> KeyedButtonRow(engine::Transform* frame,
                                                  const std::vector<PopupLayout::RowButton>& buttons,
                                                  engine::GameObject* owner = nullptr);

}  // namespace ScreenText
