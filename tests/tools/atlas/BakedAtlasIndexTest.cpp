// Reads the atlas pages baked from assets/Resources/Art in this checkout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// An environment variable that is set but empty counts as unset, and the path compiled into the
// test is used instead.
fs::path AtlasDir() {
  const char* assets = std::getenv("CUSHION_ASSETS_DIR");
  return fs::path(assets && *assets ? assets : CUSHION_TEST_ASSETS_DIR) / "Resources" / "Atlas";
}

nlohmann::json ReadIndex(const std::string& name) {
  std::ifstream in(AtlasDir() / (name + ".json"));
  // A file that can't be opened gives a null json value, not an exception; a malformed file makes
  // parse throw. Indexing that null by key yields another null, which iterates zero times, so
  // tests without an is_object check report missing sprites instead of crashing.
  if (!in) return {};
  return nlohmann::json::parse(in);
}

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG stores these numbers with the high byte first, so 00 00 04 00 reads as 1024. Width sits at
  // byte 16 and height at 20, after the 8-byte signature and the chunk's length and type. If the
  // file is missing the buffer stays zero and the size comes out as 0 x 0.
  auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {be32(16), be32(20)};
}

TEST(BakedAtlasIndex, EveryPageMatchesItsPngAndKeepsItsSpritesInside) {
  for (const char* name : {"Game", "UI"}) {
    nlohmann::json index = ReadIndex(name);
    ASSERT_TRUE(index.is_object()) << name << ".json is missing";
    EXPECT_EQ(index["name"], name);
    auto [w, h] = PngSize(AtlasDir() / (std::string(name) + ".png"));
    EXPECT_EQ(index["width"], w) << name;
    EXPECT_EQ(index["height"], h) << name;
    for (const auto& s : index["sprites"]) {
      int x = s["x"], y = s["y"], sw = s["w"], sh = s["h"];
      EXPECT_TRUE(x >= 0 && y >= 0 && x + sw <= w && y + sh <= h) << s["name"];
      const auto& border = s["border"];
      ASSERT_EQ(border.size(), 4u);
      // Borders are stored left, bottom, right, top, so entries 0 and 2 share the width and 1 and
      // 3 the height. Their sum may equal the sprite's size, which leaves no stretchable middle.
      EXPECT_LE(int(border[0]) + int(border[2]), sw) << s["name"];
      EXPECT_LE(int(border[1]) + int(border[3]), sh) << s["name"];
      ASSERT_EQ(s["pivot"].size(), 2u);
      float px = s["pivot"][0], py = s["pivot"][1];
      EXPECT_TRUE(px >= 0 && px <= sw && py >= 0 && py <= sh) << s["name"] << " pivot outside the sprite";
    }
  }
}

TEST(BakedAtlasIndex, HoldsTheSpritesTheGameNames) {
  const std::map<std::string, std::set<std::string>> wanted = {
      {"UI",
       {"SkillCoin", "SkillGem", "SkillHeart", "SkillTicket", "SkillHint", "Button_Green", "Button_Close",
        "Popup_Frame", "Star"}},
      {"Game", {"T1_Wood_H2",  "T1_Wood_H3",  "T1_Wood_V2",  "T1_Wood_V3", "T2_Candy_H2", "T2_Candy_H3", "T2_Candy_V2",
                "T2_Candy_V3", "T3_Stone_H2", "T3_Stone_V3", "Ghost_2",    "Ghost_3",     "Fixed_001",   "Fixed_004",
                "Board",       "BoardExit",   "Coin",        "Cat_001",    "Cushion_001", "HintArrow",   "Sparkle"}},
  };
  for (const auto& [atlasName, names] : wanted) {
    std::set<std::string> found;
    nlohmann::json index = ReadIndex(atlasName);
    for (const auto& s : index["sprites"]) found.insert(s["name"].get<std::string>());
    // Only absence fails; sprites in the index beyond the wanted names are accepted.
    for (const std::string& n : names) EXPECT_TRUE(found.count(n)) << atlasName << " lacks " << n;
  }
}

TEST(BakedAtlasIndex, NineSliceSpritesCarryTheirBorders) {
  struct Case {
    const char* sprite;
    int left, bottom, right, top;
  };
  // Button_Green's bottom differs from its other three sides, so an index with bottom and top
  // swapped fails here. SkillGem covers a sprite without borders, which still carries four zeros.
  const Case cases[] = {{"Popup_Frame", 44, 44, 44, 44}, {"Button_Green", 30, 34, 30, 30}, {"SkillGem", 0, 0, 0, 0}};
  nlohmann::json index = ReadIndex("UI");
  for (const Case& c : cases) {
    bool seen = false;
    for (const auto& s : index["sprites"]) {
      if (s["name"] != c.sprite) continue;
      seen = true;
      EXPECT_EQ(s["border"], nlohmann::json({c.left, c.bottom, c.right, c.top})) << c.sprite;
    }
    // Without this flag a sprite absent from the index would pass, because the comparison above
    // would never run.
    EXPECT_TRUE(seen) << c.sprite;
  }
}

TEST(BakedAtlasIndex, PivotIsInPixelsFromTheTopLeftCorner) {
  // Cushion_001 is authored with its pivot at the middle of its bottom edge.
  nlohmann::json index = ReadIndex("Game");
  for (const auto& s : index["sprites"]) {
    if (s["name"] == "Cushion_001") {
      EXPECT_FLOAT_EQ(s["pivot"][0].get<float>(), s["w"].get<float>() / 2);
      // With y counted downwards from the top edge, the bottom edge lies at the full height: a 100
      // x 80 sprite has its pivot at (50, 80).
      EXPECT_FLOAT_EQ(s["pivot"][1].get<float>(), s["h"].get<float>());
      return;
    }
  }
  FAIL() << "Cushion_001 missing";
}

}  // namespace
