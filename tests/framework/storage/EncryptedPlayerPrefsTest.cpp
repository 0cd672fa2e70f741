/*
 * Checks the tagged preference store by working on two levels: Prefs writes a value together with
 * a tag entry under the key plus "_dbl_k7", while PrefsHost reads and alters the raw entries
 * behind its back. A read through Prefs returns the value only if the tag verifies, and otherwise
 * the caller's default. A missing entry and a tag that fails are treated differently: the first
 * stores the default, the second leaves the stored data as it was.
 */
#include <gtest/gtest.h>

#include <regex>

#include "foundation/text/Culture.h"
#include "framework/device/EngineUtil.h"
#include "framework/device/FrameworkSecrets.h"
#include "framework/storage/ConvertUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/PrefsHost.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Each test runs on a fresh data folder, so on an empty host store. The tag
// secret is built once per process; the tag formula itself is checked in a
// second process (PrefsRestartTest), where the secret's install id is known.
class EncryptedPlayerPrefsTest : public EngineTest {};

bool IsTag(const std::string& text) { return std::regex_match(text, std::regex("[0-9a-f]{32}")); }

TEST_F(EncryptedPlayerPrefsTest, FreshReadStoresTheDefaultWithItsTag) {
  EXPECT_EQ(Prefs::GetInt("coins", 5), 5);
  EXPECT_EQ(PrefsHost::GetInt("coins"), 5);
  EXPECT_TRUE(IsTag(PrefsHost::GetString("coins_dbl_k7")));
  // The first read stored 5 as a tagged value, so this other default has no effect.
  EXPECT_EQ(Prefs::GetInt("coins", 9), 5);
}

TEST_F(EncryptedPlayerPrefsTest, TamperedValueReadsAsDefaultAndStaysUntilOverwritten) {
  Prefs::SetInt("coins", 7);
  PrefsHost::SetInt("coins", 8);
  // The host write left the tag for 7 in place, so 8 does not verify. The read gives the default
  // but keeps the 8; only the SetInt below writes a matching value and tag again.
  EXPECT_EQ(Prefs::GetInt("coins", 0), 0);
  EXPECT_EQ(PrefsHost::GetInt("coins"), 8);
  Prefs::SetInt("coins", 9);
  EXPECT_EQ(Prefs::GetInt("coins", 0), 9);
}

TEST_F(EncryptedPlayerPrefsTest, TamperTable) {
  struct Case {
    const char* name;
    std::function<void()> tamper;
  } cases[] = {
      {"value edited", [] { PrefsHost::SetString("k", "other"); }},
      {"tag in upper case",
       [] {
         std::string t = PrefsHost::GetString("k_dbl_k7");
         for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         PrefsHost::SetString("k_dbl_k7", t);
       }},
      {"tag of another key copied in", [] { PrefsHost::SetString("k_dbl_k7", PrefsHost::GetString("j_dbl_k7")); }},
      {"value stored as another host type", [] { PrefsHost::SetInt("k", 3); }},
  };
  for (const auto& c : cases) {
    // Clears what the previous case altered, so that each case starts from two validly tagged
    // entries.
    Prefs::DeleteAll();
    Prefs::SetString("k", "original");
    // Holds the same text as "k", so the tag copied from it can differ only through the key that
    // goes into it.
    Prefs::SetString("j", "original");
    c.tamper();
    EXPECT_EQ(Prefs::GetString("k", "dflt"), "dflt") << c.name;
    // HasKey looks for the entries and does not verify them, so it stays true where the read falls
    // back to the default.
    EXPECT_TRUE(Prefs::HasKey("k")) << c.name;
  }
}

TEST_F(EncryptedPlayerPrefsTest, MissingTagMeansNoKeyAndTheNextReadOverwrites) {
  Prefs::SetInt("lives", 3);
  // Without the tag entry the value counts as absent, not as tampered. The next read therefore
  // replaces the 3 with its default and writes a new tag.
  PrefsHost::DeleteKey("lives_dbl_k7");
  EXPECT_FALSE(Prefs::HasKey("lives"));
  EXPECT_EQ(Prefs::GetInt("lives", 5), 5);
  EXPECT_EQ(PrefsHost::GetInt("lives"), 5);
  EXPECT_TRUE(Prefs::HasKey("lives"));
}

