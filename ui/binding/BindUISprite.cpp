/*
 * Builds a sprite name from the bound text, then applies it in a second guarded step. A failure
 * while building the name returns before spriteName or the sprite is touched.
 */
#include "ui/binding/BindUISprite.h"

#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumberParser.h"
#include "ui/binding/BindingGuard.h"
#include "ui/widgets/DisplayFormat.h"
#include "ui/widgets/WidgetKitExtension.h"

namespace Korvi {

std::string BindUISprite::GetSpriteName(const std::string& id, const std::string& fmt) const {
  // An empty format skips the integer parse, even when isNumeric is set.
  if (fmt.empty()) return id;
  return isNumeric ? DisplayFormat::FormatOne(fmt, Value(NumberParser::ParseInteger<int>(id)))
                   : DisplayFormat::FormatOne(fmt, Value(id));
}

void BindUISprite::OnValueChanged(std::string value) {
  std::string name;
  // Captures name by reference, so the line shows it empty when formatting failed and filled in
  // when the sprite change failed.
  auto line = [&] {
    return Format("[BindUISprite] OnValueChanged:: gameObject == null / {0} / {1} ({2})",
                  BindingGuard::Describe(this, "BindUISprite"), value, name);
  };
  if (!BindingGuard::Run([&] { name = GetSpriteName(value, format); }, line)) return;
  if (name == spriteName) return;
  spriteName = name;
  BindingGuard::Run([&] { WidgetKitExtension::ChangeSprite(BindingGuard::Require(uiSprite), name, pixelPerfect); },
                    line);
}

}  // namespace Korvi
