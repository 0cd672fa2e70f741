#pragma once
// The toast templates, built in code in the style of the game's screens at
// the 720 x 1280 design size:
//   "UI/ToastMessage"      a plain toast: a dark rounded strip with a white message;
//   "UI/ToastMessageAnim"  the same strip popping in and fading out over 2 seconds
//                          (the clip "Anim/LAni_toast_message"), then ending by itself.
// Both sit 60 below the top of the toast layer's container and are 100 high.

namespace Korvi {

class ToastTemplates {
 public:
  static constexpr const char* PLAIN = "UI/ToastMessage";
  static constexpr const char* ANIMATED = "UI/ToastMessageAnim";
  static constexpr const char* ANIMATION_CLIP = "LAni_toast_message";

  /// Registers the templates above (again: replaces them).
  static void Register();
};

}  // namespace Korvi
