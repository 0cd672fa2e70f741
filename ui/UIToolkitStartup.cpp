#include "ui/UIToolkitStartup.h"

#include <string>
#include <string_view>

#include "framework/time/TimeUtil.h"
#include "ui/localization/Localization2.h"

namespace Korvi {

void UIToolkitStartup::Install() {
  TimeUtil::displayTextResolver = [](std::string_view text) { return Localization2::Get(text); };
  // The screen-edge span's banner question joins here: G::hooks().setBannerQuestion.
}

}  // namespace Korvi
