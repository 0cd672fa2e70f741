/*
 * Switches the current culture to a "." decimal mark while remembering the user's own conventions
 * for display, and offers shorthands that parse and format numbers. The IC methods pass the
 * invariant culture, while the C methods ask DisplayCulture on each call, so a changed switch or
 * current culture shows in the next text.
 */
#include "foundation/text/GlobalizationUtil.h"

#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {
namespace {

// Looks the culture up again by name, which drops changes made to its fields since; an unknown
// name gives the culture back as it is.
Culture FreshCulture(const Culture& current) {
  try {
    return Culture::Get(current.name);
  } catch (const std::exception&) {
    return current;  // a culture made in code has no name to look up
  }
}

}  // namespace

void GlobalizationUtil::FixNumberDecimalSeparator() {
  Culture culture = FreshCulture(Culture::Current());
  if (culture.numberDecimalSeparator == ".") return;
  culture.numberDecimalSeparator = ".";
  Culture::SetCurrent(culture);
  State().fixed = true;
  // The current culture now has the "." mark but still its old name, so the lookup by name brings
  // back the original mark: for "de-DE" the saved copy has ",".
  State().saved = FreshCulture(Culture::Current());
}

void GlobalizationUtil::_TestSetCultureInfo(std::optional<Culture> info, bool fixed) {
  State().saved = std::move(info);
  State().fixed = fixed;
}

const Culture& GlobalizationUtil::DisplayCulture() {
  // The reference points into the shared state, so it must not be held across a change of the
  // saved culture.
  if (State().fixed && State().saved) return *State().saved;
  return Culture::Current();
}

float GlobalizationExtension::ParseFloatIC(std::string_view text) {
  return NumberParser::ParseFloat(text, Culture::Invariant());
}
double GlobalizationExtension::ParseDoubleIC(std::string_view text) {
  return NumberParser::ParseDouble(text, Culture::Invariant());
}

// Precision 2 builds the specifier "F2". Only 0 to 99 make a standard specifier; other values
// would be read as a custom pattern.
std::string GlobalizationExtension::ToStringIC(float value, int precision) {
  return NumberFormatter::Format(value,
                                 FormatComposite("F{0}", std::array<Value, 1>{Value(precision)}, Culture::Invariant()),
                                 Culture::Invariant());
}
std::string GlobalizationExtension::ToStringIC(float value) {
  return NumberFormatter::Format(value, "", Culture::Invariant());
}
std::string GlobalizationExtension::ToStringIC(float value, std::string_view format) {
  return NumberFormatter::Format(value, format, Culture::Invariant());
}

std::string GlobalizationExtension::ToStringC(int value) {
  return NumberFormatter::Format(value, "", GlobalizationUtil::DisplayCulture());
}
std::string GlobalizationExtension::ToStringC(int value, std::string_view format) {
  return NumberFormatter::Format(value, format, GlobalizationUtil::DisplayCulture());
}
std::string GlobalizationExtension::ToStringC(const BigInteger& value) {
  return NumberFormatter::Format(value, "", GlobalizationUtil::DisplayCulture());
}
std::string GlobalizationExtension::ToStringC(const BigInteger& value, std::string_view format) {
  return NumberFormatter::Format(value, format, GlobalizationUtil::DisplayCulture());
}

}  // namespace Korvi
