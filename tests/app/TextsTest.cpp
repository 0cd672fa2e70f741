// Every text the game shows comes from the localisation table, in every
// language the table offers: a key missing from the table shows as the key
// itself, an empty cell falls back to English, and an English text copied
// into another column is a text that was never translated.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/PopupList.h"
#include "platform/engine/Resources.h"
#include "platform/widgets/Localization.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

std::vector<std::vector<std::string>> Table() {
  const std::string path = std::string(CUSHION_ASSETS_DIR_DEFAULT) + "/Resources/Localization.csv";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return engine::ui::Localization::ParseCsv(text.str());
}

// A text with nothing to translate: digits, marks, placeholders.
bool LanguageNeutral(const std::string& text) {
  std::string letters;
  bool inPlaceholder = false;
  for (unsigned char ch : text) {
    if (ch == '{') inPlaceholder = true;
    if (!inPlaceholder && std::isalpha(ch)) letters += static_cast<char>(ch);
    if (ch == '}') inPlaceholder = false;
  }
  return letters.empty();
}

TEST(TextsTable, EveryRowHasATranslationInEveryLanguage) {
  const auto rows = Table();
  ASSERT_GE(rows.size(), 2u);
  const std::vector<std::string>& header = rows[0];
  EXPECT_EQ(header, (std::vector<std::string>{"key", "en", "ko", "ja", "zh-cn", "zh-tw", "vi", "ru", "th"}));
  std::set<std::string> keys;
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    if (row.empty() || row[0].empty()) continue;
    const std::string& key = row[0];
    EXPECT_TRUE(keys.insert(key).second) << "key " << key << " appears twice";
    if (row.size() != header.size()) {
      ADD_FAILURE() << "key " << key << " has " << row.size() << " cells";
      continue;
    }
    const std::string& english = row[1];
    EXPECT_FALSE(english.empty()) << "key " << key << " has no English text";
    for (size_t c = 2; c < row.size(); ++c) {
      EXPECT_FALSE(row[c].empty()) << "key " << key << " is empty in " << header[c];
      if (!row[c].empty() && !LanguageNeutral(english) && key != "Title_Name")  // the game's name stays
        EXPECT_NE(row[c], english) << "key " << key << " is English copied in " << header[c];
    }
  }
}

class TextsOnScreenTest : public flowtest::FlowTest {};

// Opens every view and every popup the lobby builds and lists each key a
// lookup did not find, with the screen that asked for it. Which keys exist
// does not depend on the language (the table test holds every row to every
// language), so one pass is enough; a switch of language at the end has every
// open screen look its texts up again.
TEST_F(TextsOnScreenTest, EveryScreenFindsItsTexts) {
  std::map<std::string, std::set<std::string>> missing;  // key -> screens
  std::string screen = "start-up";
  engine::ui::Localization::SetMissObserver([&](const std::string& key) {
    if (!key.empty()) missing[key].insert(screen);  // an unset label asks for nothing
  });
  SignedInBefore();
  Boot();
  Pump(&InLobby);
  GameManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  for (SceneType view : {SceneType::title, SceneType::SelectLevel, SceneType::SelectStage}) {
    screen = std::string("view ") + std::string(Korvi::ToString(view));
    manager->ChangeTo(view);
    StepSeconds(1);
  }
  manager->ChangeTo(SceneType::title);
  StepSeconds(1);
  for (const LobbyPopups::Entry& entry : LobbyPopups::All()) {
    screen = "popup " + std::to_string(static_cast<int>(entry.type));
    if (!manager->OpenPopup(entry.type)) continue;
    StepSeconds(0.5);
    manager->ClosePopupWithoutTween(entry.type);
    StepFrames(2);
  }
  for (const std::string& language : engine::ui::Localization::knownLanguages()) {
    screen = "the title in " + language;
    engine::ui::Localization::SetLanguage(language);
    StepFrames(2);
  }
  engine::ui::Localization::SetMissObserver(nullptr);
  for (const auto& [key, screens] : missing) {
    ADD_FAILURE() << "no text for \"" << key << "\" (asked by " << *screens.begin()
                  << (screens.size() > 1 ? " and " + std::to_string(screens.size() - 1) + " more" : "") << ")";
  }
}

}  // namespace
