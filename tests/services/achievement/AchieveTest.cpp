// Progress keys, the stored progress values, key sets, conditions and the
// unlock diff of the achievement framework, over one small fixture of items
// and achievements brought in as settings assets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/engine/Application.h"
#include "services/achievement/AchieveControl.h"
#include "services/achievement/AchieveItems.h"
#include "services/achievement/AchievePropertyKeys.h"
#include "services/achievement/AchieveSettings.h"
#include "services/achievement/AchieveStore.h"
#include "services/achievement/AchieveUtil.h"
#include "tests/support/EngineFixture.h"

using namespace Korvi;
using namespace Korvi::Achievement;
namespace fs = std::filesystem;

namespace {

// Items 1-4 are the four keys of one triple, from general to specific.
constexpr const char* kItems = R"({"items": [
  {"id": 1, "type": 0, "category": "stage"},
  {"id": 2, "type": 0, "category": "stage", "hasAction": true, "action": "clear"},
  {"id": 3, "type": 0, "category": "stage", "hasName": true, "name": "hard"},
  {"id": 4, "type": 0, "category": "stage", "hasAction": true, "action": "clear", "hasName": true, "name": "hard"},
  {"id": 5, "type": 1, "category": "cat", "hasAction": true, "action": "meet"},
  {"id": 6, "type": 0, "category": "coin"}
]})";

// 102 has no conditions; 104 is defined twice (an error of the asset).
constexpr const char* kSettings = R"({"items": [
  {"id": 100, "relatedProperties": [{"itemId": 1, "condition": 1, "target": 3}], "rewardId": 7},
  {"id": 101, "relatedProperties": [{"itemId": 4, "condition": 4, "target": 2},
                                    {"itemId": 2, "condition": 0, "target": 1}], "rewardId": 8},
  {"id": 102, "relatedProperties": [], "rewardId": 9, "description": "free"},
  {"id": 103, "relatedProperties": [{"itemId": 5, "condition": 2, "target": 0}], "rewardId": 0},
  {"id": 104, "relatedProperties": [{"itemId": 6, "condition": 1, "target": 1}], "rewardId": 10},
  {"id": 104, "relatedProperties": [{"itemId": 6, "condition": 1, "target": 5}], "rewardId": 11}
]})";

// Small enough to ask both for a text listed under another kind ("clear" as a category) and for
// one that is not listed at all ("easy").
constexpr const char* kKeys = R"({
  "categories": [{"type": 0, "category": "stage"}, {"type": 1, "category": "cat"}],
  "actions": [{"categories": ["stage"], "action": "clear"}],
  "names": [{"name": "hard", "desc": "hard stages"}]
})";

// Computes the store key a triple should have; an empty action or name means that part is not
// given.
int H(const std::string& c, const std::string& a = "", const std::string& n = "") {
  return AchieveUtil::MakeAchieveItemHash(c, a, n);
}

class AchieveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::string assets = dataDir + "/assets";
    fs::create_directories(assets + "/Resources");
    // The whole Settings folder is copied first so that other settings assets stay available; the
    // three files written next replace their copies.
    fs::copy(engine::Application::resourcesPath() + "/Settings", assets + "/Resources/Settings",
             fs::copy_options::recursive);
    Write(assets + "/Resources/Settings/AchieveItems.json", kItems);
    Write(assets + "/Resources/Settings/AchieveSettings.json", kSettings);
    Write(assets + "/Resources/Settings/AchievePropertyKeys.json", kKeys);
    // The restart comes after the files are written, so that the engine runs on these assets and
    // not on the ones it was first started with.
    RestartEngine(assets);
    // The store is static, so progress set by an earlier test in the same process would still be
    // in it.
    AchieveStore::Clear();
  }
  static void Write(const std::string& path, const char* text) { std::ofstream(path, std::ios::trunc) << text; }
  // Unwraps the stored values into a plain ordered map, so a test can compare the whole store at
  // once and notice keys that should not be there.
  static std::map<int, int> Stored() {
    std::map<int, int> out;
    for (const auto& [k, v] : AchieveStore::store) out[k] = v.Get();
    return out;
  }
  AchieveControl* control() { return AchieveControl::instance(); }
};

