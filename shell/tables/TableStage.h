#pragma once
// The player's progress on every stage of every level: cleared, locked, best
// stars, best moves, ever perfect, played. Built at the title from the puzzle
// database, the level table and the records saved in user storage; every change
// of a stage is written back at once as its saved text.
//
// It sits above user storage (which it writes through) rather than beside the
// other tables in the puzzle core, because the two call each other.

#include <map>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "shell/core/GameClearResult.h"

class TableStage : public Korvi::SingletonMB<TableStage> {
 public:
  struct StageData {
    bool cleared = false;
    bool locked = true;
    int starNum = 0;
    int bestMove = 0;  // 0: no clear yet
    bool isPerfect = false;
    bool firstPlay = true;
    int PuzzleID = 0;

    /// "{cleared}|{locked}|{starNum}|{bestMove}|{isPerfect}|{firstPlay}", flags as 1 or 0.
    std::string ToString() const;
    /// Six decimal pieces: flags 0 or 1, stars 0 to 3, moves from 0. Throws
    /// std::invalid_argument for fewer pieces, a piece that is not a decimal integer,
    /// or one out of its range.
    static StageData Parse(const std::string& text, int puzzleId);
  };

  /// Rebuilds the whole table; a saved text that cannot be read is logged and its
  /// stage starts from the defaults, so one broken record never hides a level.
  void Init();

  /// Null past the level's last stage (and for a level without a list).
  StageData* GetStageData(int levelId, int puzzleId);
  bool HasData(int levelId, int puzzleId);
  bool IsLocked(int levelId, int puzzleId);
  bool IsCleared(int levelId, int puzzleId);
  bool IsPerfect(int levelId, int puzzleId);
  bool IsFirstPlay(int levelId, int puzzleId);
  int GetStarNum(int levelId, int puzzleId);
  int GetBestMoves(int levelId, int puzzleId);

  /// Nothing happens past the last stage.
  void Unlock(int levelId, int puzzleId);
  void SetPlayed(int levelId, int puzzleId);
  void SetStageClear(int levelId, int puzzleId, int starNum, int totalMove, Korvi::GameClearResult clearResult);
  void SaveStageData(int levelId, int puzzleId);

  int ConvertPuzzleIdToIndex(int levelId, int puzzleId);
  int GetClearedStageNum(int levelId);
  /// Summed in 64 bits; a sum past the int range reads as its largest value.
  int GetTotalMyStarNum(int levelId);
  int GetTotalMyPerfectCount();
  /// The first stage of the level that is not cleared; -1 when all are.
  int GetNonClearedPuzzleID(int levelId);

  /// Level id -> the level's records in puzzle-id order.
  std::map<int, std::vector<StageData>> stageDatas;

 private:
  int StartPuzzleId(int levelId);
};
