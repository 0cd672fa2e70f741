// The player's culture at start-up: this test binary runs itself twice on one
// data folder, first under a German locale that writes preferences, backend
// fields and user storage texts, then under the C locale that reads them back.
// Fresh processes, because the culture is read from the locale environment
// when the program starts.

#include <gtest/gtest.h>

#include <string>

#include "foundation/data/JsonDictExtensions.h"
#include "foundation/data/JsonReader.h"
#include "foundation/text/CompositeFormat.h"
#include "foundation/text/Culture.h"
#include "foundation/text/NumericExtension.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/SafeData.h"
#include "online/service/RequestBody.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineFixture.h"

namespace {

using Korvi::Culture;
using Prefs = Korvi::EncryptedPlayerPrefs;

class CultureAtStartUpTest : public EngineTest {
 protected:
  int RunChild(const char* phase, const char* locale) {
    return RunThisProgramOn(
        std::string("CultureAtStartUpChild.") + phase,
        {std::string("CUSHION_TEST_LOCALE=") + locale, std::string(ChildEngineTest::kDirVariable) + "=" + dataDir});
  }
};

TEST_F(CultureAtStartUpTest, AGermanLocaleShowsDecimalCommasAndStoresWhatAnotherLocaleReads) {
  engine::Engine::Shutdown();
  ASSERT_EQ(RunChild("WritesUnderAGermanLocale", "de_DE.UTF-8"), 0) << "the German run failed";
  EXPECT_EQ(RunChild("ReadsBackUnderTheCLocale", "C"), 0) << "the C run did not read the store back";
  engine::Engine::Start(engine::EngineOptions{&clock, dataDir, "", false});
}

// The two runs: they do their work only as children of the test above.
class CultureAtStartUpChild : public ChildEngineTest {};

TEST_F(CultureAtStartUpChild, WritesUnderAGermanLocale) {
  ASSERT_EQ(Culture::Current().name, "de-DE") << "nothing but the environment chose it";
  // Shown: the player's own marks.
  EXPECT_EQ(Korvi::NumericExtension::FormatNumber(1234), "1.234");
  EXPECT_EQ(Korvi::Format("{0:N0} coins", 1234567), "1.234.567 coins");
  EXPECT_EQ(Korvi::Format("{0:F2}", 2.5), "2,50");

  // Stored: preference texts and their tags.
  Prefs::SetFloat("_T.Volume", 0.75f);
  Prefs::SetInt("_T.Coins", 1234);
  Korvi::SafeData::Set("_T.Rate", 1.5, Korvi::SafeData::SyncMode::Normal);
  EXPECT_EQ(Prefs::FloatText(0.75f), "0.75");
  EXPECT_EQ(Prefs::GetString("_T.Rate", ""), "1.500");

  // Sent and received: backend fields and answer values.
  EXPECT_EQ(RequestBody().Add("coin", 1234567).Add("ok", true).ToString(), "&coin=1234567&ok=1");
  const auto answer = Korvi::JsonReader::Parse(R"({"rate":2.5,"coin":1234})");
  EXPECT_EQ(Korvi::JsonDictExtensions::GetString(answer, "rate", ""), "2.5");
  EXPECT_EQ(Korvi::JsonDictExtensions::GetInt(answer, "coin", 0), 1234);

  // User storage: the sticker position code and the local copy of the user data.
  const UserStorage::CatStickerData sticker{7, {0.5f, -1.25f, 0}};
  EXPECT_EQ(sticker.ToServerForm()["localPos"], "0.5,-1.25,");  // a zero coordinate is left empty
  UserStorage::UserData data;
  data.catDatas.push_back({});
  data.catDatas[0].stickers.push_back(sticker);
  const std::string local = data.ToLocalText();
  EXPECT_NE(local.find("-1.25"), std::string::npos) << local;
  EXPECT_EQ(local.find("1,25"), std::string::npos) << local;
  Prefs::SetString("_T.UserData", local);
  ASSERT_TRUE(engine::PlayerPrefs::Save());
}

TEST_F(CultureAtStartUpChild, ReadsBackUnderTheCLocale) {
  ASSERT_EQ(Culture::Current().name, "");
  EXPECT_EQ(Korvi::NumericExtension::FormatNumber(1234), "1,234");
  EXPECT_EQ(Prefs::GetFloat("_T.Volume", 0), 0.75f) << "the tag written under German still matches";
  EXPECT_EQ(Prefs::GetInt("_T.Coins", 0), 1234);
  EXPECT_DOUBLE_EQ(Korvi::SafeData::Get("_T.Rate", 0.0, Korvi::SafeData::SyncMode::Normal), 1.5);
  const auto local =
      UserStorage::UserData::FromLocalForm(Korvi::JsonReader::Parse(Prefs::GetString("_T.UserData", "")));
  ASSERT_EQ(local.catDatas.size(), 1u);
  ASSERT_EQ(local.catDatas[0].stickers.size(), 1u);
  EXPECT_EQ(local.catDatas[0].stickers[0].localPos.y, -1.25f);
}

}  // namespace