TEST(AchieveUtilTest, TextHashIsFnv1aReadAsSignedAndPartsCombineByXor) {
  EXPECT_EQ(AchieveUtil::HashText(""), -2128831035);
  // The unsigned hash is 3826002220; read as a signed 32-bit int it is 3826002220 - 4294967296 =
  // -468965076.
  EXPECT_EQ(AchieveUtil::HashText("a"), -468965076);
  EXPECT_EQ(AchieveUtil::HashText("foobar"), static_cast<int>(0xbf9cf968u));
  EXPECT_EQ(H("stage"), AchieveUtil::HashText("stage"));
  // A part that is not given is left out of the XOR altogether. Mixing in the hash of an empty
  // text instead would change this key.
  EXPECT_EQ(H("stage", "clear"), AchieveUtil::HashText("stage") ^ AchieveUtil::HashText("clear"));
  EXPECT_EQ(H("stage", "", "hard"), AchieveUtil::HashText("stage") ^ AchieveUtil::HashText("hard"));
  // Kept for the stored keys' sake: order of action and name does not count.
  EXPECT_EQ(H("stage", "clear", "hard"), H("stage", "hard", "clear"));
  // Equal action and name cancel out, since x ^ x is 0, and leave the key of the category alone.
  EXPECT_EQ(H("stage", "x", "x"), H("stage"));
}

TEST(AchieveUtilTest, AnItemKeepsAnEmptyActionOrNameUnflagged) {
  // The constructor derives the flags from the texts: the empty action is unflagged, and the hash
  // is built from category and name only.
  AchieveItem item(3, "stage", "", "hard");
  EXPECT_FALSE(item.hasAction);
  EXPECT_TRUE(item.hasName);
  EXPECT_EQ(item.hash, H("stage", "", "hard"));
}

TEST_F(AchieveTest, StoredTextLoadsAndFlushesBack) {
  // Stored text is a run of "|key:value" entries, and Flush writes them in rising key order. Empty
  // pieces between bars are ignored silently. An entry with a missing part, a part too many, a
  // non-number or a number past int is skipped with one warning while its neighbours load. When a
  // key comes twice, the later value wins.
  struct Case {
    const char* stored;
    std::map<int, int> values;
    const char* flushed;
    int warnings;
  };
  for (const Case& c : {
           Case{"", {}, "", 0},
           Case{"|5:1|-7:-3", {{5, 1}, {-7, -3}}, "|-7:-3|5:1", 0},
           Case{"|5:1|5:9", {{5, 9}}, "|5:9", 0},
           Case{"||5:1|", {{5, 1}}, "|5:1", 0},
           Case{"|x:1|6:2", {{6, 2}}, "|6:2", 1},
           Case{"|5|6:2", {{6, 2}}, "|6:2", 1},
           Case{"|5:|6:2", {{6, 2}}, "|6:2", 1},
           Case{"|99999999999:1|6:2", {{6, 2}}, "|6:2", 1},
           Case{"|6:2|5:1:4|-2147483648:2147483647",
                {{6, 2}, {-2147483648, 2147483647}},
                "|-2147483648:2147483647|6:2",
                1},
       }) {
    SCOPED_TRACE(c.stored);
    // The warning count below must belong to this case alone.
    ClearLogs();
    EncryptedPlayerPrefs::SetString(AchieveStore::ACHIEVE_STORE, c.stored);
    // Load has to replace what the previous case left in memory, because the whole store is
    // compared next.
    ASSERT_NO_THROW(AchieveStore::Load());
    EXPECT_EQ(Stored(), c.values);
    EXPECT_EQ(CountLogs("[KORVI::AchieveStore] Load:: skipped", engine::LogType::Warning), c.warnings);
    AchieveStore::Flush();
    EXPECT_EQ(EncryptedPlayerPrefs::GetString(AchieveStore::ACHIEVE_STORE), c.flushed);
  }
  // Flushing an empty store must write an empty text over the old one. If the entry were missing,
  // the default "unset" would come back.
  AchieveStore::Clear();
  AchieveStore::Flush();
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(AchieveStore::ACHIEVE_STORE, "unset"), "");
}

TEST_F(AchieveTest, FlushedProgressSurvivesARestart) {
  AchieveStore::Set(H("stage"), 12);
  // Incrementing a key that has no value yet counts from 0, giving -4.
  AchieveStore::Incr(H("coin"), -4);
  // Reading an absent key answers 0 without creating it, which is why Has is still false
  // afterwards.
  EXPECT_EQ(AchieveStore::Get(H("cat")), 0);
  EXPECT_FALSE(AchieveStore::Has(H("cat")));
  AchieveStore::Flush();
  RestartEngine();
  // Empties the memory copy, so the values seen after Init can only come from the flushed text.
  AchieveStore::Clear();
  control()->Init();
  EXPECT_EQ(Stored(), (std::map<int, int>{{H("stage"), 12}, {H("coin"), -4}}));
  // Get with a number looks up the item with that id and reads its key, while GetByHash takes the
  // key itself.
  EXPECT_EQ(control()->Get(1), 12);
  EXPECT_EQ(control()->GetByHash(H("coin")), -4);
}

