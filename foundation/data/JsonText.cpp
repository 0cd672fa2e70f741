#include "foundation/data/JsonText.h"

#include <array>
#include <charconv>
#include <cstring>

namespace Korvi {

namespace {

using Json = nlohmann::ordered_json;

// The escape each byte takes in a JSON string: 0 where it stands for itself, 'n' for "\n",
// ..., 'u' for "\u00XX". Above 0x7F the string goes to the library, which checks the UTF-8.
constexpr char kBeyondAscii = 'x';
struct EscapeTable {
  std::array<char, 256> shortForm{};
  EscapeTable() {
    for (int c = 0; c < 0x20; ++c) shortForm[static_cast<std::size_t>(c)] = 'u';
    for (int c = 0x80; c < 0x100; ++c) shortForm[static_cast<std::size_t>(c)] = kBeyondAscii;
    shortForm['\b'] = 'b', shortForm['\t'] = 't', shortForm['\n'] = 'n', shortForm['\f'] = 'f';
    shortForm['\r'] = 'r', shortForm['"'] = '"', shortForm['\\'] = '\\';
  }
};

// One pass over the text: a byte above 0x7F, rare in a synchronisation document, takes
// back what was written so far.
bool AppendAsciiString(std::string& out, const std::string& text) {
  static const EscapeTable table;
  const char* s = text.data();
  const std::size_t n = text.size(), start = out.size();
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet copied
  for (std::size_t i = 0; i < n; ++i) {
    const char e = table.shortForm[static_cast<unsigned char>(s[i])];
    if (e == 0) continue;
    if (e == kBeyondAscii) {
      out.resize(start);
      return false;
    }
    out.append(s + run, i - run);
    run = i + 1;
    if (e == 'u') {
      static const char* hex = "0123456789abcdef";
      const char code[6] = {'\\', 'u', '0', '0', hex[(s[i] >> 4) & 15], hex[s[i] & 15]};
      out.append(code, sizeof code);
    } else {
      const char code[2] = {'\\', e};
      out.append(code, sizeof code);
    }
  }
  out.append(s + run, n - run);
  out += '"';
  return true;
}

template <class Int>
void AppendInteger(std::string& out, Int v) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

void JsonText::AppendCompact(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      out += "null";
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      AppendInteger(out, value.get<Json::number_integer_t>());
      return;
    case Json::value_t::number_unsigned:
      AppendInteger(out, value.get<Json::number_unsigned_t>());
      return;
    case Json::value_t::string:
      if (!AppendAsciiString(out, value.get_ref<const Json::string_t&>())) out += value.dump();
      return;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& element : value.get_ref<const Json::array_t&>()) {
        if (!first) out += ',';
        first = false;
        AppendCompact(out, element);
      }
      out += ']';
      return;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
        if (!first) out += ',';
        first = false;
        if (!AppendAsciiString(out, key)) out += Json(key).dump();
        out += ':';
        AppendCompact(out, element);
      }
      out += '}';
      return;
    }
    default:  // fractions, binary values, a discarded value
      out += value.dump();
      return;
  }
}

std::string JsonText::Compact(const Json& value) {
  std::string out;
  out.reserve(256);
  AppendCompact(out, value);
  return out;
}

}  // namespace Korvi
