/*
 * Checks JSON reading from raw text to typed values. The reader decides how each number is stored,
 * and the dictionary getters then convert the stored value, so several cases depend on both steps.
 * The getters keep three situations apart: a missing key gives the default or an empty list, a
 * null value raises NullReferenceError, and a value of the wrong kind raises a format, overflow or
 * cast error. The array helper is covered last, by a round trip through its wrapper object.
 */
#include <gtest/gtest.h>

#include "foundation/data/JsonDictExtensions.h"
#include "foundation/data/JsonHelper.h"
#include "foundation/data/JsonReader.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/Culture.h"

using Korvi::JsonDictExtensions;
using Korvi::JsonReader;
using Json = nlohmann::ordered_json;

namespace {

enum class Outcome { Value, Format, Overflow, Null, Default };

struct IntCase {
  const char* json;  // the value under key "k"
  Outcome outcome;
  int value = 0;
};

}  // namespace

TEST(JsonReaderNumberRule, DotMeansDoubleAnythingElseInt64AndFailuresReadZero) {
  // The choice rests on the dot alone: 7.0 is a double, while 1e5 has no dot, fails as an Int64
  // and reads as 0. Both "big" and "u" exceed the Int64 maximum of 9223372036854775807, so they
  // read as 0 too.
  const Json j = JsonReader::Parse(
      R"({"i":7,"d":7.0,"f":2.5,"e":1e5,"big":99999999999999999999,"u":18446744073709551615,"n":-3})");
  EXPECT_TRUE(j["i"].is_number_integer());
  EXPECT_EQ(j["i"].get<std::int64_t>(), 7);
  EXPECT_TRUE(j["d"].is_number_float());
  EXPECT_EQ(j["f"].get<double>(), 2.5);
  EXPECT_EQ(j["e"], Json(std::int64_t{0}));
  EXPECT_EQ(j["big"], Json(std::int64_t{0}));
  EXPECT_EQ(j["u"], Json(std::int64_t{0}));
  EXPECT_EQ(j["n"].get<std::int64_t>(), -3);
  EXPECT_EQ(j.begin().key(), "i");  // keys keep their order
  EXPECT_THROW(JsonReader::Parse("{\"a\":"), Korvi::FormatError);
}

TEST(JsonReaderNumberRule, NumbersParseTheSameUnderADecimalCommaLocale) {
  Korvi::ScopedCulture german("de-DE");
  const Json j = JsonReader::Parse(R"({"f":2.5,"i":1000,"s":"x"})");
  EXPECT_EQ(j["f"].get<double>(), 2.5);
  EXPECT_EQ(j["i"].get<std::int64_t>(), 1000);
  EXPECT_EQ(JsonDictExtensions::GetString(j, "f", ""), "2.5") << "an answer's number is no display text";
  EXPECT_EQ(JsonDictExtensions::GetInt(j, "i", 0), 1000);
}

TEST(JsonDictExtensions, GetIntOverTheValueKinds) {
  // A double passes only when it is whole: 7.0 gives 7, but 7.5 is refused and not rounded. Text
  // may have spaces around it and a sign, but no group separators or decimals.
  const IntCase cases[] = {
      {"7", Outcome::Value, 7},       {"7.0", Outcome::Value, 7},        {"\"7\"", Outcome::Value, 7},
      {"\" 7 \"", Outcome::Value, 7}, {"\"-7\"", Outcome::Value, -7},    {"2147483647", Outcome::Value, 2147483647},
      {"7.5", Outcome::Format},       {"\"7.5\"", Outcome::Format},      {"true", Outcome::Format},
      {"\"1,000\"", Outcome::Format}, {"\"\"", Outcome::Format},         {"{}", Outcome::Format},
      {"[1]", Outcome::Format},       {"3000000000", Outcome::Overflow}, {"-2147483649", Outcome::Overflow},
      {"null", Outcome::Null},
  };
  for (const auto& c : cases) {
    // Each value goes through the reader first, so 3000000000 arrives as a valid Int64 and
    // overflows only when narrowed to int.
    const Json map = JsonReader::Parse(std::string("{\"k\":") + c.json + "}");
    switch (c.outcome) {
      case Outcome::Value:
        EXPECT_EQ(JsonDictExtensions::GetInt(map, "k", -1), c.value) << c.json;
        break;
      case Outcome::Format:
        EXPECT_THROW(JsonDictExtensions::GetInt(map, "k", -1), Korvi::FormatError) << c.json;
        break;
      case Outcome::Overflow:
        EXPECT_THROW(JsonDictExtensions::GetInt(map, "k", -1), Korvi::OverflowError) << c.json;
        break;
      case Outcome::Null:
        EXPECT_THROW(JsonDictExtensions::GetInt(map, "k", -1), Korvi::NullReferenceError) << c.json;
        break;
      case Outcome::Default:
        break;
    }
  }
  // The default is used for an absent key only; the null case above shows that a key holding null
  // throws.
  EXPECT_EQ(JsonDictExtensions::GetInt(Json::object(), "k", 42), 42);
  // The cast selects the overload that takes a pointer, which a bare nullptr might not do
  // unambiguously.
  EXPECT_THROW(JsonDictExtensions::GetInt(static_cast<const Json*>(nullptr), "k", 0), Korvi::NullReferenceError);
}

