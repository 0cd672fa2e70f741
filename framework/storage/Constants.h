/*
 * Declares one class of static members that serves as the shared vocabulary for other code. Values
 * that are the same in every build are compile-time constants, while those that differ by product
 * are functions, because they come from a settings asset at run time. The functions return
 * references to objects built on first call and kept for the rest of the run, so callers need not
 * copy them. The achievement constants also feed a list of all ids, which has to be kept in step
 * with them.
 */
#pragma once
// The game's fixed values: the option maps handed to the analytics and
// advertising services at start-up, the vocabulary of the level and item
// tables, a sprite-name format, ids and counts. The keys, ids and addresses
// of a product build are settings (Resources/Settings/FrameworkServiceIds.json),
// read on first use; everything else is fixed here.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Korvi {

// Holds no instance data, so nothing needs to create an object of it. A constexpr member is
// compiled into each file that uses it, so changing its value means rebuilding those files; a
// setting can change without that.
class Constants {
 public:
  /// "API_KEY" -> the analytics service's application key.
  static const std::map<std::string, std::string>& ANALYTIC_OPTIONS();
  /// "APP_ID", "BANNER", "INTERSTITIAL", "VIDEO", "TEST_VIDEO" -> the advertising network's ids.
  static const std::map<std::string, std::string>& AD_OPTIONS();
  // The raw bytes of a text setting, in the order of its characters.
  static const std::vector<std::uint8_t>& ENC_SALT();
  // Read from the settings, unlike the next leaderboard name, which is fixed for all builds.
  static const std::string& LEADERBOARD_TOTAL_STAR();
  // A plain literal, usable in constant expressions; the leaderboard above is a function and is
  // not.
  static constexpr const char* LEADERBOARD_TOTAL_PERFECT = "total_perfect";

