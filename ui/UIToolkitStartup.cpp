#include "ui/UIToolkitStartup.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/device/VibrationPlayUI.h"
#include "framework/time/TimeUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/localization/Localization2.h"
#include "ui/tween/TweenLabelCounter.h"
#include "ui/widgets/UISpan.h"

namespace Korvi {

namespace {

// The framework's widget vibrations (and the toolkit's widget sounds) follow a
// counting label through this view of it; the label may die before they do.
std::optional<VibrationPlayUI::Counter> FindCounter(engine::GameObject* go) {
  TweenLabelCounter* counter = go ? go->GetComponent<TweenLabelCounter>() : nullptr;
  if (!counter) return std::nullopt;
  engine::Ref<TweenLabelCounter> weak = counter;
  return VibrationPlayUI::Counter{[weak] { return weak ? weak->value() : 0.0f; },
                                  [weak](std::function<void()> onChange) {
                                    if (weak) engine::ui::EventDelegate::Add(weak->onChange, std::move(onChange));
                                  }};
}

}  // namespace

void UIToolkitStartup::Install() {
  TimeUtil::displayTextResolver = [](std::string_view text) { return Localization2::Get(text); };
  UISpan::InstallBannerQuestion();
  VibrationPlayUI::CounterLookup.Install(&FindCounter);
}

}  // namespace Korvi
