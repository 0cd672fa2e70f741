#pragma once
// Shows a bound text as a sprite name: the value itself, or `format` (a table
// key when it starts with "@") filled with it, as an integer when `isNumeric`
// (so "{0:D2}" pads 7 to "07"). The same name twice changes the sprite once.

#include <string>

#include "framework/core/DataSetter.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UISprite.h"

namespace Korvi {

class BindUISprite : public DataSetter<std::string> {
 public:
  engine::Ref<engine::ui::UISprite> uiSprite;  // weak
  bool isNumeric = true;
  std::string format;
  bool pixelPerfect = false;
  /// The last sprite name applied.
  std::string spriteName;

  /// The sprite name for a value. With isNumeric a value that is no integer throws FormatError.
  std::string GetSpriteName(const std::string& id, const std::string& fmt) const;
  std::string GetSpriteName(int id, const std::string& fmt) const { return GetSpriteName(std::to_string(id), fmt); }

 protected:
  /// A numeric binder given a value that is no integer logs the failure and keeps its sprite.
  void OnValueChanged(std::string value) override;
};

}  // namespace Korvi