TEST_F(AchieveTest, KeySetsHoldTheDefinedKeysFromSpecificToGeneral) {
  const int all = H("stage", "clear", "hard"), ca = H("stage", "clear"), cn = H("stage", "", "hard"), c = H("stage");
  struct Case {
    const char *category, *action, *name;
    std::vector<int> keys;
  };
  // The order is all three parts, category with action, category with name, category alone. For
  // (stage, clear, easy) the two keys containing "easy" have no item, which leaves {ca, c}. The
  // sixth case has the same XOR key as the second, so it finds the set stored for that one; case
  // order matters here.
  for (const Case& t : {
           Case{"stage", "", "", {c}},
           Case{"stage", "clear", "hard", {all, ca, cn, c}},
           Case{"stage", "clear", "", {ca, c}},
           Case{"stage", "", "hard", {cn, c}},
           Case{"stage", "clear", "easy", {ca, c}},           // undefined keys left out
           Case{"stage", "hard", "clear", {all, ca, cn, c}},  // (stage, clear, hard)'s key and set
           Case{"dog", "run", "", {}},
       }) {
    SCOPED_TRACE(std::string(t.category) + "/" + t.action + "/" + t.name);
    EXPECT_EQ(control()->GetAvailableHashes(t.category, t.action, t.name), t.keys);
    // Each answer is remembered under the key of the full triple, including the empty one for a
    // triple without items.
    EXPECT_EQ(control()->availableHasheLookup.at(H(t.category, t.action, t.name)), t.keys);
  }
  // Answered from the lookup afterwards, even for a key set already built.
  control()->availableHasheLookup[c] = {42};
  // The planted {42} comes back, so the set was not worked out again.
  EXPECT_EQ(control()->GetAvailableHashes("stage", "", ""), std::vector<int>{42});
}

TEST_F(AchieveTest, ChangesReachEveryKeyOfTheSetOrOnlyTheMatchedOne) {
  // Without matchAll the amount is added to all four keys of the set, from the full triple down to
  // the category.
  control()->Incr("stage", "clear", "hard", false, 2, false);
  EXPECT_EQ(
      Stored(),
      (std::map<int, int>{
          {H("stage", "clear", "hard"), 2}, {H("stage", "clear"), 2}, {H("stage", "", "hard"), 2}, {H("stage"), 2}}));
  // With matchAll only the key of exactly this triple changes: stage/clear becomes 9 while the
  // category stays at 2.
  control()->Set("stage", "clear", "", true, 9, false);
  EXPECT_EQ(control()->Get("stage", "clear", "", true), 9);
  // Without matchAll, Get reads one key of the set, the most specific, not a sum.
  EXPECT_EQ(control()->Get("stage", "hard", "clear", false), 2);  // the shared XOR key
  EXPECT_EQ(control()->Get("stage", "", "", false), 2);
  EXPECT_EQ(control()->Get(2), 9);
  EXPECT_THROW(control()->Get(77), std::out_of_range);
  // The int forms key by the number itself.
  control()->Set(2, 5, false);
  // The value 5 went under the raw key 2. Item 2 lives under its hash, so Get(2) still reads 9.
  EXPECT_EQ(control()->GetByHash(2), 5);
  EXPECT_EQ(control()->Get(2), 9);
}

TEST_F(AchieveTest, ATripleWithoutItemsReadsMinusOneAndChangesNothing) {
  // The tail shared by the three expected error lines. Only matchAll calls log, so it always ends
  // in True.
  const std::string line = " , category=dog , action=run , name= , matchAll=True";
  for (bool matchAll : {false, true}) {
    SCOPED_TRACE(matchAll);
    ClearLogs();
    EXPECT_EQ(control()->Get("dog", "run", "", matchAll), -1);
    EXPECT_TRUE(control()->Set("dog", "run", "", matchAll, 5, true).empty());
    EXPECT_TRUE(control()->Incr("dog", "run", "", matchAll, 5, true).empty());
    EXPECT_TRUE(AchieveStore::store.empty());
    // Without matchAll an empty key set is passed over silently; with it, each of the three
    // operations logs one error.
    const int expected = matchAll ? 1 : 0;
    for (const char* op : {"Get", "Set", "Incr"})
      EXPECT_EQ(
          CountLogs(std::string("[KORVI::AchieveControl] ") + op + ":: hashes.Count=0" + line, engine::LogType::Error),
          expected)
          << op;
  }
  // A defined key with matchAll is no error.
  ClearLogs();
  // A defined key without progress reads 0, which callers can tell apart from the -1 of a triple
  // that has no item.
  EXPECT_EQ(control()->Get("stage", "clear", "hard", true), 0);
  EXPECT_FALSE(LogContains("hashes.Count"));
}

