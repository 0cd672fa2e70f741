/*
 * Reads the build's service ids, addresses and salt out of one JSON settings asset and serves them
 * through the static getters of Constants. Each getter asks Id, which asks Ids, and Ids loads the
 * asset the first time it is reached. Every getter keeps its result in a function-local static, so
 * a setting is looked up once and callers share one object by reference. The achievement list is
 * the exception: it is built from constants in the header and does not touch the asset.
 */
#include "framework/storage/Constants.h"

#include "framework/device/SettingsAsset.h"

namespace Korvi {
namespace {

// Used both to load the asset and as an argument of each text lookup, so the two calls agree on
// the asset they mean.
constexpr const char* kAsset = "FrameworkServiceIds";

// The static is filled on the first call, not at program start, so the asset is not loaded before
// some getter needs it. Initialisation happens once even with several threads, and if the load
// throws, the next call tries again.
const nlohmann::ordered_json& Ids() {
  static const nlohmann::ordered_json ids = SettingsAsset::Load(kAsset);
  return ids;
}

std::string Id(const char* key) { return SettingsAsset::Text(Ids(), kAsset, key); }

}  // namespace

// The map key is the name the service options use, while the argument of Id is the name in the
// settings asset; renaming one does not rename the other.
const std::map<std::string, std::string>& Constants::ANALYTIC_OPTIONS() {
  static const std::map<std::string, std::string> options{{"API_KEY", Id("analyticsApiKey")}};
  return options;
}

const std::map<std::string, std::string>& Constants::AD_OPTIONS() {
  // The whole map is built on the first call, so all five settings are looked up together even if
  // the caller wants one.
  static const std::map<std::string, std::string> options{{"APP_ID", Id("adAppId")},
                                                          {"BANNER", Id("adBanner")},
                                                          {"INTERSTITIAL", Id("adInterstitial")},
                                                          {"VIDEO", Id("adVideo")},
                                                          {"TEST_VIDEO", Id("adTestVideo")}};
  return options;
}

const std::vector<std::uint8_t>& Constants::ENC_SALT() {
  // The lambda lets the static be const and still be filled in two steps. The setting's characters
  // are taken byte for byte, with no hex or base64 decoding, so a text "ab" would give the bytes
  // 97 and 98.
  static const std::vector<std::uint8_t> salt = [] {
    std::string s = Id("encSalt");
    return std::vector<std::uint8_t>(s.begin(), s.end());
  }();
  return salt;
}

// Defines one getter per use, each with its own static, so a setting is looked up only when its
// own getter is first called.
#define KORVI_SETTING(Name, key)              \
  const std::string& Constants::Name() {      \
    static const std::string value = Id(key); \
    return value;                             \
  }
KORVI_SETTING(LEADERBOARD_TOTAL_STAR, "leaderboardTotalStar")
KORVI_SETTING(REVIEW_URL_IOS, "reviewUrlIos")
KORVI_SETTING(REVIEW_URL_AOS, "reviewUrlAos")
KORVI_SETTING(GOOD_URL_IOS_CHINA, "goodUrlIosChina")
KORVI_SETTING(GOOD_URL_IOS, "goodUrlIos")
KORVI_SETTING(GOOD_URL_ANDROID, "goodUrlAndroid")
#undef KORVI_SETTING

const std::vector<std::string>& Constants::AllAchievementIds() {
  // Kept by hand: an achievement constant added to the header is missing here until it is listed
  // too. The order follows the header's declarations, and the entries are std::string copies of
  // the constants.
  static const std::vector<std::string> ids{
      ACHIEVEMENT_MY_PLAYER_NUM_5,
      ACHIEVEMENT_MY_PLAYER_NUM_10,
      ACHIEVEMENT_MY_PLAYER_NUM_15,
      ACHIEVEMENT_MY_PLAYER_NUM_25,
      ACHIEVEMENT_MY_PLAYER_NUM_35,
      ACHIEVEMENT_MY_PLAYER_NUM_45,
      ACHIEVEMENT_MY_PLAYER_NUM_60,
      ACHIEVEMENT_MY_PLAYER_NUM_75,
      ACHIEVEMENT_MY_PLAYER_NUM_90,
      ACHIEVEMENT_HINT_USE_TIMES_5,
      ACHIEVEMENT_HINT_USE_TIMES_10,
      ACHIEVEMENT_HINT_USE_TIMES_20,
      ACHIEVEMENT_HINT_USE_TIMES_30,
      ACHIEVEMENT_HINT_USE_TIMES_50,
      ACHIEVEMENT_HINT_USE_TIMES_100,
      ACHIEVEMENT_HINT_USE_TIMES_200,
      ACHIEVEMENT_HINT_USE_TIMES_300,
      ACHIEVEMENT_HINT_USE_TIMES_500,
      ACHIEVEMENT_HINT_USE_TIMES_1000,
      ACHIEVEMENT_HINT_USE_TIMES_2000,
      ACHIEVEMENT_HINT_USE_TIMES_3000,
      ACHIEVEMENT_HINT_USE_TIMES_5000,
      ACHIEVEMENT_HINT_USE_TIMES_7500,
      ACHIEVEMENT_HINT_USE_TIMES_10000,
      ACHIEVEMENT_STARS_10,
      ACHIEVEMENT_STARS_20,
      ACHIEVEMENT_STARS_50,
      ACHIEVEMENT_STARS_100,
      ACHIEVEMENT_STARS_300,
      ACHIEVEMENT_STARS_500,
      ACHIEVEMENT_STARS_1000,
      ACHIEVEMENT_STARS_3000,
      ACHIEVEMENT_STARS_5000,
      ACHIEVEMENT_STARS_7500,
      ACHIEVEMENT_STARS_10000,
      ACHIEVEMENT_OPEN_LEVEL_2,
      ACHIEVEMENT_OPEN_LEVEL_3,
      ACHIEVEMENT_OPEN_LEVEL_4,
      ACHIEVEMENT_OPEN_LEVEL_5,
      ACHIEVEMENT_PLAY_GAMES_10,
      ACHIEVEMENT_PLAY_GAMES_20,
      ACHIEVEMENT_PLAY_GAMES_50,
      ACHIEVEMENT_PLAY_GAMES_100,
      ACHIEVEMENT_PLAY_GAMES_300,
      ACHIEVEMENT_PLAY_GAMES_500,
      ACHIEVEMENT_PLAY_GAMES_1000,
      ACHIEVEMENT_PLAY_GAMES_3000,
      ACHIEVEMENT_PLAY_GAMES_5000,
      ACHIEVEMENT_PLAY_GAMES_7500,
      ACHIEVEMENT_PLAY_GAMES_10000,
      ACHIEVEMENT_PUSH_TIMES_100,
      ACHIEVEMENT_PUSH_TIMES_200,
      ACHIEVEMENT_PUSH_TIMES_500,
      ACHIEVEMENT_PUSH_TIMES_1000,
      ACHIEVEMENT_PUSH_TIMES_5000,
      ACHIEVEMENT_PUSH_TIMES_10000,
      ACHIEVEMENT_PUSH_TIMES_30000,
      ACHIEVEMENT_PUSH_TIMES_50000,
      ACHIEVEMENT_PUSH_TIMES_70000,
      ACHIEVEMENT_PUSH_TIMES_90000,
      ACHIEVEMENT_PUSH_TIMES_120000,
      ACHIEVEMENT_PLAY_2_DAYS,
      ACHIEVEMENT_PLAY_4_DAYS,
      ACHIEVEMENT_PLAY_7_DAYS,
      ACHIEVEMENT_PLAY_20_DAYS,
      ACHIEVEMENT_PLAY_50_DAYS,
      ACHIEVEMENT_PLAY_100_DAYS,
      ACHIEVEMENT_PLAY_150_DAYS,
      ACHIEVEMENT_PLAY_200_DAYS,
      ACHIEVEMENT_PLAY_250_DAYS,
      ACHIEVEMENT_PLAY_300_DAYS,
      ACHIEVEMENT_PLAY_365_DAYS,
      ACHIEVEMENT_PERFECT_3,
      ACHIEVEMENT_PERFECT_5,
      ACHIEVEMENT_PERFECT_10,
      ACHIEVEMENT_PERFECT_50,
      ACHIEVEMENT_PERFECT_100,
      ACHIEVEMENT_PERFECT_200,
      ACHIEVEMENT_PERFECT_300,
      ACHIEVEMENT_PERFECT_500,
      ACHIEVEMENT_PERFECT_800,
      ACHIEVEMENT_PERFECT_1200,
  };
  return ids;
}

}  // namespace Korvi
