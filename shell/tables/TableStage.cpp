/*
 * Keeps the progress of each stage outside the daily level in memory and in step with its saved
 * text. Init makes one record per puzzle from the level and puzzle tables and takes over the
 * stored text where one exists and parses. Queries and changes reach a record through
 * GetStageData, which turns a puzzle id into a position in its level's list, so a list must stay
 * gapless and in id order. A change edits the record, then SaveStageData writes it through
 * UserStorage. Init has to run first: before it, queries answer as for a fresh locked stage and
 * changes do nothing.
 */
#include "shell/tables/TableStage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Log.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/storage/UserStorage.h"

namespace {

// Takes the whole piece or throws: "12" gives 12, while "", " 3", "+3" and "3x" are refused, as is
// a number too large for an int.
int ParsePiece(const std::string& piece) {
  int value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
    throw std::invalid_argument("stage text piece \"" + piece + "\" is not a decimal integer");
  return value;
}

}  // namespace

std::string TableStage::StageData::ToString() const {
  return Korvi::Format("{0}|{1}|{2}|{3}|{4}|{5}", cleared ? 1 : 0, locked ? 1 : 0, starNum, bestMove,
                       isPerfect ? 1 : 0, firstPlay ? 1 : 0);
}

// "1|0|3|12|1|0" reads as cleared, unlocked, three stars, best of 12 moves, perfect and already
// played. The puzzle id is not part of the text, so the caller supplies it.
TableStage::StageData TableStage::StageData::Parse(const std::string& text, int puzzleId) {
  std::vector<int> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = text.find('|', start);
    pieces.push_back(ParsePiece(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    // The last piece has no bar after it and is pushed before the loop ends, so an empty text
    // still reaches ParsePiece and throws there.
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // Pieces after the sixth must be integers too, but their values are not used.
  if (pieces.size() < 6) throw std::invalid_argument("stage text \"" + text + "\" has fewer than six pieces");
  // Counts out of range would reach the star totals that are stored and sent.
  auto inRange = [&](std::size_t i, int low, int high) {
    if (pieces[i] < low || pieces[i] > high)
      throw std::invalid_argument("stage text \"" + text + "\" has piece " + std::to_string(i + 1) + " out of range");
    return pieces[i];
  };
  auto flag = [&](std::size_t i) { return inRange(i, 0, 1) == 1; };
  StageData d;
  d.cleared = flag(0);
  d.locked = flag(1);
  d.starNum = inRange(2, 0, 3);
  d.bestMove = inRange(3, 0, std::numeric_limits<int>::max());
  d.isPerfect = flag(4);
  d.firstPlay = flag(5);
  d.PuzzleID = puzzleId;
  return d;
}

void TableStage::Init() {
  stageDatas.clear();
  TableLevelPack* levels = TableLevelPack::instance();
  TablePuzzle* puzzles = TablePuzzle::instance();
  for (int levelId : levels->GetAllLevelIdsExceptDaily()) {
    auto& list = stageDatas[levelId];
    int pack = levels->GetData(levelId).DbPack;
    int first = puzzles->GetStartPuzzleID(pack);
    int count = puzzles->GetPuzzelCount(pack);
    for (int puzzleId = first; puzzleId < first + count; ++puzzleId) {
      StageData d;
      d.PuzzleID = puzzleId;
      // Only puzzle 1 of the first level starts open. The others wait for Unlock, unless their
      // saved text already says unlocked.
      d.locked = !(levelId == UserStorage::kLevelIdBegin && puzzleId == 1);
      if (UserStorage::HasRawStageData(levelId, puzzleId)) {
        try {
          // Parse throws before anything is assigned, so a broken text leaves the id and lock
          // state set above.
          d = StageData::Parse(UserStorage::GetRawStageData(levelId, puzzleId), puzzleId);
        } catch (const std::exception& e) {
          engine::Log::Error(Korvi::Format("[TableStage] Init:: level {0} puzzle {1}: {2}", levelId, puzzleId,
                                           std::string(e.what())));
        }
      }
      list.push_back(d);
    }
  }
}

int TableStage::StartPuzzleId(int levelId) {
  return TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetData(levelId).DbPack);
}

// With a level whose puzzles start at 101, id 103 gives index 2. The result is not checked here;
// GetStageData does that.
int TableStage::ConvertPuzzleIdToIndex(int levelId, int puzzleId) { return puzzleId - StartPuzzleId(levelId); }

// The pointer leads into the level's list and is good only until Init rebuilds the table.
TableStage::StageData* TableStage::GetStageData(int levelId, int puzzleId) {
  auto it = stageDatas.find(levelId);
  if (it == stageDatas.end()) return nullptr;
  int index = ConvertPuzzleIdToIndex(levelId, puzzleId);
  if (index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
  return &it->second[index];
}

bool TableStage::HasData(int levelId, int puzzleId) { return GetStageData(levelId, puzzleId) != nullptr; }

namespace {
// The queries are asked only for stages that exist; one that does not reads as
// a fresh locked stage rather than failing the caller.
const TableStage::StageData& OrFresh(const TableStage::StageData* d) {
  static const TableStage::StageData fresh;
  return d ? *d : fresh;
}
}  // namespace

bool TableStage::IsLocked(int l, int p) { return OrFresh(GetStageData(l, p)).locked; }
bool TableStage::IsCleared(int l, int p) { return OrFresh(GetStageData(l, p)).cleared; }
bool TableStage::IsPerfect(int l, int p) { return OrFresh(GetStageData(l, p)).isPerfect; }
bool TableStage::IsFirstPlay(int l, int p) { return OrFresh(GetStageData(l, p)).firstPlay; }
int TableStage::GetStarNum(int l, int p) { return OrFresh(GetStageData(l, p)).starNum; }
int TableStage::GetBestMoves(int l, int p) { return OrFresh(GetStageData(l, p)).bestMove; }

void TableStage::Unlock(int levelId, int puzzleId) {
  StageData* d = GetStageData(levelId, puzzleId);
  if (!d) return;
  d->locked = false;
  SaveStageData(levelId, puzzleId);
}

void TableStage::SetPlayed(int levelId, int puzzleId) {
  StageData* d = GetStageData(levelId, puzzleId);
  if (!d) return;
  d->firstPlay = false;
  SaveStageData(levelId, puzzleId);
}

void TableStage::SetStageClear(int levelId, int puzzleId, int starNum, int totalMove,
                               Korvi::GameClearResult clearResult) {
  StageData* d = GetStageData(levelId, puzzleId);
  if (!d) {
    engine::Log::Error(Korvi::Format("[TableStage] SetStageClear:: no stage {0}.{1}", levelId, puzzleId));
    return;
  }
  d->cleared = true;
  // A replay can raise the stars but not lower them.
  if (starNum > d->starNum) d->starNum = starNum;
  // A best of 0 means no clear yet, so the first clear sets it. After a best of 12, 9 moves
  // replace it and 15 do not.
  if (d->bestMove <= 0 || totalMove < d->bestMove) d->bestMove = totalMove;
  if (!d->isPerfect) d->isPerfect = clearResult == Korvi::GameClearResult::perfect;
  SaveStageData(levelId, puzzleId);
  // Past the level's last stage this finds no record and does nothing, so finishing a level does
  // not open the next one here.
  Unlock(levelId, puzzleId + 1);
  // The stored totals are refreshed last, once the record holds its new stars and perfect mark.
  UserStorage::UpdateTotalMyStarNum();
  UserStorage::UpdateTotalMyPerfectCount();
}

void TableStage::SaveStageData(int levelId, int puzzleId) {
  if (StageData* d = GetStageData(levelId, puzzleId)) UserStorage::SetRawStageData(levelId, puzzleId, d->ToString());
}

int TableStage::GetClearedStageNum(int levelId) {
  int n = 0;
  if (auto it = stageDatas.find(levelId); it != stageDatas.end())
    for (const auto& d : it->second) n += d.cleared ? 1 : 0;
  return n;
}

int TableStage::GetTotalMyStarNum(int levelId) {
  std::int64_t stars = 0;
  if (auto it = stageDatas.find(levelId); it != stageDatas.end())
    for (const auto& d : it->second)
      if (d.cleared) stars += d.starNum;
  return static_cast<int>(std::min<std::int64_t>(stars, std::numeric_limits<int>::max()));
}

int TableStage::GetTotalMyPerfectCount() {
  int n = 0;
  for (const auto& [level, list] : stageDatas)
    for (const auto& d : list) n += d.isPerfect ? 1 : 0;
  return n;
}

// Relies on the list being in puzzle-id order to find the earliest one. A level without a list
// also gives -1.
int TableStage::GetNonClearedPuzzleID(int levelId) {
  if (auto it = stageDatas.find(levelId); it != stageDatas.end())
    for (const auto& d : it->second)
      if (!d.cleared) return d.PuzzleID;
  return -1;
}
