/*
 * Cuts a joined table field at a separator and, for integer lists, accepts the field only when
 * every piece is a whole number from end to end.
 */
#include "puzzle/tables/TableText.h"

#include <charconv>
#include <stdexcept>

namespace TableText {

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  // The loop runs one step past the last character to close the final piece, so "a||b" gives "a",
  // "" and "b".
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

std::vector<int> SplitInts(const std::string& text, char sep) {
  std::vector<int> out;
  for (const std::string& piece : Split(text, sep)) {
    int v = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // Parsing stops at the first foreign character without an error, so the end check is what
    // rejects "12x".
    if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) {
      throw std::invalid_argument("not a list of integers: \"" + text + "\"");
    }
    out.push_back(v);
  }
  return out;
}

}  // namespace TableText