TEST_F(AchieveTest, ConditionsCompareTheStoredValueWithTheTarget) {
  struct Case {
    AchieveCondition condition;
    bool below, at, above;
  };
  // The last case is a condition number outside the enum: it must never be active, whatever the
  // value.
  for (const Case& c :
       {Case{AchieveCondition::Greater, false, false, true}, Case{AchieveCondition::GreaterOrEquals, false, true, true},
        Case{AchieveCondition::Less, true, false, false}, Case{AchieveCondition::LessOrEquals, true, true, false},
        Case{AchieveCondition::Equals, false, true, false},
        Case{static_cast<AchieveCondition>(9), false, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.condition));
    AchieveProperty property;
    // Item 6 is the plain "coin" category, so the property reads the key H("coin") that the loop
    // sets.
    property.itemId = 6;
    property.condition = c.condition;
    property.target = -5;
    // One value on each side of the target and the target itself. The negative target also shows
    // that the comparison is signed.
    for (auto [value, expected] : {std::pair{-6, c.below}, std::pair{-5, c.at}, std::pair{-4, c.above}}) {
      AchieveStore::Set(H("coin"), value);
      EXPECT_EQ(property.current(), value);
      EXPECT_EQ(property.isActive(), expected) << value;
    }
  }
}

TEST_F(AchieveTest, SettingsReportUnlockCurrentTotalAndProgress) {
  AchieveSettings& settings = AchieveSettings::instance();
  const AchieveSetting* both = settings.Get(101);
  ASSERT_NE(both, nullptr);
  AchieveStore::Set(H("stage", "clear", "hard"), 2);
  AchieveStore::Set(H("stage", "clear"), 1);
  // The second condition of 101 needs more than its target of 1, so a value of 1 keeps it locked.
  // Current and total are sums over both conditions, 2 + 1 against 2 + 1, so progress can reach 1
  // while the achievement is still locked.
  EXPECT_FALSE(both->isUnlocked());
  EXPECT_EQ(both->current(), 3);
  EXPECT_EQ(both->total(), 3);
  EXPECT_FLOAT_EQ(both->progress(), 1.0f);
  AchieveStore::Set(H("stage"), 1);
  // Achievement 100 has one condition with target 3, and its value is now 1.
  EXPECT_FLOAT_EQ(settings.Get(100)->progress(), 1.0f / 3.0f);
  // A total of 0 gives 1 when unlocked, 0 when not, never a division by zero.
  EXPECT_TRUE(settings.Get(102)->isUnlocked());
  EXPECT_EQ(settings.Get(102)->progress(), 1.0f);
  EXPECT_FALSE(settings.Get(103)->isUnlocked());
  EXPECT_EQ(settings.Get(103)->progress(), 0.0f);
  EXPECT_EQ(settings.Get(555), nullptr);
  EXPECT_EQ(settings.GetUnlockedAchieveIds(), (std::vector<int>{102}));
  // The locked list goes through the settings as written and so names 104 twice, while ids() gives
  // each id once.
  EXPECT_EQ(settings.GetLockedAchieveIds(), (std::vector<int>{100, 101, 103, 104, 104}));
  EXPECT_EQ(settings.ids(), (std::vector<int>{100, 101, 102, 103, 104}));
}

TEST_F(AchieveTest, ADuplicateIdIsLoggedAndTheFirstSettingKept) {
  ClearLogs();
  // The table was already prepared once; building it again after the logs are cleared makes the
  // duplicate report countable.
  AchieveSettings::instance().PrepareTable();
  EXPECT_EQ(CountLogs("[KORVI::AchieveSettings] PrepareTable:: duplicate id 104", engine::LogType::Error), 1);
  // The first definition of 104 has reward 10 and the second 11. An unknown id, as in the last
  // check, gives 0.
  EXPECT_EQ(control()->GetReward(104), 10);
  EXPECT_EQ(control()->GetReward(100), 7);
  EXPECT_EQ(control()->GetReward(999), 0);
}

