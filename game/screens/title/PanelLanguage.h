#pragma once
// The language choice: one button per language of the localisation table; a
// pick becomes the stored language at once (an unknown code becomes "en"),
// re-points the fonts and moves the selection mark onto the picked button.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class LanguageButton : public engine::Behaviour {
 public:
  /// The button's language code.
  std::string language;
  engine::Ref<engine::ui::UIButton> btnLanguage;  // weak
  std::function<void(const std::string&)> onClick;

  void Init(std::function<void(const std::string&)> action);
  void OnClickBtn() {
    if (onClick) onClick(language);
  }
  const std::string& GetLanguage() const { return language; }
};

class PanelLanguage : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;                // weak
  std::vector<engine::Ref<LanguageButton>> btnLanguageList;  // weak
  engine::Ref<engine::Transform> selectMark;                 // weak

  /// One button per known language of the localisation table.
  static PanelLanguage* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  void OnClick_Close();
  void OnClick_Language(const std::string& language);
  /// Puts the mark on the first button of the stored language; without one it stays.
  void UpdateSelectMark();
};
