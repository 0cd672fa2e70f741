#pragma once
// A number label with thousands grouping, inside a template when one is set.
// No screen of the game uses it; it serves where a layout places it.

#include <string>

#include "foundation/runtime/BigInteger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"

class WidgetFormattedNumber : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UILabel> lblAmount;  // weak
  std::string templateText;                    // "{0}" receives the number; empty: the number alone
  Korvi::BigInteger amount;

  void Init(int value) { Set(value); }
  void Init(const Korvi::BigInteger& value) { Set(value); }
  void Set(int value);
  void Set(const Korvi::BigInteger& value);

 private:
  void Show(const std::string& number);
};