  // Every achievement constant has its own name as its value, so a typing slip in either would
  // part the two unnoticed by the compiler. A new one also needs an entry in AllAchievementIds. In
  // this group the numbers run from 5 to 90, and they are only part of the text: nothing here
  // parses them or ties them to a count.
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_5 = "ACHIEVEMENT_MY_PLAYER_NUM_5";
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_10 = "ACHIEVEMENT_MY_PLAYER_NUM_10";
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_15 = "ACHIEVEMENT_MY_PLAYER_NUM_15";
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_25 = "ACHIEVEMENT_MY_PLAYER_NUM_25";
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_35 = "ACHIEVEMENT_MY_PLAYER_NUM_35";
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_45 = "ACHIEVEMENT_MY_PLAYER_NUM_45";
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_60 = "ACHIEVEMENT_MY_PLAYER_NUM_60";
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_75 = "ACHIEVEMENT_MY_PLAYER_NUM_75";
  static constexpr const char* ACHIEVEMENT_MY_PLAYER_NUM_90 = "ACHIEVEMENT_MY_PLAYER_NUM_90";
  // The steps are uneven, from 5 up to 10000, so the next id cannot be computed from the one
  // before it; use the listed constants.
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_5 = "ACHIEVEMENT_HINT_USE_TIMES_5";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_10 = "ACHIEVEMENT_HINT_USE_TIMES_10";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_20 = "ACHIEVEMENT_HINT_USE_TIMES_20";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_30 = "ACHIEVEMENT_HINT_USE_TIMES_30";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_50 = "ACHIEVEMENT_HINT_USE_TIMES_50";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_100 = "ACHIEVEMENT_HINT_USE_TIMES_100";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_200 = "ACHIEVEMENT_HINT_USE_TIMES_200";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_300 = "ACHIEVEMENT_HINT_USE_TIMES_300";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_500 = "ACHIEVEMENT_HINT_USE_TIMES_500";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_1000 = "ACHIEVEMENT_HINT_USE_TIMES_1000";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_2000 = "ACHIEVEMENT_HINT_USE_TIMES_2000";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_3000 = "ACHIEVEMENT_HINT_USE_TIMES_3000";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_5000 = "ACHIEVEMENT_HINT_USE_TIMES_5000";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_7500 = "ACHIEVEMENT_HINT_USE_TIMES_7500";
  static constexpr const char* ACHIEVEMENT_HINT_USE_TIMES_10000 = "ACHIEVEMENT_HINT_USE_TIMES_10000";
  // Runs from 10 to 10000. The list has 50, 100 and 300 but no 200, so an id put together from an
  // arbitrary number may not exist.
  static constexpr const char* ACHIEVEMENT_STARS_10 = "ACHIEVEMENT_STARS_10";
  static constexpr const char* ACHIEVEMENT_STARS_20 = "ACHIEVEMENT_STARS_20";
  static constexpr const char* ACHIEVEMENT_STARS_50 = "ACHIEVEMENT_STARS_50";
  static constexpr const char* ACHIEVEMENT_STARS_100 = "ACHIEVEMENT_STARS_100";
  static constexpr const char* ACHIEVEMENT_STARS_300 = "ACHIEVEMENT_STARS_300";
  static constexpr const char* ACHIEVEMENT_STARS_500 = "ACHIEVEMENT_STARS_500";
  static constexpr const char* ACHIEVEMENT_STARS_1000 = "ACHIEVEMENT_STARS_1000";
  static constexpr const char* ACHIEVEMENT_STARS_3000 = "ACHIEVEMENT_STARS_3000";
  static constexpr const char* ACHIEVEMENT_STARS_5000 = "ACHIEVEMENT_STARS_5000";
  static constexpr const char* ACHIEVEMENT_STARS_7500 = "ACHIEVEMENT_STARS_7500";
  static constexpr const char* ACHIEVEMENT_STARS_10000 = "ACHIEVEMENT_STARS_10000";
  // Starts at 2; there is no id for level 1.
  static constexpr const char* ACHIEVEMENT_OPEN_LEVEL_2 = "ACHIEVEMENT_OPEN_LEVEL_2";
  static constexpr const char* ACHIEVEMENT_OPEN_LEVEL_3 = "ACHIEVEMENT_OPEN_LEVEL_3";
  static constexpr const char* ACHIEVEMENT_OPEN_LEVEL_4 = "ACHIEVEMENT_OPEN_LEVEL_4";
  static constexpr const char* ACHIEVEMENT_OPEN_LEVEL_5 = "ACHIEVEMENT_OPEN_LEVEL_5";
  // Has the same numbers as the stars group, yet the ids differ by their middle part, so the two
  // groups cannot stand in for each other.
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_10 = "ACHIEVEMENT_PLAY_GAMES_10";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_20 = "ACHIEVEMENT_PLAY_GAMES_20";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_50 = "ACHIEVEMENT_PLAY_GAMES_50";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_100 = "ACHIEVEMENT_PLAY_GAMES_100";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_300 = "ACHIEVEMENT_PLAY_GAMES_300";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_500 = "ACHIEVEMENT_PLAY_GAMES_500";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_1000 = "ACHIEVEMENT_PLAY_GAMES_1000";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_3000 = "ACHIEVEMENT_PLAY_GAMES_3000";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_5000 = "ACHIEVEMENT_PLAY_GAMES_5000";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_7500 = "ACHIEVEMENT_PLAY_GAMES_7500";
  static constexpr const char* ACHIEVEMENT_PLAY_GAMES_10000 = "ACHIEVEMENT_PLAY_GAMES_10000";
  // Starts at 100 and ends at 120000, with the steps above 10000 at 30000, 50000, 70000, 90000 and
  // 120000.
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_100 = "ACHIEVEMENT_PUSH_TIMES_100";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_200 = "ACHIEVEMENT_PUSH_TIMES_200";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_500 = "ACHIEVEMENT_PUSH_TIMES_500";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_1000 = "ACHIEVEMENT_PUSH_TIMES_1000";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_5000 = "ACHIEVEMENT_PUSH_TIMES_5000";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_10000 = "ACHIEVEMENT_PUSH_TIMES_10000";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_30000 = "ACHIEVEMENT_PUSH_TIMES_30000";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_50000 = "ACHIEVEMENT_PUSH_TIMES_50000";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_70000 = "ACHIEVEMENT_PUSH_TIMES_70000";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_90000 = "ACHIEVEMENT_PUSH_TIMES_90000";
  static constexpr const char* ACHIEVEMENT_PUSH_TIMES_120000 = "ACHIEVEMENT_PUSH_TIMES_120000";
  // The number stands before the last word here, as in ACHIEVEMENT_PLAY_7_DAYS, while the other
  // groups end with it. Code that takes the number from the end of an id would fail on this group.
  static constexpr const char* ACHIEVEMENT_PLAY_2_DAYS = "ACHIEVEMENT_PLAY_2_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_4_DAYS = "ACHIEVEMENT_PLAY_4_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_7_DAYS = "ACHIEVEMENT_PLAY_7_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_20_DAYS = "ACHIEVEMENT_PLAY_20_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_50_DAYS = "ACHIEVEMENT_PLAY_50_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_100_DAYS = "ACHIEVEMENT_PLAY_100_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_150_DAYS = "ACHIEVEMENT_PLAY_150_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_200_DAYS = "ACHIEVEMENT_PLAY_200_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_250_DAYS = "ACHIEVEMENT_PLAY_250_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_300_DAYS = "ACHIEVEMENT_PLAY_300_DAYS";
  static constexpr const char* ACHIEVEMENT_PLAY_365_DAYS = "ACHIEVEMENT_PLAY_365_DAYS";
  // The last group, from 3 to 1200. AllAchievementIds ends with it, so ids added after it belong
  // at the end of that list as well.
  static constexpr const char* ACHIEVEMENT_PERFECT_3 = "ACHIEVEMENT_PERFECT_3";
  static constexpr const char* ACHIEVEMENT_PERFECT_5 = "ACHIEVEMENT_PERFECT_5";
  static constexpr const char* ACHIEVEMENT_PERFECT_10 = "ACHIEVEMENT_PERFECT_10";
  static constexpr const char* ACHIEVEMENT_PERFECT_50 = "ACHIEVEMENT_PERFECT_50";
  static constexpr const char* ACHIEVEMENT_PERFECT_100 = "ACHIEVEMENT_PERFECT_100";
  static constexpr const char* ACHIEVEMENT_PERFECT_200 = "ACHIEVEMENT_PERFECT_200";
  static constexpr const char* ACHIEVEMENT_PERFECT_300 = "ACHIEVEMENT_PERFECT_300";
  static constexpr const char* ACHIEVEMENT_PERFECT_500 = "ACHIEVEMENT_PERFECT_500";
  static constexpr const char* ACHIEVEMENT_PERFECT_800 = "ACHIEVEMENT_PERFECT_800";
  static constexpr const char* ACHIEVEMENT_PERFECT_1200 = "ACHIEVEMENT_PERFECT_1200";

