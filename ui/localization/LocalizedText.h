#pragma once
// One way for every screen to show table texts that follow the language: a
// label made through these helpers is re-texted at every language change (and
// when it is enabled again after a change it missed), so no screen keeps a
// text it looked up once. A text built from table texts and numbers gives its
// recipe instead of its result, and the recipe runs again on a change.

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/UILabel.h"

namespace Korvi {

class LocalizedText : public engine::Behaviour, public engine::ui::UILocalizable {
 public:
  /// The text to show; asked again at every language change.
  std::function<std::string()> compose;

  void OnLocalize() override;
  void OnEnable() override;
  void Start() override { OnLocalize(); }

 private:
  int seenVersion_ = -1;
};

/// The table's text of `key` as a player reads it: "@" keys (and display
/// texts with "|" arguments) through Localization2, other keys ("QM_UI_0017",
/// "Shop_Ok") through the toolkit's lookup.
std::string TableText(const std::string& key);

/// `label` shows `compose()` now and after every language change. Returns the label.
engine::ui::UILabel* Localized(engine::ui::UILabel* label, std::function<std::string()> compose);
/// `label` shows the table's text of `key` now and after every language change; an empty key
/// leaves the label's text to its screen from now on. Returns the label.
engine::ui::UILabel* Localized(engine::ui::UILabel* label, const std::string& key);

}  // namespace Korvi
