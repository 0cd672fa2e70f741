/*
 * Loads puzzle rows from two SQLite tables into a map from pack to records, and builds boards from
 * them on demand. Init locates the file, LoadFrom reads both tables into a temporary map, and hard
 * grids are first rewritten as the token text that normal rows already use. ReadBlocks is shared:
 * loading calls it to report bad records, and CreateBoard calls it again to build a board. Lookups
 * compute a record's index from its id, so the order and completeness of each pack's list matter.
 */
#include "puzzle/tables/TablePuzzle.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "puzzle/tables/SQLiteUtil.h"

namespace {

// Trailing whitespace goes first because ConvertHardPuzzleFormat ends every token with a space,
// which would otherwise add an empty last token. Empty text still gives one empty token, and
// ParseToken refuses it.
std::vector<std::string> SplitTokens(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// Five decimal integers separated by commas: column, row, orientation, type, length.
bool ParseToken(const std::string& token, Block& out) {
  int v[5] = {};
  const char* p = token.data();
  const char* end = token.data() + token.size();
  for (int i = 0; i < 5; ++i) {
    const auto [next, ec] = std::from_chars(p, end, v[i]);
    if (ec != std::errc()) return false;
    p = next;
    if (i < 4) {
      if (p == end || *p != ',') return false;
      ++p;
    }
  }
  // Anything left after the fifth number is an error, so "0,0,1,0,2,5" is refused.
  if (p != end) return false;
  // The ranges are checked before the casts to the enums. The length test also refuses the
  // zero-length token that an invalid grid character produces.
  if (v[2] < 0 || v[2] > 1 || v[3] < 0 || v[3] > 2 || v[4] < 1) return false;
  // Block takes the row before the column, the reverse of the token: "4,2,1,1,2" is column 4, row
  // 2.
  out = Block(static_cast<BlockOrientation::Orientation>(v[2]), static_cast<Korvi::BlockType>(v[3]), v[1], v[0], v[4]);
  return true;
}

// The blocks of a record, its (last) player block moved to the front as the board keeps it; or,
// when the record cannot become a board, why not.
std::string ReadBlocks(const std::vector<std::string>& tokens, std::vector<Block>& blocks) {
  // Points into `tokens`, which stays unchanged for the whole call. An empty return value means
  // success.
  std::vector<const std::string*> from;  // the token of each block, for the report
  int playerAt = -1;
  for (const std::string& t : tokens) {
    Block b;
    if (!ParseToken(t, b)) return "invalid block token \"" + t + "\"";
    if (b.BlockType() == Korvi::BlockType::player) playerAt = static_cast<int>(blocks.size());
    blocks.push_back(b);
    from.push_back(&t);
  }
  if (playerAt < 0) return "no player block";
  // Moves only the player block and keeps the others in order: a, b, P, c becomes P, a, b, c.
  // `from` turns the same way, so from[i] still names the token of blocks[i].
  std::rotate(blocks.begin(), blocks.begin() + playerAt, blocks.begin() + playerAt + 1);
  std::rotate(from.begin(), from.begin() + playerAt, from.begin() + playerAt + 1);
  for (size_t i = 0; i < blocks.size(); ++i) {
    // IsOnGrid is given the index along with the block, so this check has to follow the rotation.
    if (!Board::IsOnGrid(static_cast<int32_t>(i), blocks[i])) return "block off the grid \"" + *from[i] + "\"";
  }
  return {};
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  // SQLite returns null for a NULL column, which a std::string cannot be built from. The text is
  // copied because the pointer does not survive the next step of the statement.
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

TablePuzzle::PuzzleInfo::PuzzleInfo(int id, int minMove_, int rewardNum_, const std::string& tokens) : puzzleID(id) {
  minMove = minMove_;
  rewardNum = rewardNum_;
  blockInfos = SplitTokens(tokens);
}

void TablePuzzle::PuzzleInfo::CheckMapString() const {
  for (const std::string& t : blockInfos) {
    std::istringstream in(t);
    std::string part;
    while (std::getline(in, part, ',')) {
    }
  }
}

// Parses the tokens anew on each call, so no two boards share blocks.
Board TablePuzzle::PuzzleInfoBase::CreateBoard() const {
  std::vector<Block> blocks;
  const std::string problem = ReadBlocks(blockInfos, blocks);
  if (!problem.empty()) throw std::invalid_argument("[TablePuzzle] " + problem);
  return Board(std::move(blocks));
}

std::string TablePuzzle::ConvertHardPuzzleFormat(const std::string& grid) {
  std::string cells[SIZE][SIZE];
  // Character 13 lands in row 2, column 1. A short grid leaves its last cells empty, and
  // characters past the 36th are ignored.
  for (int i = 0; i < SIZE * SIZE && i < static_cast<int>(grid.size()); ++i) cells[i / SIZE][i % SIZE] = grid[i];
  std::string out;
  for (int row = 0; row < SIZE; ++row) {
    for (int col = 0; col < SIZE; ++col) {
      const std::string c = cells[row][col];
      if (c.empty() || c == "$" || c == ".") continue;
      int orientation = 0, type = 0, length = 0, right = 0, down = 0;
      // Reading order reaches a block at its leftmost or topmost cell, so horizontal blocks extend
      // right and vertical ones down. A '3' at row 2, column 1 becomes "1,2,1,0,3 ".
      switch (c[0]) {
        case '2': orientation = 1, length = 2, right = 1; break;
        case '3': orientation = 1, length = 3, right = 2; break;
        case 'B': orientation = 0, length = 2, down = 1; break;
        case 'C': orientation = 0, length = 3, down = 2; break;
        case 'X': orientation = 1, type = 1, length = 2, right = 1; break;
        case '#': orientation = 1, type = 2, length = 1; break;
        default: engine::Log::Error(c + " is invalid character"); break;
      }
      // Covered cells are marked "$" so that what they hold is not read as another block: a 'C' at
      // the top left blanks the two cells below it. The bounds stop a block at the edge from
      // writing outside the array.
      for (int k = 1; k <= right && col + k < SIZE; ++k) cells[row][col + k] = "$";
      for (int k = 1; k <= down && row + k < SIZE; ++k) cells[row + k][col] = "$";
      cells[row][col] = "$";
      out += std::to_string(col) + "," + std::to_string(row) + "," + std::to_string(orientation) + "," +
             std::to_string(type) + "," + std::to_string(length) + " ";
    }
  }
  return out;
}

void TablePuzzle::Init(const std::string& dbFileName, bool deleteOld) {
  if (init) return;
  // Deletion must come before CheckDataFile, which returns an existing copy without looking at the
  // packaged file.
  if (deleteOld) SQLiteUtil::DeleteDataFile(dbFileName);
  const std::string path = SQLiteUtil::CheckDataFile(dbFileName);
  std::map<int, std::vector<PuzzleInfo>> loaded;
  // The table is replaced only by a complete load, so a failure leaves it as it was.
  if (!LoadFrom(path, loaded)) return;
  puzzles = std::move(loaded);
  for (const auto& [pack, list] : puzzles) {
    // A gap is only logged, once per pack, and the records stay. With ids 10, 11, 13, a request
    // for 12 computes index 2 and gets record 13.
    for (size_t i = 1; i < list.size(); ++i) {
      if (list[i].puzzleID != list[i - 1].puzzleID + 1) {
        engine::Log::Error("[TablePuzzle] Init:: pack " + std::to_string(pack) + " puzzle ids are not consecutive at " +
                           std::to_string(list[i].puzzleID));
        break;
      }
    }
  }
  // Set only after a successful load, so a later Init call tries again after a failure.
  init = true;
}

// On false `into` may hold part of the rows, so the caller must discard it.
bool TablePuzzle::LoadFrom(const std::string& path, std::map<int, std::vector<PuzzleInfo>>& into) const {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) {
    engine::Log::Error("[TablePuzzle] Init:: puzzle database missing or empty: " + path);
    return false;
  }
  sqlite3* db = nullptr;
  // Opened read-only: the game never writes to it.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    engine::Log::Error("[TablePuzzle] Init:: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    // A failed open can still leave a handle that needs closing; closing null does nothing.
    sqlite3_close(db);
    return false;
  }
  bool ok = true;
  // Both tables feed the same map, so a pack number found in both gets its hard records after the
  // normal ones.
  for (const bool hard : {false, true}) {
    const char* sql = hard ? "SELECT *FROM puzzles_hard" : "SELECT *FROM puzzles";
    sqlite3_stmt* s = nullptr;
    // Columns are read by position up to index 5, hence at least six. If preparing fails, s is
    // null and finalizing it does nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK || sqlite3_column_count(s) < 6) {
      engine::Log::Error(std::string("[TablePuzzle] Init:: cannot read ") + path + " (" + sql + "): " + sqlite3_errmsg(db));
      sqlite3_finalize(s);
      ok = false;
      break;
    }
    int rc = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      // Read as 64 bits so the range check sees the real value: 4294967297 read as an int would
      // wrap to 1 and pass.
      const sqlite3_int64 rowId = sqlite3_column_int64(s, 4);
      // Id 0 is skipped without a report in the normal table, but is an ordinary id in the hard
      // one.
      if (!hard && rowId == 0) continue;
      const int pack = sqlite3_column_int(s, 1);
      if (rowId < 0 || rowId > kMaxPuzzleID) {
        engine::Log::Error("[TablePuzzle] Init:: pack " + std::to_string(pack) + " puzzle " + std::to_string(rowId) +
                           ": id outside 0 to " + std::to_string(kMaxPuzzleID) + ", not loaded");
        continue;
      }
      const int id = static_cast<int>(rowId);
      std::string text = ColumnText(s, 3);
      std::string problem;
      if (hard) {
        if (text.size() != SIZE * SIZE) problem = "grid of " + std::to_string(text.size()) + " characters";
        text = ConvertHardPuzzleFormat(text);
      }
      PuzzleInfo info(id, sqlite3_column_int(s, 2), sqlite3_column_int(s, 5), text);
      std::vector<Block> blocks;
      if (problem.empty()) problem = ReadBlocks(info.blockInfos, blocks);
      if (!problem.empty()) {
        engine::Log::Error("[TablePuzzle] Init:: pack " + std::to_string(pack) + " puzzle " + std::to_string(id) + ": " +
                           problem);
      }
      // A record with a problem is stored all the same, because dropping it would shift the index
      // of every later record in its pack.
      into[pack].push_back(std::move(info));
    }
    // The loop ends on anything but a row, and only SQLITE_DONE means the table was read to its
    // end.
    if (rc != SQLITE_DONE) {
      engine::Log::Error(std::string("[TablePuzzle] Init:: cannot read ") + path + ": " + sqlite3_errmsg(db));
      ok = false;
    }
    // Finalized after the error text has been read and before the close, since sqlite3_close
    // refuses a connection with open statements.
    sqlite3_finalize(s);
    if (!ok) break;
  }
  sqlite3_close(db);
  return ok;
}

