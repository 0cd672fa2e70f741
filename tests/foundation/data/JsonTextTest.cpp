/*
 * Holds the compact JSON writer to the exact output of the nlohmann library's own dump(). Each
 * sample is written alone and again inside an object, and text that is not valid UTF-8 must raise
 * the library's type_error.
 */
#include "foundation/data/JsonText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Json = nlohmann::ordered_json;
using Korvi::JsonText;

// Every kind of value the library writes, in the places a document holds them.
TEST(JsonText, WritesTheLibrarysCompactTextByteForByte) {
  // The nul is appended as a separate string because a plain literal converted to std::string
  // would end at it.
  const Json cases[] = {
      nullptr,
      true,
      false,
      0,
      -1,
      std::numeric_limits<std::int64_t>::min(),
      std::numeric_limits<std::uint64_t>::max(),
      1.0,
      0.1,
      -2.5e-300,
      1e21,
      std::numeric_limits<double>::quiet_NaN(),
      "",
      "plain",
      "quote \" backslash \\ slash / tab \t newline \n cr \r bell \x07 ff \f bs \b nul " + std::string(1, '\0'),
      "\x1f\x7f",
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xb1",
      "escapes \"first\"\n\x01 then caf\xc3\xa9",
      Json::array(),
      Json::object(),
      Json::array({1, "two", 3.5, nullptr, Json::array({Json::object()})}),
      Json{{"z", 1}, {"a", Json{{"nested \"key\"", Json::array({"1|0|3|7|1|0", "2.14"})}}}, {"\xc3\xa9", false}},
      Json::binary({1, 2, 3}),
  };
  for (const Json& value : cases) {
    EXPECT_EQ(JsonText::Compact(value), value.dump()) << value.dump();
    const Json wrapped{{"v", value}};
    // The starting text shows that AppendCompact adds to the string and does not replace it.
    std::string out = "prefix";
    JsonText::AppendCompact(out, wrapped);
    EXPECT_EQ(out, "prefix" + wrapped.dump());
  }
}

TEST(JsonText, RefusesTextThatIsNotUtf8AsTheLibraryDoes) {
  // These are a byte that never occurs in UTF-8, a two-byte sequence cut short, and an encoded
  // surrogate. Each is tried as a value and as a key.
  for (const std::string bad : {"\xff", "ab\xc3", "\xed\xa0\x80"}) {
    EXPECT_THROW(JsonText::Compact(Json::array({"ok", bad})), nlohmann::json::type_error);
    EXPECT_THROW(JsonText::Compact(Json{{bad, 1}}), nlohmann::json::type_error);
  }
}

}  // namespace
