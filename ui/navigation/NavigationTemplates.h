#pragma once
// The templates the navigation framework's scenes use, built in code in the
// style of the game's screens at the 720 x 1280 design size:
//   "UI/PanelBackdrop_Transparent", "UI/PanelBackdrop_Gray", "UI/PanelBackdrop_Black"
//       full-screen backdrops that take touches (Settings/PanelBackdropTemplates.json
//       maps the backdrop types to them); each has a box collider of the design size;
//   "UI/CommonLoading"     the loading cover: a dark full-screen panel at depth 2000
//       that fades in and out (its LoadingController's animMask) with a turning icon;
//   "UI/CommonTransition"  the black fade of scene changes (a TranstionController
//       over a TweenColor on a full-screen sprite) at depth 1900.
// The cover and the fade are made inactive; the navigation controller shows them.

namespace Korvi {

class NavigationTemplates {
 public:
  static constexpr const char* TRANSPARENT_BACKDROP = "UI/PanelBackdrop_Transparent";
  static constexpr const char* GRAY_BACKDROP = "UI/PanelBackdrop_Gray";
  static constexpr const char* BLACK_BACKDROP = "UI/PanelBackdrop_Black";
  static constexpr const char* LOADING_COVER = "UI/CommonLoading";
  static constexpr const char* TRANSITION = "UI/CommonTransition";
  static constexpr int LOADING_DEPTH = 2000;
  static constexpr int TRANSITION_DEPTH = 1900;
  /// The sprite of the UI atlas that backdrops, the cover and the fade tint.
  static constexpr const char* FILL_SPRITE = "Fill_White";

  /// Registers the templates above (again: replaces them).
  static void Register();
};

}  // namespace Korvi
