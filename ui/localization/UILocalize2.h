#pragma once
// UILocalize2: puts the resolved text of `key` (a key of the table, "@" in
// front) on the label, input field default text or sprite of its object.
// The key's text may be a format with one argument: `keyValue` fills "{0}".
//
// It localises when first activated and on every language change. A screen
// that was closed during a change missed the toolkit's notification, so on
// enable it compares the table's language version and catches up then.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/widgets/Localization.h"

namespace Korvi {

class UILocalize2 : public engine::Behaviour, public engine::ui::UILocalizable {
 public:
  std::string key;
  /// The one argument appended to the key (empty: none).
  std::string keyValue;
  /// The text last applied.
  std::string curValue;

  /// The key.
  const std::string& text() const { return key; }
  /// Resolves the key with `v` as its argument and applies it; nothing when the key is empty.
  void SetText(const std::string& v);
  const std::string& value() const { return curValue; }
  /// Applies a resolved text (empty: nothing): to the input field that uses this label, else the
  /// label; or as the sprite's name (and the normal sprite of the button it is the target of).
  void SetValue(const std::string& t);
  bool IsSet(const std::string& t) const { return curValue == t; }

  void OnLocalize() override;
  void OnEnable() override;
  /// Builders set the key after adding the component to a live object: localise before the first frame too.
  void Start() override { OnLocalize(); }

 private:
  int seenVersion_ = -1;
};

}  // namespace Korvi