TEST(JsonDictExtensions, GetStringTextForms) {
  const Json map = JsonReader::Parse(R"({"i":12,"d":7.0,"h":2.5,"b":false,"s":"x y","n":null,"o":{}})");
  EXPECT_EQ(JsonDictExtensions::GetString(map, "i", ""), "12");
  // A whole double loses its fraction in text, so 7.0 becomes "7". The boolean below is written
  // with a capital letter.
  EXPECT_EQ(JsonDictExtensions::GetString(map, "d", ""), "7");
  EXPECT_EQ(JsonDictExtensions::GetString(map, "h", ""), "2.5");
  EXPECT_EQ(JsonDictExtensions::GetString(map, "b", ""), "False");
  EXPECT_EQ(JsonDictExtensions::GetString(map, "s", ""), "x y");
  EXPECT_THROW(JsonDictExtensions::GetString(map, "n", ""), Korvi::NullReferenceError);
  EXPECT_EQ(JsonDictExtensions::GetString(map, "missing", "dflt"), "dflt");
  EXPECT_EQ(JsonDictExtensions::GetString(&map, "missing", std::nullopt), std::nullopt);
  // The text form of an object is left open; the test asks only that there is some.
  EXPECT_FALSE(JsonDictExtensions::GetString(map, "o", "").empty());
}

TEST(JsonDictExtensions, GetDictionaryListKeepsTheSameMapsAndNulls) {
  const Json map = JsonReader::Parse(R"({"two":[{"a":1},null],"empty":[],"nums":[1],"obj":{},"nul":null})");
  EXPECT_TRUE(JsonDictExtensions::GetDictionaryList(map, "missing").empty());
  EXPECT_TRUE(JsonDictExtensions::GetDictionaryList(map, "empty").empty());
  const auto two = JsonDictExtensions::GetDictionaryList(map, "two");
  ASSERT_EQ(two.size(), 2u);
  // The list holds pointers into the parsed document and not copies, so the document must outlive
  // the list. A null element becomes a null pointer and keeps its position.
  EXPECT_EQ(two[0], &map["two"][0]);
  EXPECT_EQ(two[1], nullptr);
  // One element that is not an object is enough to fail the whole list.
  EXPECT_THROW(JsonDictExtensions::GetDictionaryList(map, "nums"), Korvi::InvalidCastError);
  EXPECT_THROW(JsonDictExtensions::GetDictionaryList(map, "obj"), Korvi::InvalidCastError);
  EXPECT_THROW(JsonDictExtensions::GetDictionaryList(map, "nul"), Korvi::NullReferenceError);
}

TEST(JsonHelper, WrapsArraysUnderItems) {
  const std::string text = Korvi::JsonHelper::ToJson(std::vector<int>{3, 4});
  EXPECT_EQ(text, R"({"items":[3,4]})");
  EXPECT_EQ(Korvi::JsonHelper::FromJson<int>(text), (std::vector<int>{3, 4}));
  // A missing "items" key reads as an empty array, whereas broken text throws.
  EXPECT_TRUE(Korvi::JsonHelper::FromJson<int>("{}").empty());
  EXPECT_NE(Korvi::JsonHelper::ToJson(std::vector<int>{1}, true).find('\n'), std::string::npos);
  EXPECT_THROW(Korvi::JsonHelper::FromJson<int>("{"), Korvi::FormatError);
}
