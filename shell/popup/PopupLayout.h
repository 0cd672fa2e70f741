#pragma once
// Shared layout of the popups built in code: every popup is a panel over a
// full-screen backdrop that swallows touches, with a centred "Frame" child
// (the popup's sliced frame sprite); the opening animation scales the frame
// up and fades the whole popup in. Screens add their own widgets under the
// frame, with the makers of platform/widgets/Make.h and the helpers below
// for the parts every popup shares: a title ribbon across the frame's top, a
// row of buttons along its bottom and a scrolling list in the body between.

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/Make.h"

namespace PopupLayout {

/// Space kept free inside the frame's sides and below the button row.
inline constexpr int kMargin = 40;
/// Height of the band at the frame's top that the title covers.
inline constexpr int kTitleBand = 100;
/// Height of the band at the frame's bottom that the button row takes.
inline constexpr int kButtonBand = 160;
/// Space kept free around a caption inside its button.
inline constexpr int kCaptionPadding = 20;
/// Length of the opening (and, played backward, the closing) animation.
inline constexpr float kOpenSeconds = 0.2f;

/// A popup object named `name` under `parent` (inactive until opened by the
/// popup manager): a panel, a backdrop and a "Frame" of the given size; the
/// frame's scale tweener and the popup's alpha tweener are its opening
/// animation. With `animated` false there are no tweeners, so the popup
/// opens and closes at once (the loading overlays).
engine::GameObject* CreatePopupObject(engine::Transform* parent, const std::string& name, int frameWidth,
                                      int frameHeight, bool animated = true);

/// The popup's frame child made by CreatePopupObject, or null.
engine::Transform* Frame(engine::GameObject* popup);

/// The popup manager's full-screen input block: an inactive object with a
/// touch-swallowing widget on a panel above every popup.
engine::GameObject* CreateBlock(engine::Transform* parent);

/// The title ribbon across the top edge of `frame`, with `text` in the
/// header font shrunk to fit the ribbon; returns the label (a popup's
/// `lblTitle`).
engine::ui::UILabel* Title(engine::Transform* frame, std::string text);

/// One button of a button row; the name is the button object's (a popup's `btnOk`).
struct RowButton {
  std::string name;
  std::string text;
  engine::ui::EventDelegate::Callback onClick;
  std::string sprite = "Button_Blue";
};

/// The buttons side by side, centred along the bottom of `frame`, each with
/// its text shrunk to fit; they share the width when many. Returns them in
/// the given order.
std::vector<engine::ui::UIButton*> ButtonRow(engine::Transform* frame, const std::vector<RowButton>& buttons);

/// A scrolling list of rows `rowHeight` tall on an inset filling the body of
/// `frame`: its width less the margins, from below the title band to above
/// the button row.
engine::ui::ScrollList List(engine::Transform* frame, int rowHeight);

/// Builds a popup of class T on a new popup object and returns it.
template <class T>
T* Create(engine::Transform* parent, const std::string& name, int frameWidth = 600, int frameHeight = 700,
          bool animated = true) {
  engine::GameObject* go = CreatePopupObject(parent, name, frameWidth, frameHeight, animated);
  return go->AddComponent<T>();
}

}  // namespace PopupLayout
