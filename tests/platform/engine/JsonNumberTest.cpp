/*
 * Checks that a JSON value converts to a number type only when that type can hold it, giving
 * nullopt otherwise, and that lookup by key falls back or throws.
 */
#include "platform/engine/JsonNumber.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::json;

TEST(JsonNumber, TakesOnlyNumbersTheTargetHolds) {
  // An int needs a whole value in range: 5.0 passes, 2.5 and 2147483648 do not. A float may round,
  // so 2147483647 is accepted as 2147483648.0f, but 1e300 lies beyond its range. Strings and
  // booleans are not read as numbers.
  struct Case {
    const char* text;
    std::optional<int> asInt;
    std::optional<float> asFloat;
  } const cases[] = {
      {"5", 5, 5.0f},
      {"-5", -5, -5.0f},
      {"5.0", 5, 5.0f},
      {"2.5", std::nullopt, 2.5f},
      {"2147483647", 2147483647, 2147483647.0f},
      {"-2147483648", -2147483647 - 1, -2147483648.0f},
      {"2147483648", std::nullopt, 2147483648.0f},
      {"2147483647.0", 2147483647, 2147483647.0f},
      {"2147483648.0", std::nullopt, 2147483648.0f},
      {"-2147483649.0", std::nullopt, -2147483649.0f},
      {"1e10", std::nullopt, 1e10f},
      {"18446744073709551615", std::nullopt, 18446744073709551615.0f},
      {"1e300", std::nullopt, std::nullopt},
      {"-1e300", std::nullopt, std::nullopt},
      {"\"5\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt},
      {"[1]", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const Json v = Json::parse(c.text);
    EXPECT_EQ(JsonNumber<int>(v), c.asInt) << c.text;
    EXPECT_EQ(JsonNumber<float>(v), c.asFloat) << c.text;
  }
  // A negative value is refused for an unsigned target and does not wrap to 4294967295.
  EXPECT_EQ(JsonNumber<std::uint32_t>(Json(-1)), std::nullopt);
  // 9.3e18 is just above the 64-bit maximum of about 9.22e18, while the minimum below is a power
  // of two that a double holds exactly.
  EXPECT_EQ(JsonNumber<std::int64_t>(Json::parse("9.3e18")), std::nullopt);
  EXPECT_EQ(JsonNumber<std::int64_t>(Json::parse("-9223372036854775808.0")), INT64_MIN);
}

TEST(JsonNumber, AKeyFallsBackWhenMissingAndThrowsWhenItDoesNotFit) {
  const Json object = Json::parse(R"({"idx": 3, "total": 1e10})");
  EXPECT_EQ(JsonNumberOr(object, "idx", 0), 3);
  EXPECT_EQ(JsonNumberOr(object, "missing", 7), 7);
  // A value that is not an object counts as having no such key.
  EXPECT_EQ(JsonNumberOr(Json::array(), "idx", 7), 7);
  // The fallback's type picks the target: 1e10 is too large for the int 0, but fits when the
  // fallback is the double 0.0.
  EXPECT_THROW(JsonNumberOr(object, "total", 0), std::out_of_range);
  EXPECT_EQ(JsonNumberOr(object, "total", 0.0), 1e10);
}

}  // namespace
}  // namespace engine
