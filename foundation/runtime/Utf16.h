#pragma once
// Texts are UTF-8 std::string throughout; where a rule counts lengths or
// indexes in 16-bit units (as the original runtime's texts do), these helpers
// convert at that spot. Malformed UTF-8 reads as U+FFFD, and a lone surrogate
// written back to UTF-8 becomes U+FFFD as well.

#include <cstddef>
#include <string>
#include <string_view>

namespace Korvi::Utf16 {

std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

/// Number of 16-bit units the text has (a character outside the basic plane counts 2).
std::size_t Length(std::string_view utf8);

/// `count` units from unit index `start`; the range must lie inside the text
/// (OutOfRangeError otherwise).
std::string Substring(std::string_view utf8, std::size_t start, std::size_t count);

/// The units in reverse order (a surrogate pair is reversed unit by unit, as the original does).
std::string ReverseUnits(std::string_view utf8);

/// Per-unit case mapping of the basic plane's letters; the length in units never changes.
std::string ToUpperUnits(std::string_view utf8);
std::string ToLowerUnits(std::string_view utf8);

bool IsWhiteSpace(char16_t unit) noexcept;

/// One unit's case mapping (basic plane letters; surrogates and others unchanged).
char16_t ToUpper(char16_t unit);
char16_t ToLower(char16_t unit);

}  // namespace Korvi::Utf16