TEST_F(AchieveTest, ChangesWithCheckUnlockAnswerOnlyNewIdsAndFlush) {
  control()->Init();
  // Init remembers what is unlocked already. Achievement 102 has no conditions, so without this it
  // would be reported as new on the first change.
  EXPECT_EQ(control()->unlockedAchieveIds, (std::vector<int>{102}));
  // The value goes 0, 2, 3 against a target of 3, so only the second call unlocks achievement 100.
  EXPECT_TRUE(control()->Incr("stage", "", "", false, 2, true).empty());
  EXPECT_EQ(control()->Incr("stage", "", "", false, 1, true), (std::vector<int>{100}));
  // The call with checkUnlock also saved the store, without a separate Flush.
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(AchieveStore::ACHIEVE_STORE), "|" + std::to_string(H("stage")) + ":3");
  EXPECT_TRUE(control()->Incr("stage", "", "", false, 1, true).empty());  // already unlocked

  // Two unlocked by changes kept in memory: both, in list order, each once (104 is listed twice).
  control()->Set("stage", "clear", "hard", true, 2, false);
  control()->Set("stage", "clear", "", true, 2, false);
  control()->Set("coin", "", "", true, 1, false);
  EXPECT_EQ(control()->GetNewUnlockedAchieveIds(), (std::vector<int>{101, 104}));
  EXPECT_EQ(control()->unlockedAchieveIds, (std::vector<int>{100, 101, 102, 104}));
  EXPECT_TRUE(control()->GetNewUnlockedAchieveIds().empty());
  // Reloading discards unsaved values. The coin was set without checkUnlock, so finding 1 shows
  // that GetNewUnlockedAchieveIds saved it.
  AchieveStore::Load();
  EXPECT_EQ(AchieveStore::Get(H("coin")), 1);

  // An achievement locked again is new again when it unlocks once more.
  control()->Set("coin", "", "", true, 0, true);
  // The checked change to 0 took 104 off the remembered list, so reaching the target again reports
  // it again.
  EXPECT_EQ(control()->Incr("coin", "", "", false, 1, true), (std::vector<int>{104}));
}

TEST_F(AchieveTest, TheKeyVocabularyAnswersWhetherATextIsListed) {
  const AchievePropertyKeys& keys = AchievePropertyKeys::instance();
  EXPECT_TRUE(keys.IsExistsCategory("cat"));
  // "clear" is listed, but as an action; each question searches its own list only.
  EXPECT_FALSE(keys.IsExistsCategory("clear"));
  EXPECT_TRUE(keys.IsExistsAction("clear"));
  EXPECT_TRUE(keys.IsExistsName("hard"));
  EXPECT_FALSE(keys.IsExistsName("easy"));
  ASSERT_EQ(keys.actions.size(), 1u);
  EXPECT_EQ(keys.actions[0].categories, std::vector<std::string>{"stage"});
  // The number 1 in the asset is read as the Flag type.
  EXPECT_EQ(keys.categories[1].type, AchievePropertyType::Flag);
}

TEST_F(AchieveTest, SettingsWithANumberPastItsFieldAreRefusedAndLogged) {
  // 1e10 and -3e9 do not fit a 32-bit int, and 2.5 is no whole number. Each text has one such
  // number, in a different field or nested level.
  const char* settingsTexts[] = {
      R"({"items":[{"id":1e10,"relatedProperties":[],"rewardId":1}]})",
      R"({"items":[{"id":1,"relatedProperties":[{"itemId":1,"condition":0,"target":1e10}],"rewardId":1}]})",
      R"({"items":[{"id":1,"relatedProperties":[{"itemId":1,"condition":-3e9,"target":1}],"rewardId":1}]})",
      R"({"items":[{"id":1,"relatedProperties":[],"rewardId":2.5}]})",
  };
  for (const char* text : settingsTexts) {
    ClearLogs();
    // A local object, so the refused text cannot disturb the shared settings instance.
    AchieveSettings settings;
    settings.FromJson(nlohmann::ordered_json::parse(text));
    // One bad number refuses the whole text: no setting is kept in part, and a single error is
    // logged.
    EXPECT_TRUE(settings.items.empty()) << text;
    EXPECT_EQ(CountLogs("[KORVI::AchieveSettings] FromJson:: ", engine::LogType::Error), 1) << text;
  }
  // Items and property keys follow the same rule: the entry with the oversized number does not get
  // in.
  AchieveItems items;
  items.FromJson(nlohmann::ordered_json::parse(R"({"items":[{"id":1,"category":"stage","hash":1e10}]})"));
  EXPECT_TRUE(items.items.empty());
  AchievePropertyKeys keys;
  keys.FromJson(nlohmann::ordered_json::parse(R"({"categories":[{"type":1e10,"category":"cat"}]})"));
  EXPECT_FALSE(keys.IsExistsCategory("cat"));
}

}  // namespace
