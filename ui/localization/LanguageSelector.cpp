/*
 * Keeps the callback and adds a click handler that reads onClick and language at click time; its
 * weak self turns a click after destruction into nothing.
 */
#include "ui/localization/LanguageSelector.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

namespace Korvi {

void LanguageSelector::Init(std::function<void(const std::string& language)> onClickLanguage) {
  onClick = std::move(onClickLanguage);
  engine::ui::UIButton* button = btn.get();
  if (!button) return;
  engine::Ref<LanguageSelector> self = this;
  engine::ui::EventDelegate::Add(button->onClick, [self] {
    if (self && self->onClick) self->onClick(self->language);
  });
}

}  // namespace Korvi