const TablePuzzle::PuzzleInfo& TablePuzzle::GetPuzzleInfo(int levelPack, int puzzleID) const {
  const auto it = puzzles.find(levelPack);
  if (it == puzzles.end() || it->second.empty()) {
    throw std::out_of_range("[TablePuzzle] no puzzles for pack " + std::to_string(levelPack));
  }
  const auto& list = it->second;
  // The index is the distance from the first id: in a pack of 20 starting at 100, id 103 gives
  // index 3, and id 150 gives 50, which falls back to the last record.
  const int index = puzzleID - list.front().puzzleID;
  if (index < 0) {
    throw std::out_of_range("[TablePuzzle] puzzle " + std::to_string(puzzleID) + " is before the start of pack " +
                            std::to_string(levelPack));
  }
  return static_cast<size_t>(index) < list.size() ? list[index] : list.back();
}

Board TablePuzzle::GetPuzzle(int levelPack, int puzzleID) const {
  // Adds the pack and id, which CreateBoard does not know. The std::out_of_range from
  // GetPuzzleInfo passes through unchanged.
  try {
    return GetPuzzleInfo(levelPack, puzzleID).CreateBoard();
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string(e.what()) + " (pack " + std::to_string(levelPack) + ", puzzle " +
                                std::to_string(puzzleID) + ")");
  }
}

int TablePuzzle::GetPuzzelCount(int levelPack) const {
  const auto it = puzzles.find(levelPack);
  return it == puzzles.end() ? 0 : static_cast<int>(it->second.size());
}

int TablePuzzle::GetStartPuzzleID(int levelPack) const {
  const auto it = puzzles.find(levelPack);
  // For an unknown pack this 0 and a count of 0 make GetEndPuzzleID return -1, so a loop from
  // start to end runs zero times.
  return it == puzzles.end() || it->second.empty() ? 0 : it->second.front().puzzleID;
}

// Only the exact text "c" means a coin; everything else, empty text included, gives a hint.
Korvi::PuzzleRewardType TablePuzzle::ConvertToRewardType(const std::string& text) {
  if (text == "c") return Korvi::PuzzleRewardType::Coin;
  return Korvi::PuzzleRewardType::Hint;
}
