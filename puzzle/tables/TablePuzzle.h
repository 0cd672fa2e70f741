#pragma once
// Every puzzle of the game, read once from "puzzles.db" into memory.
//
// The database lists each pack's puzzles with consecutive ascending ids, first id first:
// lookups compute a record's place from its id. Nothing is ever written to the database.
//
// Bad data fails clearly: a database that is missing or cannot be read is logged with its path
// and leaves the table empty (the game keeps running); a record whose text cannot be made into
// a board (no player block, a malformed token, an invalid grid character, a grid that is not
// 36 characters, a block off the grid as Board::IsOnGrid tells) is reported with its pack and id
// when loaded, and GetPuzzle refuses it. A row whose id is outside 0 to kMaxPuzzleID is
// reported and not loaded at all.

#include <map>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "puzzle/board/Board.h"
#include "puzzle/tables/PuzzleRewardType.h"

class TablePuzzle : public Korvi::SingletonMB<TablePuzzle> {
 public:
  class PuzzleInfoBase {
   public:
    int minMove = 0;
    int rewardNum = 0;
    std::vector<std::string> blockInfos;

    /// The starting board: one block per token, the (last) player block moved to the front.
    /// Throws std::invalid_argument when the tokens hold no player block, do not parse, or place
    /// a block off the grid (only the player's block may reach past the exit).
    Board CreateBoard() const;
  };

  class PuzzleInfo : public PuzzleInfoBase {
   public:
    PuzzleInfo() = default;
    PuzzleInfo(int id, int minMove, int rewardNum, const std::string& tokens);
    int puzzleID = -1;
    int GetID() const { return puzzleID; }
    /// Splits every token at its commas and keeps nothing; kept for its callers' sake.
    void CheckMapString() const;
  };

  static constexpr int SIZE = 6;
  /// The largest puzzle id a row may carry. Callers count on from a pack's start id
  /// (start + count, id - start) in int arithmetic; a row whose id lies outside
  /// 0 to this is logged and not loaded.
  static constexpr int kMaxPuzzleID = 999999;

  /// Loads the database once; later calls do nothing. With deleteOld the writable copy is
  /// replaced by a fresh copy of the packaged file first.
  void Init(const std::string& dbFileName, bool deleteOld);
  bool IsInit() const { return init; }

  /// A fresh board of the puzzle's starting position.
  Board GetPuzzle(int levelPack, int puzzleID) const;
  /// The stored record (not a copy). An id past the end of its pack gives the pack's last record;
  /// an id before its start, or a pack that was not loaded, throws std::out_of_range.
  const PuzzleInfo& GetPuzzleInfo(int levelPack, int puzzleID) const;
  int GetMinMove(int levelPack, int puzzleID) const { return GetPuzzleInfo(levelPack, puzzleID).minMove; }
  int GetRewardNum(int levelPack, int puzzleID) const { return GetPuzzleInfo(levelPack, puzzleID).rewardNum; }
  /// Puzzles loaded for the pack; 0 for a pack the database does not hold.
  int GetPuzzelCount(int levelPack) const;
  /// Id of the pack's first record; 0 for a pack the database does not hold.
  int GetStartPuzzleID(int levelPack) const;
  int GetEndPuzzleID(int levelPack) const { return GetStartPuzzleID(levelPack) + GetPuzzelCount(levelPack) - 1; }
  bool HasPack(int levelPack) const { return puzzles.count(levelPack) > 0; }
  const std::map<int, std::vector<PuzzleInfo>>& Packs() const { return puzzles; }

  static Korvi::PuzzleRewardType ConvertToRewardType(const std::string& text);

  /// The 36-character grid of the hard table as token text ("col,row,orientation,type,length "
  /// per block, in reading order). An invalid character logs "{0} is invalid character" and
  /// yields a token of orientation 0, type 0 and length 0, which CreateBoard refuses.
  static std::string ConvertHardPuzzleFormat(const std::string& grid);

 private:
  bool LoadFrom(const std::string& path, std::map<int, std::vector<PuzzleInfo>>& into) const;

  bool init = false;
  std::map<int, std::vector<PuzzleInfo>> puzzles;
};
