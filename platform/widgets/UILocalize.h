#pragma once
// UILocalize: shows the table's text for `key` on the label of its object,
// when first enabled and whenever the language changes.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/widgets/Localization.h"

namespace engine::ui {

class UILocalize : public Behaviour, public UILocalizable {
 public:
  std::string key;
  void OnEnable() override;
  void OnLocalize() override;

 private:
  int seenVersion_ = -1;
};

}  // namespace engine::ui
