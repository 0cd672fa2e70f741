#pragma once
// UIToolkitStartup: the hooks through which lower layers reach the UI toolkit.
// app/ calls Install once at start-up, before G::InitEngineSetting (which
// hands the banner question to the hook installed here).

namespace Korvi {

class UIToolkitStartup {
 public:
  /// Installs Localization2::Get as the framework's display-text resolver
  /// (TimeUtil::displayTextResolver) and the screen-edge span's banner question
  /// (UISpan::hasBanner, through G::hooks().setBannerQuestion), and finds counting labels
  /// (TweenLabelCounter) for the framework's widget vibrations. A second call changes nothing.
  static void Install();
};

}  // namespace Korvi