  // The addresses are settings, so each is a function and is read when first asked for. The
  // returned reference stays valid for the run.
  static const std::string& REVIEW_URL_IOS();
  static const std::string& REVIEW_URL_AOS();
  // A separate setting from GOOD_URL_IOS; neither falls back to the other here, so the caller
  // chooses between them.
  static const std::string& GOOD_URL_IOS_CHINA();
  static const std::string& GOOD_URL_IOS();
  static const std::string& GOOD_URL_ANDROID();

  // Reward amounts and the counts that go with them are plain integers fixed at compile time, so
  // tuning one needs a new build, not a settings change.
  static constexpr int REWARD_HINT_COUNT_SHOP = 1;
  static constexpr int REWARD_COIN_COUNT_SHOP = 15;
  static constexpr int REWARD_COUNT_ATTENDANCE = 5;
  // Equal to PERFECT_COUNT_FOR_REWARD at 10 but independent of it; changing one leaves the other
  // as it is.
  static constexpr int CLEAR_COUNT_FOR_SPIN_REWARD = 10;
  static constexpr int PERFECT_COUNT_FOR_REWARD = 10;

  // These words are text to be matched exactly, in lower case. They are const char pointers, so
  // comparing two of them with == compares addresses; make one side a std::string or
  // std::string_view to compare the characters.
  static constexpr const char* LEVEL_TYPE_NORMAL = "normal";
  static constexpr const char* LEVEL_TYPE_HARD = "hard";
  static constexpr const char* LEVEL_TYPE_TRAVEL = "travel";
  // Stands for no unlock type as a real word, "none", which is not the same as an empty text.
  static constexpr const char* LEVEL_UNLOCK_TYPE_NONE = "none";
  static constexpr const char* LEVEL_UNLOCK_TYPE_PAW = "paw";
  static constexpr const char* LEVEL_UNLOCK_TYPE_COIN = "coin";
  // Ids start at 1, so an id is not itself a zero-based position: subtracting this constant turns
  // id 1 into position 0.
  static constexpr int LEVEL_ID_BEGIN = 1;

  // Item words begin with a capital, unlike the level words, and a match that respects case will
  // not accept "box" for "Box".
  static constexpr const char* ITEM_TYPE_BOX = "Box";
  static constexpr const char* ITEM_TYPE_BODY = "Body";
  static constexpr const char* ITEM_TYPE_FACE = "Face";
  static constexpr const char* ITEM_TYPE_GLASS = "Glass";
  static constexpr const char* ITEM_TYPE_STICKER = "Sticker";
  // The ways to obtain an item are a separate set from the item types. "Coin" here and "coin"
  // among the level unlock types differ in case, so the two constants are not interchangeable.
  static constexpr const char* ITEM_OBTAIN_TYPE_CAT_COUNT = "CatCount";
  static constexpr const char* ITEM_OBTAIN_TYPE_CLEAR_COUNT = "ClearCount";
  static constexpr const char* ITEM_OBTAIN_TYPE_COIN = "Coin";

  /// The cushion id as at least three digits: box_007_base, box_1234_base.
  static constexpr const char* SPRITE_NAME_FORMAT_CUSHION = "box_{0:D3}_base";

  // The one negative value among these constants; the sign is part of it, so code that adds it
  // lowers the total by 500.
  static constexpr int CLEAR_BONUS_REWARD_SPIN = -500;
  static constexpr int CLEAR_BONUS_ADD_VALUE = 1;
  // With the sprite format above, id 26 is padded to three digits and gives box_026_base.
  static constexpr int BASIC_CUSHION_ID_0 = 26;
  // The lock and unlock times are two constants that happen to be equal, 60 seconds or one minute
  // each, and can be changed separately.
  static constexpr int INTERSTITIAL_LOCK_SEC = 60;
  static constexpr int INTERSTITIAL_UNLOCK_SEC = 60;

  /// Every achievement id, in declaration order.
  static const std::vector<std::string>& AllAchievementIds();
};

}  // namespace Korvi
