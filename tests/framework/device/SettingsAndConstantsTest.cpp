/*
 * Checks the settings record, the constants derived from it and the level queries of EnumUtil. A
 * K7GameSettings built in a test starts from the defaults in code, while instance() carries the
 * values of the packaged asset. EnumUtil reads levels through functions installed by the caller,
 * so the test installs its own and removes them at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "foundation/runtime/Errors.h"
#include "foundation/text/CompositeFormat.h"
#include "framework/device/K7GameSettings.h"
#include "framework/storage/Constants.h"
#include "framework/storage/EnumUtil.h"

namespace Korvi {
namespace {

TEST(K7GameSettingsTest, CrossPromotionAddressFollowsTheSwitches) {
  K7GameSettings s;
  EXPECT_EQ(s.crossPromotionDataUrl(), s._crossPromotionDataUri);
  EXPECT_TRUE(s.crossPromotionDataUrl().ends_with("/common-m{0}.json"));
  s._useCrossPromotionTest = true;
  EXPECT_TRUE(s.crossPromotionDataUrl().ends_with("/_crosspromotion/common-m{0}.json"));
  // The main switch wins: the test switch is still on, yet the address is empty.
  s._useCrossPromotion = false;
  EXPECT_EQ(s.crossPromotionDataUrl(), "");
}

TEST(K7GameSettingsTest, AssetValuesOverrideDefaultsAndBadKindsKeepThem) {
  K7GameSettings s;
  // "_reviewCount" is given a text where a number is needed, so it keeps its default of 3 while
  // the fields around it are still read. The whole number 30 is accepted for a float field.
  s.FromJson(nlohmann::ordered_json::parse(R"({"_version":"2.1","_reviewCount":"x","_timeLimitSceneToTitle":30})"));
  EXPECT_EQ(s.version(), "2.1");
  EXPECT_EQ(s.reviewCount(), 3);
  EXPECT_EQ(s.timeLimitSceneToTitle(), 30.0f);
  EXPECT_EQ(K7GameSettings::instance().firstBannerDelay(), 60);  // the packaged asset
  EXPECT_EQ(K7GameSettings::instance().version(), "1.0.0");
}

TEST(ConstantsTest, ServiceIdsComeFromSettingsInTheirShapes) {
  const auto& analytics = Constants::ANALYTIC_OPTIONS();
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_TRUE(std::regex_match(analytics.at("API_KEY"), std::regex("[A-Z0-9]{20}")));
  const auto& ads = Constants::AD_OPTIONS();
  // An app id has "~" before its last ten digits and an ad unit id has "/", so one kind put in the
  // other's place fails the match.
  std::regex appId("ca-app-pub-[0-9]{16}~[0-9]{10}"), unit("ca-app-pub-[0-9]{16}/[0-9]{10}");
  EXPECT_TRUE(std::regex_match(ads.at("APP_ID"), appId));
  for (const char* k : {"BANNER", "INTERSTITIAL", "VIDEO", "TEST_VIDEO"})
    EXPECT_TRUE(std::regex_match(ads.at(k), unit)) << k;
  // Skips the 11 characters of "ca-app-pub-" and takes the 16 digits after them. The app and its
  // own video unit must share these digits, while the test video belongs to another publisher.
  auto publisher = [](const std::string& id) { return id.substr(11, 16); };
  EXPECT_EQ(publisher(ads.at("APP_ID")), publisher(ads.at("VIDEO")));
  EXPECT_NE(publisher(ads.at("APP_ID")), publisher(ads.at("TEST_VIDEO")));
  EXPECT_EQ(Constants::ENC_SALT().size(), 16u);
  EXPECT_EQ(Constants::GOOD_URL_IOS(), Constants::GOOD_URL_ANDROID());
  EXPECT_EQ(Constants::AllAchievementIds().size(), 82u);
  EXPECT_STREQ(Constants::ACHIEVEMENT_PLAY_7_DAYS, "ACHIEVEMENT_PLAY_7_DAYS");
}

TEST(ConstantsTest, CushionSpriteNames) {
  EXPECT_EQ(Format(Constants::SPRITE_NAME_FORMAT_CUSHION, 7), "box_007_base");
  // Three digits are the least width, not a limit: 7 is padded to "007" and 1234 stays whole.
  EXPECT_EQ(Format(Constants::SPRITE_NAME_FORMAT_CUSHION, 1234), "box_1234_base");
}

TEST(EnumUtilTest, LevelQueriesReadTheInstalledTable) {
  EnumUtil::SetLevelTable({});
  EXPECT_FALSE(EnumUtil::IsLevel(1));  // an empty table: one error line, no level
  EXPECT_EQ(EnumUtil::GetLevelCount(), 0);
  std::map<int, std::string> levels{{1, "normal"}, {2, "hard"}, {3, "travel"}, {500000, "normal"}};
  // The three functions give the kind of one id, the list of ids and the number of levels. Two of
  // them refer to the local map, so the table must be emptied before the test returns.
  EnumUtil::SetLevelTable({
      [&](int id) {
        auto it = levels.find(id);
        if (it == levels.end()) throw KeyNotFoundError();
        return it->second;
      },
      [&] {
        return std::vector<int>{1, 2, 3};
      },
      [&] { return static_cast<int>(levels.size()); },
  });
  EXPECT_TRUE(EnumUtil::IsLevel(1));
  // Only the kind "normal" counts as a level here; "hard" does not, and "travel" is a theme.
  EXPECT_FALSE(EnumUtil::IsLevel(2));
  EXPECT_FALSE(EnumUtil::IsLevel(3));
  EXPECT_TRUE(EnumUtil::IsTheme(3));
  // The lookup's error for an unknown id passes through IsLevel instead of turning into false.
  EXPECT_THROW(EnumUtil::IsLevel(9), KeyNotFoundError);
  EXPECT_EQ(EnumUtil::GetAllThemeType(), (std::vector<int>{3}));
  // Id 500000 is in the map but not in the id list, so the count is one higher: 4 against 3.
  EXPECT_EQ(EnumUtil::GetLevelCount(), static_cast<int>(EnumUtil::GetAllStageType().size()) + 1);
  EnumUtil::SetLevelTable({});
}

}  // namespace
}  // namespace Korvi
