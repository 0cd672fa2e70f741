#pragma once
// Shared layout of the popups built in code: every popup is a panel over a
// full-screen backdrop that swallows touches, with a centred "Frame" child
// that scales and fades in as its opening animation. Screens add their own
// widgets under the frame.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace PopupLayout {

/// The design frame the backdrop and the block cover.
inline constexpr int kScreenWidth = 720;
inline constexpr int kScreenHeight = 1280;
/// Length of the opening (and, played backward, the closing) animation.
inline constexpr float kOpenSeconds = 0.2f;

/// A popup object named `name` under `parent` (inactive until opened by the
/// popup manager): a panel, a backdrop and a "Frame" of the given size whose
/// scale and alpha tweeners are the popup's opening animation. With
/// `animated` false the frame carries no tweeners, so the popup opens and
/// closes at once (the loading overlays).
engine::GameObject* CreatePopupObject(engine::Transform* parent, const std::string& name, int frameWidth,
                                      int frameHeight, bool animated = true);

/// The popup's frame child made by CreatePopupObject, or null.
engine::Transform* Frame(engine::GameObject* popup);

/// The popup manager's full-screen input block: an inactive object with a
/// touch-swallowing widget on a panel above every popup.
engine::GameObject* CreateBlock(engine::Transform* parent);

/// Builds a popup of class T on a new popup object and returns it.
template <class T>
T* Create(engine::Transform* parent, const std::string& name, int frameWidth = 600, int frameHeight = 700,
          bool animated = true) {
  engine::GameObject* go = CreatePopupObject(parent, name, frameWidth, frameHeight, animated);
  return go->AddComponent<T>();
}

}  // namespace PopupLayout
