/*
 * Expands a template into text in one left-to-right scan. Literal characters are copied, and each
 * placeholder is read in the order index, alignment, format before its closing brace is checked.
 * Only then is the argument converted with its format and the culture, padded and appended. A
 * malformed placeholder throws, so the caller gets no partial text.
 */
#include "foundation/text/CompositeFormat.h"

#include "foundation/runtime/Errors.h"
#include "foundation/runtime/Utf16.h"

namespace Korvi {
namespace {

[[noreturn]] void Bad() { throw FormatError("Input string was not in a correct format."); }

}  // namespace

std::string FormatComposite(std::string_view f, std::span<const Value> args, const Culture& culture) {
  std::string out;
  out.reserve(f.size() + 8 * args.size());
  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n) {
    const char ch = f[i];
    if (ch == '}') {
      if (i + 1 < n && f[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Bad();
    }
    if (ch != '{') {
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 < n && f[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    // index
    if (i >= n || f[i] < '0' || f[i] > '9') Bad();
    std::size_t index = 0;
    while (i < n && f[i] >= '0' && f[i] <= '9') {
      index = index * 10 + static_cast<std::size_t>(f[i] - '0');
      // The cap keeps a long run of digits from overflowing the index. Up to 999999 passes here,
      // and the comparison with the argument count comes after the closing brace.
      if (index >= 1000000) Bad();
      ++i;
    }
    while (i < n && f[i] == ' ') ++i;
    // alignment
    long width = 0;
    bool left = false;
    if (i < n && f[i] == ',') {
      ++i;
      while (i < n && f[i] == ' ') ++i;
      if (i < n && f[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || f[i] < '0' || f[i] > '9') Bad();
      while (i < n && f[i] >= '0' && f[i] <= '9') {
        width = width * 10 + (f[i] - '0');
        if (width >= 1000000) Bad();
        ++i;
      }
      while (i < n && f[i] == ' ') ++i;
    }
    // format
    std::string spec;
    if (i < n && f[i] == ':') {
      ++i;
      while (true) {
        if (i >= n) Bad();
        if (f[i] == '}') {
          // Brace pairs are taken from the left, so "{0:N0}}}" first adds a literal brace, giving
          // the format "N0}", and the last brace closes the placeholder.
          if (i + 1 < n && f[i + 1] == '}') {
            spec += '}';
            i += 2;
            continue;
          }
          break;
        }
        if (f[i] == '{') {
          if (i + 1 < n && f[i + 1] == '{') {
            spec += '{';
            i += 2;
            continue;
          }
          Bad();
        }
        spec += f[i++];
      }
    }
    if (i >= n || f[i] != '}') Bad();
    ++i;
    if (index >= args.size())
      throw FormatError(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    const std::string text = args[index].ToString(spec, culture);
    // The text is measured only when an alignment was given. "ab" with width 5 gets 3 spaces; text
    // longer than the width is kept whole with no padding.
    const std::size_t units = width > 0 ? Utf16::Length(text) : 0;
    const std::size_t pad = static_cast<std::size_t>(width) > units ? static_cast<std::size_t>(width) - units : 0;
    if (!left) out.append(pad, ' ');
    out += text;
    if (left) out.append(pad, ' ');
  }
  return out;
}

}  // namespace Korvi
