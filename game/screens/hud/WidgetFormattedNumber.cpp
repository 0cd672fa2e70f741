/*
 * Keeps the number in `amount` and writes its grouped text to the label; the value is stored
 * before `Show` runs, so a missing label loses only the display.
 */
#include "game/screens/hud/WidgetFormattedNumber.h"

#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumericExtension.h"

void WidgetFormattedNumber::Set(int value) {
  amount = Korvi::BigInteger(value);
  Show(Korvi::NumericExtension::FormatNumber(value));
}

void WidgetFormattedNumber::Set(const Korvi::BigInteger& value) {
  amount = value;
  Show(Korvi::NumericExtension::FormatNumber(value));
}

void WidgetFormattedNumber::Show(const std::string& number) {
  if (!lblAmount) return;
  lblAmount->SetText(templateText.empty() ? number : Korvi::Format(templateText, number));
}
