#pragma once
// Lists inside a table field are joined with "|".

#include <string>
#include <vector>

namespace TableText {

/// The pieces between "|" (an empty text gives one empty piece).
std::vector<std::string> Split(const std::string& text, char sep = '|');
/// The pieces parsed as decimal integers; std::invalid_argument naming the text otherwise.
std::vector<int> SplitInts(const std::string& text, char sep = '|');

}  // namespace TableText
