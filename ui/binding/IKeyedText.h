#pragma once
// What the label binder needs of the keyed-label component (UILocalize2): to
// write a value as its key's one argument, so the label shows the key's text
// in the current language filled with it.

#include <string>

namespace Korvi {

class IKeyedText {
 public:
  virtual ~IKeyedText() = default;
  /// The key's text with `value` as its argument ({0}) becomes the label's text.
  virtual void SetText(const std::string& value) = 0;
};

}  // namespace Korvi
