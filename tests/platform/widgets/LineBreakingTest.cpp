// Wrapped texts end their lines where measuring each longer line in turn would
// end them: checked against that plain rule for every text the game ships, in
// the font of its language.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/AssetPaths.h"
#include "platform/render/Font.h"
#include "platform/widgets/Localization.h"

namespace engine {
namespace {

bool IsMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
         c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x3099 || c == 0x309A;
}
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x0E00 && c <= 0x0E7F);
}
// One code point of well-formed UTF-8 (the shipped texts are).
char32_t Next(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
  char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return cp;
}

// The plain rule: every longer line is measured until a character (not a space, not a mark)
// makes it overflow; the line then ends at its last break place, else before that character.
std::vector<std::string> PlainLines(const Font& font, const std::string& para, int size, int maxWidth) {
  std::vector<std::string> lines;
  auto push = [&](std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
  };
  if (font.MeasureLine(para, size) <= maxWidth) {
    push(para);
    return lines;
  }
  std::string line;
  size_t lastBreak = std::string::npos;
  for (size_t i = 0; i < para.size();) {
    const size_t start = i;
    const char32_t c = Next(para, i);
    if (!IsMark(c) && BreaksAnywhere(c) && !line.empty()) lastBreak = line.size();
    std::string candidate = line + para.substr(start, i - start);
    if (!line.empty() && !IsMark(c) && c != ' ' && font.MeasureLine(candidate, size) > maxWidth) {
      if (lastBreak != std::string::npos && lastBreak > 0) {
        std::string rest = line.substr(lastBreak);
        push(line.substr(0, lastBreak));
        const size_t first = rest.find_first_not_of(' ');
        line = first == std::string::npos ? std::string() : rest.substr(first);
      } else {
        push(line);
        line.clear();
      }
      lastBreak = std::string::npos;
      candidate = line + para.substr(start, i - start);
      if (!line.empty() && BreaksAnywhere(c)) lastBreak = line.size();
    }
    line = std::move(candidate);
    if (c == ' ') lastBreak = line.size();
  }
  push(line);
  return lines;
}

TEST(LineBreakingTest, EveryShippedTextWrapsAsMeasuringEachLongerLineWould) {
  const auto file = AssetPaths::Resolve("Localization.csv");
  ASSERT_TRUE(file);
  std::ifstream in(*file);
  std::stringstream csv;
  csv << in.rdbuf();
  const auto rows = ui::Localization::ParseCsv(csv.str());
  ASSERT_GT(rows.size(), 100u);
  const std::map<std::string, std::string> fontOf = {
      {"en", "latin"}, {"ko", "ko"}, {"ja", "ja"}, {"zh-cn", "no"}, {"zh-tw", "no"}, {"vi", "no"}, {"ru", "no"}, {"th", "th"}};
  const std::vector<std::string>& header = rows.front();
  int wrapped = 0;
  for (size_t col = 1; col < header.size(); ++col) {
    ASSERT_TRUE(fontOf.count(header[col])) << header[col];
    auto font = Font::Load("Fonts/Local/Font_Normal_" + fontOf.at(header[col]));
    ASSERT_NE(font, nullptr) << header[col];
    for (size_t r = 1; r < rows.size(); ++r) {
      if (col >= rows[r].size()) continue;
      const std::string& text = rows[r][col];
      if (text.empty() || text.find('\n') != std::string::npos) continue;
      for (int width : {110, 260}) {
        const std::vector<std::string> expected = PlainLines(*font, text, 28, width);
        wrapped += expected.size() > 1;
        EXPECT_EQ(font->Layout(text, 28, width).lines, expected) << header[col] << " at " << width << ": " << text;
      }
    }
  }
  EXPECT_GT(wrapped, 500) << "the widths no longer make the texts wrap";
}

}  // namespace
}  // namespace engine
