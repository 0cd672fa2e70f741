#include "ui/UIToolkitStartup.h"

#include <string>
#include <string_view>

#include "framework/time/TimeUtil.h"
#include "ui/localization/Localization2.h"
#include "ui/widgets/UISpan.h"

namespace Korvi {

void UIToolkitStartup::Install() {
  TimeUtil::displayTextResolver = [](std::string_view text) { return Localization2::Get(text); };
  UISpan::InstallBannerQuestion();
}

}  // namespace Korvi
