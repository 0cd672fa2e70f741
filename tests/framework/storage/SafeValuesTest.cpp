/*
 * Exercises the value holders that keep a number, flag or text in masked form in memory and can
 * mirror it into the preference store. In Normal mode the mirror is a plain tagged entry, and in
 * Encrypt mode it holds cipher text made with the fixed IV. A mirrored holder takes over a stored
 * value that can be read and uses its constructor argument only otherwise, so the order in which
 * holders on the same key are built matters.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

#include <climits>
#include <set>

#include "foundation/runtime/Errors.h"
#include "foundation/text/Culture.h"
#include "framework/storage/ConvertUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/PrefsHost.h"
#include "framework/storage/SafeBool.h"
#include "framework/storage/SafeInt.h"
#include "framework/storage/SafeValues.h"

namespace Korvi {
namespace {

using Mode = SafeData::SyncMode;

class SafeValuesTest : public EngineTest {};

TEST_F(SafeValuesTest, SafeIntIncrementsAndRedrawsItsMask) {
  SafeInt v(5);
  std::set<int> masks{v.mask()};
  EXPECT_EQ(v.Incr(-7), -2);
  EXPECT_EQ(v.Get(), -2);
  // Ten steps of 1 take the value from -2 to 8 while the mask is redrawn within four digits.
  for (int i = 0; i < 10; ++i) {
    v.Incr(1);
    masks.insert(v.mask());
    EXPECT_GE(v.mask(), 1000);
    EXPECT_LE(v.mask(), 9999);
  }
  // Masks are random and may repeat, so the test asks only that the draws were not all the same.
  EXPECT_GT(masks.size(), 1u);
  EXPECT_EQ(v.Get(), 8);
  EXPECT_NE(v.masked(), v.Get());
}

TEST_F(SafeValuesTest, SafeIntSurvivesTheIntegerLimits) {
  SafeInt v(0);
  EXPECT_EQ(v.Reset(INT_MAX), INT_MAX);
  EXPECT_EQ(v.Get(), INT_MAX);
  EXPECT_EQ(v.Reset(INT_MIN), INT_MIN);
  EXPECT_EQ(v.Get(), INT_MIN);
  EXPECT_EQ(v.Incr(-1), INT_MAX);  // wraps as 32-bit arithmetic does
}

TEST_F(SafeValuesTest, SafeBoolMarkers) {
  SafeBool b;
  EXPECT_EQ(b.Reset(false), false);
  // False is stored as the fixed marker -1 and true as the mask itself. As a mask is never
  // negative, the two cannot be confused.
  EXPECT_EQ(b.masked(), -1);
  EXPECT_TRUE(b.Toggle());
  EXPECT_TRUE(b.Get());
  EXPECT_EQ(b.masked(), b.mask());
  EXPECT_FALSE(b.Toggle());
  EXPECT_FALSE(b.Get());
}

TEST_F(SafeValuesTest, NormalMirroringStartsFromTheStoredValue) {
  SafeInt first(3, "_T.count", Mode::Normal);
  EXPECT_EQ(first.Get(), 3);
  EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("_T.count"));
  // The stored 3 wins over the 9 given here, and the increment below is written through as 3 + 2 =
  // 5.
  SafeInt second(9, "_T.count", Mode::Normal);
  EXPECT_EQ(second.Get(), 3);
  second.Incr(2);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("_T.count", 0), 5);
  SafeBool flag(true, "_T.flag", Mode::Normal);
  EXPECT_EQ(PrefsHost::GetInt("_T.flag"), 1);
}

TEST_F(SafeValuesTest, EncryptedMirroringIsDeterministicAndFallsBack) {
  SafeInt a(42, "_T.enc", Mode::Encrypt);
  const std::string stored = PrefsHost::GetString("_T.enc");
  // The fixed IV makes equal values give equal text, so the stored entry can be compared directly.
  EXPECT_EQ(stored, ConvertUtil::EncryptData("42", ConvertUtil::KORVI_AES_IV(), false));
  // Two characters fill one 16-byte block, whose base64 form ends in padding, so an equals sign
  // must be present.
  EXPECT_NE(stored.find('='), std::string::npos);  // plain base64, no IV prefix
  EXPECT_EQ(stored.find('|'), std::string::npos);
  SafeInt b(0, "_T.enc", Mode::Encrypt);
  EXPECT_EQ(b.Get(), 42);
  EncryptedPlayerPrefs::SetString("_T.enc", "bm90IGEgY2lwaGVy");  // verifies, but does not decipher
  SafeInt c(7, "_T.enc", Mode::Encrypt);
  EXPECT_EQ(c.Get(), 7);
}

TEST_F(SafeValuesTest, SafeFloatFoldsItsQueueOnTheTenthIncrement) {
  SafeFloat f(0.1f);
  const int mask = f.mask();
  for (int i = 0; i < 9; ++i) f.Incr(0.1f);
  // The unchanged mask shows that nine increments have not re-encoded the value, though Get
  // already counts them: 0.1 + 9 * 0.1 = 1.0.
  EXPECT_EQ(f.mask(), mask);
  EXPECT_NEAR(f.Get(), 1.0f, 1e-5f);
  f.Incr(0.1f);
  EXPECT_NEAR(f.Get(), 1.1f, 1e-5f);
  EXPECT_TRUE(f.Equal(1.1f));
  // A value out of range is reported, not wrapped, and the holder keeps its 1.1, which must also
  // survive the change of precision below.
  EXPECT_THROW(f.Reset(30000.0f), OverflowError);
  f.SetPrecision(100);
  EXPECT_NEAR(f.Get(), 1.1f, 1e-5f);
}

TEST_F(SafeValuesTest, SafeDoubleKeepsThreeDecimalsAndTheSign) {
  // A culture with a decimal comma is set so that any conversion through text that depends on it
  // would show up here.
  ScopedCulture german("de-DE");
  struct Case {
    double in, out;
  } cases[] = {{1.05, 1.05}, {-2.5, -2.5}, {-0.5, -0.5}, {0.0004, 0.0}, {12.3456, 12.346}, {-0.001, -0.001}};
  for (const auto& c : cases) {
    SafeDouble d(0);
    d.Reset(c.in);
    EXPECT_DOUBLE_EQ(d.Get(), c.out) << c.in;
  }
  SafeDouble d(1.5);
  EXPECT_DOUBLE_EQ(d.Incr(-2.0), -0.5);
  EXPECT_DOUBLE_EQ(d.Get(), -0.5);
}

TEST_F(SafeValuesTest, MirroredSafeStringReadsTheStoreEveryTime) {
  SafeString s("hello", "_T.s", Mode::Normal);
  EXPECT_EQ(s.Get(), "hello");
  // This write goes past the holder, yet Get must show it: a mirrored string keeps no copy that
  // could go stale. The unmirrored one below has only its own memory.
  EncryptedPlayerPrefs::SetString("_T.s", "changed");
  EXPECT_EQ(s.Get(), "changed");
  SafeString plain("mem");
  EXPECT_EQ(plain.Get(), "mem");
}

TEST_F(SafeValuesTest, SafeBigIntegerHoldsLargeValues) {
  // Thirty digits are far beyond 64 bits, so any step through a built-in integer would lose them.
  // The mirror keeps the number as decimal text.
  BigInteger big = BigIntegerParse("123456789012345678901234567890");
  SafeBigInteger b(big);
  EXPECT_EQ(b.Get(), big);
  EXPECT_EQ(b.Incr(BigInteger(-1)), big - 1);
  SafeBigInteger stored(big, "_T.big", Mode::Normal);
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("_T.big", ""), "123456789012345678901234567890");
}

}  // namespace
}  // namespace Korvi
