/*
 * Builds an ordered_json tree from text through nlohmann's SAX interface, so that this code
 * decides how numbers are stored. The parser reports each token to a handler, which puts the value
 * into the innermost open container and keeps a stack of the containers still open. A syntax error
 * stops the parse, its text stays in the handler, and it is raised as FormatError once the parser
 * returns.
 */
#include "foundation/data/JsonReader.h"

#include <cstdint>
#include <vector>

#include "foundation/runtime/Errors.h"
#include "foundation/text/Culture.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {
namespace {

using Json = nlohmann::ordered_json;

// Builds the document like nlohmann's own DOM parser, but routes every number
// through the original reader's rule.
class RuleSax {
 public:
  explicit RuleSax(Json& root) : root_(root) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
  // Non-negative integers arrive here; above the 64-bit signed range they do not parse as one.
  bool number_unsigned(Json::number_unsigned_t v) {
    // INT64_MAX itself is kept, and one more, 9223372036854775808, is stored as 0. The cast gives
    // 5 the same signed JSON type as -5.
    return Put(
        Json(v <= static_cast<Json::number_unsigned_t>(INT64_MAX) ? static_cast<std::int64_t>(v) : std::int64_t{0}));
  }
  // The lexer also reports integers too long for 64 bits as floats, so the double it computed is
  // dropped and the raw token is read again.
  bool number_float(Json::number_float_t, const Json::string_t& raw) { return Put(FromRaw(raw)); }
  bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return Put(Json(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(Json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    position_ = position;
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  static Json FromRaw(const std::string& raw) {
    const Culture& c = Culture::Invariant();
    // "1.5e3" has a point and becomes the double 1500, while "2e3" has none and takes the integer
    // path below.
    if (raw.find('.') != std::string::npos) {
      double d = 0;
      return Json(NumberParser::TryParseDouble(raw, d, c) ? d : 0.0);
    }
    try {
      return Json(NumberParser::ParseInteger<std::int64_t>(raw, c));
    } catch (const std::exception&) {
      return Json(std::int64_t{0});
    }
  }

  // The pointers on the stack stay valid because only the innermost open container grows: an array
  // can move its elements in push_back only when none of them is still open.
  Json* Insert(Json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    // A repeated key finds its existing slot, so the last value wins at the first position:
    // {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
    Json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }
  bool Put(Json v) {
    Insert(std::move(v));
    return true;
  }
  bool Open(Json v) {
    stack_.push_back(Insert(std::move(v)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Json*> stack_;
  std::string key_;
  std::string error_;
  std::size_t position_ = 0;
};

}  // namespace

nlohmann::ordered_json JsonReader::Parse(std::string_view text) {
  Json root;
  RuleSax sax(root);
  // The last argument makes the parse strict: anything but white space after the document is an
  // error.
  const bool ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
  if (!ok) throw FormatError("Invalid JSON: " + sax.error());
  return root;
}

}  // namespace Korvi
