/*
 * Checks the short text codes for vectors and rotations in both directions, along with other
 * StringExtension parsers and text helpers. The writers are compared with exact text, the readers
 * with a float tolerance or an expected error type. ToVector3 keeps a cache that outlives a test,
 * so what was read earlier, and with which default, can change a later answer; two tests are built
 * on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/runtime/Errors.h"
#include "foundation/text/Culture.h"
#include "foundation/text/StringExtension.h"
#include "foundation/text/VectorTextCodes.h"

using namespace Korvi;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// One vector with its two expected texts: zeroIsNull when a zero part is written as nothing,
// zeroAsZero when it is written as 0.
struct WriteCase {
  Vector3 v;
  const char* zeroIsNull;
  const char* zeroAsZero;
};

void ExpectVector(Vector3 a, Vector3 b) {
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
  EXPECT_FLOAT_EQ(a.z, b.z);
}

}  // namespace

TEST(VectorTextCodes, CompactCodesRoundThousandthsHalfToEvenAndKeepFloatNoise) {
  // Parts are judged after rounding to thousandths, so 0.0004 counts as zero; when all three are
  // zero the zeroIsNull text is empty, without separators. Ties go to the even thousandth: 1.2345
  // gives 1.234 and -0.0035 gives -0.004. Texts such as 90.00001 are expected as they stand and
  // must not be tidied to 90.
  const WriteCase cases[] = {
      {{1.2345f, 0, -0.5f}, "1.234,,-0.5", "1.234,0,-0.5"},
      {{0.0015f, 0.0025f, -0.0035f}, "0.002,0.002,-0.004", "0.002,0.002,-0.004"},
      {{0, 0, 0}, "", "0,0,0"},
      {{0.0004f, -0.0004f, 0}, "", "0,0,0"},
      {{0, 90, 0}, ",90.00001,", "0,90.00001,0"},
      {{0.009f, 0, 0}, "0.009000001,,", "0.009000001,0,0"},
      {{12345.678f, 0, 0}, "12345.68,,", "12345.68,0,0"},
      {{65.432f, 12.5f, 1.234f}, "65.43201,12.5,1.234", "65.43201,12.5,1.234"},
  };
  ScopedCulture german("de-DE");  // the codes ignore the user's region
  for (const auto& c : cases) {
    EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(c.v, ",", true), c.zeroIsNull) << c.zeroIsNull;
    EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(c.v, ",", false), c.zeroAsZero) << c.zeroAsZero;
  }
  EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(Vector2{0, 0}, ",", true), "");
  EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(Vector2{1, 0}, ";", true), "1;");
  // 3e6 is 3e9 thousandths, beyond a 32-bit int, and NaN has no integer value; both throw instead
  // of giving a wrong code.
  EXPECT_THROW(VectorTextCodes::ToStringCodeCompact(Vector3{3e6f, 0, 0}, ",", true), OverflowError);
  EXPECT_THROW(VectorTextCodes::ToStringCodeCompact(Vector3{NAN, 0, 0}, ",", true), OverflowError);
}

TEST(VectorTextCodes, PlainRoundedAndPrecisionCodes) {
  EXPECT_EQ(VectorTextCodes::ToStringCode(Vector3{1.5f, -0.25f, 1e-5f}, ","), "1.5,-0.25,1E-05");
  EXPECT_EQ(VectorTextCodes::ToStringCode(Vector3{1.23456f, 2, 3}, 2, "|"), "1.23|2|3");
  EXPECT_EQ(VectorTextCodes::ToStringCodeRound(Vector3{2.5f, 3.5f, -2.5f}, ","), "2,4,-2");
  // The three ones are added after rounding: 2.5 goes to 2 and then 3, while adding first would
  // round 3.5 to 4.
  EXPECT_EQ(VectorTextCodes::ToStringCodeRound(Vector3{2.5f, 3.5f, -2.5f}, 1, 1, 1, ","), "3,5,-1");
  EXPECT_EQ(VectorTextCodes::ToStringCodeRound(Vector2{0.5f, 1.5f}, ","), "0,2");
}

TEST(VectorTextCodes, RotationCodes) {
  EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(Quaternion::identity()), "");
  // A turn about y alone by 90, 180 or 270 degrees shrinks to its number of quarter turns; the 45
  // degrees about z below are written as Euler angles.
  EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(Quaternion::Euler(0, 90, 0)), "1");
  EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(Quaternion::Euler(0, 180, 0)), "2");
  EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(Quaternion::Euler(0, 270, 0)), "3");
  EXPECT_EQ(VectorTextCodes::ToStringCodeCompact(Quaternion::Euler(0, 0, 45)), ",,45");
  const Quaternion yaw90 = StringExtension::ToQuaternion("1");
  const Quaternion expected = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Dot(yaw90, expected), 1.0f, 1e-6f);
  const Quaternion parsed = StringExtension::ToQuaternion("0,45,0");
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // here.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(parsed, Quaternion::Euler(0, 45, 0))), 1.0f, 1e-6f);
}

TEST(StringExtensionReaders, VectorsAndTheirErrors) {
  ExpectVector(StringExtension::ToVector3("1.234,,-0.5"), {1.234f, 0, -0.5f});
  ExpectVector(StringExtension::ToVector3(""), {0, 0, 0});
  ExpectVector(StringExtension::ToVector3("0"), {0, 0, 0});
  ExpectVector(StringExtension::ToVector3(",,"), {0, 0, 0});
  // A lone 2 is a quarter-turn code, 180 degrees about y. Parts after the third, as in the next
  // text, are ignored.
  ExpectVector(StringExtension::ToVector3("2"), {0, 180, 0});
  ExpectVector(StringExtension::ToVector3("1,2,3,4"), {1, 2, 3});
  ExpectVector(StringExtension::ToVector3(" +1e1 ,.5,-3."), {10, 0.5f, -3});
  // Too few parts is a range error; a part that is not a number is a format error.
  EXPECT_THROW(StringExtension::ToVector3("1,2"), OutOfRangeError);
  EXPECT_THROW(StringExtension::ToVector3("a,2,3"), FormatError);
  EXPECT_THROW(StringExtension::ToVector3("1.2.3,0,0"), FormatError);
  EXPECT_THROW(StringExtension::ToVector3("1,,3e"), FormatError);
  ExpectVector(StringExtension::ToVector3("0", {7, 8, 9}), {0, 8, 9});
  ExpectVector(StringExtension::ToVector3("", {7, 8, 9}), {7, 8, 9});
  const Vector2 v2 = StringExtension::ToVector2("3,-4");
  EXPECT_FLOAT_EQ(v2.x, 3);
  EXPECT_FLOAT_EQ(v2.y, -4);
  EXPECT_THROW(StringExtension::ToVector2("4"), OutOfRangeError);
  EXPECT_FLOAT_EQ(StringExtension::ToVector2("3").y, 270);
}

TEST(StringExtensionReaders, SharedCacheIsConsultedBeforeSpecialTexts) {
  // Texts no other test reads, so that the shared cache starts without them.
  ExpectVector(StringExtension::ToVector3("5", {7, 8, 9}), {5, 8, 9});
  ExpectVector(StringExtension::ToVector3("5"), {5, 8, 9});  // would fail without the cached result
  // With a default, the text 1 is plain x. The second read gives the same vector and not a quarter
  // turn, since the cache is looked at first.
  ExpectVector(StringExtension::ToVector3("1", {7, 8, 9}), {1, 8, 9});
  ExpectVector(StringExtension::ToVector3("1"), {1, 8, 9});
}

// A hundred new texts fill the cache and push out whatever earlier tests left, so the result does
// not depend on the order of the tests.
TEST(StringExtensionReaders, CacheEvictsTheLeastRecentlyReadText) {
  // One-part texts read with a default are cached as (n, 8, 9); the one-argument
  // form then answers from the cache, and fails once a text has been evicted.
  for (int i = 0; i < 100; ++i) StringExtension::ToVector3(std::to_string(i) + ".5", {7, 8, 9});
  StringExtension::ToVector3("0.5", {7, 8, 9});    // a hit: now the most recently read
  StringExtension::ToVector3("999.5", {7, 8, 9});  // the 101st text evicts the least recent, "1.5"
  ExpectVector(StringExtension::ToVector3("0.5"), {0.5f, 8, 9});
  ExpectVector(StringExtension::ToVector3("2.5"), {2.5f, 8, 9});
  EXPECT_THROW(StringExtension::ToVector3("1.5"), OutOfRangeError);
}

TEST(StringExtensionReaders, ColoursArraysAndTextHelpers) {
  const engine::Color c = StringExtension::ToColor("#FF000080");
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
  const engine::Color bad = StringExtension::ToColor("#12");
  EXPECT_FLOAT_EQ(bad.a, 0);
  EXPECT_FLOAT_EQ(StringExtension::ToColor("red").r, 1);
  // Without a comma each character is one digit, so 105 gives 1, 0, 5 and the minus sign of -1 is
  // refused.
  EXPECT_EQ(StringExtension::ToIntArray("105"), (std::vector<int>{1, 0, 5}));
  EXPECT_EQ(StringExtension::ToIntArray("10,5"), (std::vector<int>{10, 5}));
  EXPECT_TRUE(StringExtension::ToIntArray("").empty());
  EXPECT_THROW(StringExtension::ToIntArray("-1"), FormatError);
  EXPECT_EQ(StringExtension::ToFloatArray("1.5,2"), (std::vector<float>{1.5f, 2}));
  EXPECT_THROW(StringExtension::ToFloatArray(""), FormatError);
  // A negative count works by its size, so -2 takes two characters; the smallest int, whose
  // positive twin does not fit an int, takes the whole text.
  EXPECT_EQ(StringExtension::Left("abc", -2), "ab");
  EXPECT_EQ(StringExtension::Right("abc", 5), "abc");
  EXPECT_EQ(StringExtension::Right("abc", 2), "bc");
  EXPECT_EQ(StringExtension::Left("abc", std::numeric_limits<int>::min()), "abc");
  EXPECT_EQ(StringExtension::EnsureNotStartWith("aab", "a"), "ab");
  EXPECT_EQ(StringExtension::Reverse("abc"), "cba");
}