TEST_F(EncryptedPlayerPrefsTest, FlagsAreTrueOnlyForOne) {
  Prefs::SetInt("f", 2);
  // The 2 carries a valid tag, so the default of true is not used; the stored number is simply not
  // 1.
  EXPECT_FALSE(Prefs::GetBool("f", true));
  EXPECT_TRUE(Prefs::GetBool("missing", true));
  EXPECT_EQ(PrefsHost::GetInt("missing"), 1);
  PrefsHost::SetInt("missing", 0);  // tampered: the default comes back
  EXPECT_TRUE(Prefs::GetBool("missing", true));
}

TEST_F(EncryptedPlayerPrefsTest, NegativeAndFractionalNumbersVerify) {
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not give
  // an int constant.
  Prefs::SetInt("n", -2147483647 - 1);
  Prefs::SetFloat("f", -0.125f);
  // Below 2^24, so a float holds it exactly, but its text needs all eight digits to read back
  // equal.
  Prefs::SetFloat("big", 12345678.0f);
  EXPECT_EQ(Prefs::GetInt("n", 0), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetFloat("f", 0), -0.125f);
  EXPECT_EQ(Prefs::GetFloat("big", 0), 12345678.0f);
}

TEST_F(EncryptedPlayerPrefsTest, AFloatWrittenUnderADecimalCommaLocaleReadsBackUnderAnother) {
  {
    // The block limits the German culture to the write and the first reads; the read after it runs
    // under the culture in force before.
    ScopedCulture german("de-DE");
    Prefs::SetFloat("f", 1.5f);
    EXPECT_EQ(Prefs::GetFloat("f", 0), 1.5f);
    EXPECT_EQ(Prefs::FloatText(1.5f), "1.5");
  }
  EXPECT_EQ(Prefs::GetFloat("f", 0), 1.5f) << "the tag is of the invariant text";
  ScopedCulture french("fr-FR");
  EXPECT_EQ(Prefs::GetFloat("f", 0), 1.5f);
}

TEST_F(EncryptedPlayerPrefsTest, DeleteAllKeepsOnlyTheInstallId) {
  // Taken before the wipe so the surviving "_K7_" entry can be compared with it. The tag secret
  // depends on this id, which is why DeleteAll must keep it.
  const std::string id = EngineUtil::GetUniqueIdentifier();
  Prefs::SetInt("a", 1);
  PrefsHost::SetString("_ADID_", "ad");
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_FALSE(PrefsHost::HasKey("_ADID_"));
  EXPECT_EQ(PrefsHost::GetString("_K7_"), id);
  Prefs::SetInt("a", 4);
  EXPECT_EQ(Prefs::GetInt("a", 0), 4);
}

TEST_F(EncryptedPlayerPrefsTest, DeleteKeyRemovesBothEntries) {
  Prefs::SetString("s", "x");
  Prefs::DeleteKey("s");
  EXPECT_FALSE(PrefsHost::HasKey("s"));
  EXPECT_FALSE(PrefsHost::HasKey("s_dbl_k7"));
}

TEST_F(EncryptedPlayerPrefsTest, TagKeyHelpers) {
  EXPECT_TRUE(Prefs::IsEncryptedKey("_LS.Coin_dbl_k7"));
  EXPECT_FALSE(Prefs::IsEncryptedKey("_LS.Coin"));
  EXPECT_EQ(Prefs::DecryptKey("_LS.Coin_dbl_k7"), "_LS.Coin");
  // A key without the suffix comes back unchanged, so callers need not test it first.
  EXPECT_EQ(Prefs::DecryptKey("plain"), "plain");
}

}  // namespace
}  // namespace Korvi
