/*
 * Turns the table text into one plan per distinct pack in two passes: the first parses the rows,
 * the second spreads move targets over the packs of each type. The second pass needs the first
 * finished, because a pack's targets depend on how many packs share its type.
 */
#include "tools/puzzlegen/LevelPlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

namespace puzzlegen {
namespace {

// std::getline yields no piece after a trailing separator, so an empty one is added: "7,hard,"
// gives three fields and still matches a three-column header.
std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(line);
  while (std::getline(in, piece, sep)) out.push_back(piece);
  if (!line.empty() && line.back() == sep) out.emplace_back();
  return out;
}

// The whole text must be a number: an empty field, a stray space, a leading plus or a value
// outside int throws.
int ParseInt(const std::string& text, int lineNo) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw std::runtime_error("level table line " + std::to_string(lineNo) + ": not an integer: \"" + text + "\"");
  }
  return v;
}

// i runs from 0 to n - 1 and meets a and b exactly at the ends; n == 1 would divide by zero.
int Lerp(int a, int b, int i, int n) {
  if (n <= 1) return a;
  return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(i) / (n - 1)));
}

}  // namespace

// Ids start at 1, hence the shift: targets 2 to 8 over 30 puzzles give id 15 the value 2 + 6 * 14
// / 29 = 4.9, rounded to 5.
int PackPlan::TargetOf(int puzzleId) const { return Lerp(firstTarget, lastTarget, puzzleId - 1, count); }

std::vector<PackPlan> PlanFromLevelTable(const std::string& csvText) {
  std::vector<std::string> lines;
  {
    std::string line;
    std::istringstream in(csvText);
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) lines.push_back(line);
    }
  }
  if (lines.empty()) throw std::runtime_error("level table is empty");
  const std::vector<std::string> headers = Split(lines[0], ',');
  auto column = [&](const char* name) {
    const auto it = std::find(headers.begin(), headers.end(), name);
    if (it == headers.end()) throw std::runtime_error(std::string("level table has no column ") + name);
    return static_cast<size_t>(it - headers.begin());
  };
  const size_t idCol = column("ID"), typeCol = column("Type"), packCol = column("DbPack");

  std::vector<PackPlan> plans;
  std::set<int> packs;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i], ',');
    const int lineNo = static_cast<int>(i) + 1;
    if (fields.size() < headers.size()) throw std::runtime_error("level table line " + std::to_string(lineNo) + ": too few fields");
    PackPlan p;
    p.levelId = ParseInt(fields[idCol], lineNo);
    p.type = fields[typeCol];
    p.pack = ParseInt(fields[packCol], lineNo);
    // The first row naming a pack decides its level id and type.
    if (!packs.insert(p.pack).second) continue;  // two levels may share a pack; generate it once
    p.hard = p.type == "hard";
    plans.push_back(p);
  }

  const auto countOf = [&](const char* type) {
    return static_cast<int>(std::count_if(plans.begin(), plans.end(), [&](const PackPlan& p) { return p.type == type; }));
  };
  // Counted after duplicates are dropped, so the last pack of a type reaches the top of its range:
  // three normal packs get firstTarget 2, 9, 16 and lastTarget 8, 19, 30.
  const int normals = countOf("normal"), hards = countOf("hard"), travels = countOf("travel");
  int n = 0, h = 0, t = 0;
  for (PackPlan& p : plans) {
    if (p.type == "normal") {
      p.count = 30;
      p.firstTarget = Lerp(2, 16, n, normals);
      p.lastTarget = Lerp(8, 30, n, normals);
      ++n;
    } else if (p.type == "hard") {
      p.count = 24;
      p.firstTarget = Lerp(36, 38, h, hards);
      p.lastTarget = Lerp(45, 46, h, hards);
      p.rewardNum = 2;
      ++h;
    } else if (p.type == "travel") {
      p.count = 20;
      p.firstTarget = Lerp(10, 14, t, travels);
      p.lastTarget = Lerp(20, 24, t, travels);
      ++t;
    } else {  // the daily level
      p.count = 31;
      p.firstTarget = 6;
      p.lastTarget = 28;
    }
  }
  return plans;
}

}  // namespace puzzlegen
