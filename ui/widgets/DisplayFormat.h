#pragma once
// Formats that the UI components take from scenes: a format starting with "@"
// is a key of the localisation table, and filling it never throws (a text
// from the table is data, and a broken placeholder must not take a screen down).

#include <string>

#include "foundation/data/Value.h"

namespace Korvi::DisplayFormat {

/// The format itself, or its display text (Localization2::Get) when it starts with "@".
std::string Resolve(const std::string& format);
/// The resolved format filled with one argument ({0}); a format the composite rules refuse
/// (a lone brace, a missing argument) is returned as written.
std::string FormatOne(const std::string& format, const Value& arg);

}  // namespace Korvi::DisplayFormat
