#pragma once
// LanguageSelector: a button for one language; a click hands its code to the
// callback given to Init.

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine::ui {
class UIButton;
class UILabel;
}  // namespace engine::ui

namespace Korvi {

class LanguageSelector : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIButton> btn;  // weak
  engine::Ref<engine::ui::UILabel> lbl;   // weak
  std::string language;
  std::function<void(const std::string& language)> onClick;

  void Init(std::function<void(const std::string& language)> onClickLanguage);
  const std::string& GetLanguage() const { return language; }
};

}  // namespace Korvi
