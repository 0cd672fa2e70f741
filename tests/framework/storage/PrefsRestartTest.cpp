// The store across a restart of the program: this test binary runs itself
// twice more on one data folder, a first run that writes through the tagged
// store and a second run that reads it back with its secret built afresh.
// (Both are fresh processes: the secret is fixed once per process, from the
// install id of the data folder in use at that moment.)

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/device/EngineUtil.h"
#include "framework/device/FrameworkSecrets.h"
#include "framework/storage/ConvertUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/PrefsHost.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

using Prefs = EncryptedPlayerPrefs;

class PrefsRestartTest : public EngineTest {
 protected:
  int RunChild(const char* phase) {
    return RunThisProgramOn(
        std::string("PrefsRestartChild.") + phase,
        {std::string(ChildEngineTest::kDirVariable) + "=" + dataDir, "CUSHION_DATA_DIR=" + dataDir});
  }
};

TEST_F(PrefsRestartTest, TaggedValuesAndTheInstallIdSurviveARestart) {
  engine::Engine::Shutdown();
  ASSERT_EQ(RunChild("FirstRunWrites"), 0) << "the first run failed";
  EXPECT_EQ(RunChild("SecondRunReadsBack"), 0) << "the second run did not read the store back";
  engine::Engine::Start(engine::EngineOptions{&clock, dataDir, "", false});
}

// The two runs: they do their work only as children of the test above.
class PrefsRestartChild : public ChildEngineTest {};

TEST_F(PrefsRestartChild, FirstRunWrites) {
  Prefs::SetInt("_LS.Before", 1);
  PrefsHost::SetString("_ADID_", "advertising");
  Prefs::DeleteAll();
  Prefs::SetInt("_LS.Coins", 1234);
  Prefs::SetInt("_LS.Negative", -5);
  Prefs::SetFloat("_LS.Volume", 0.75f);
  Prefs::SetBool("__FLAG", true);
  Prefs::SetString("_US.Name", "Mimi");
  Prefs::SetStringList("_US.RawSD.IDS", {"1.1", "1.2", "2.10"});
  PrefsHost::SetInt("_LS.Tampered", 3);
  PrefsHost::SetString("_LS.Tampered_dbl_k7", "00000000000000000000000000000000");
  std::ofstream(dir + "/install-id.txt") << EngineUtil::GetUniqueIdentifier();
  ASSERT_TRUE(engine::PlayerPrefs::Save());
}

TEST_F(PrefsRestartChild, SecondRunReadsBack) {
  std::string id;
  std::ifstream(std::string(dir) + "/install-id.txt") >> id;
  EXPECT_EQ(PrefsHost::GetString("_K7_"), id);
  EXPECT_FALSE(Prefs::HasKey("_LS.Before"));
  EXPECT_FALSE(PrefsHost::HasKey("_ADID_"));
  EXPECT_EQ(Prefs::GetInt("_LS.Coins", 0), 1234);
  EXPECT_EQ(Prefs::GetInt("_LS.Negative", 0), -5);
  EXPECT_EQ(Prefs::GetFloat("_LS.Volume", 0), 0.75f);
  EXPECT_TRUE(Prefs::GetBool("__FLAG", false));
  EXPECT_EQ(Prefs::GetString("_US.Name", ""), "Mimi");
  EXPECT_EQ(Prefs::GetStringList("_US.RawSD.IDS"), (std::vector<std::string>{"1.1", "1.2", "2.10"}));
  EXPECT_EQ(Prefs::GetInt("_LS.Tampered", 9), 9);
  // The tag formula: MD5 of key, type word, the built-in constant followed by the install id, and the value text.
  const std::string secret = FrameworkSecrets::Get().prefsTagSecret + id;
  struct Case {
    const char* key;
    const char* type;
    const char* text;
  } cases[] = {{"_LS.Coins", "int", "1234"},
               {"_LS.Negative", "int", "-5"},
               {"_LS.Volume", "float", "0.75"},
               {"__FLAG", "int", "1"},
               {"_US.Name", "string", "Mimi"}};
  for (const auto& c : cases)
    EXPECT_EQ(PrefsHost::GetString(std::string(c.key) + "_dbl_k7"),
              ConvertUtil::MD5(std::string(c.key) + "_" + c.type + "_" + secret + "_" + c.text))
        << c.key;
}

}  // namespace
}  // namespace Korvi
