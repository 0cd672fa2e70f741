#pragma once
// Every level (level pack) of the game, from the design table "Table/LevelPackTable".
// Levels keep the order in which their ids first occur in the file (table order).

#include <functional>
#include <string>
#include <vector>

#include "foundation/data/FieldTable.h"
#include "framework/core/Singleton.h"

class TableLevelPack : public Korvi::SingletonMB<TableLevelPack> {
 public:
  static constexpr const char* FILE_PATH = "Table/LevelPackTable";
  static constexpr int DAILY_LEVEL_ID = 500000;

  class Data {
   public:
    int ID = 0;
    std::string Type;
    std::string Title;
    std::string Title_L10;
    std::string Cats;
    int BgID = 0;
    std::string DbTable;
    int DbPack = 0;
    std::string Blocks;
    std::string FixedBlock;
    std::string UnlockType;
    int UnlockValue = 0;
    std::string Bgm;
    std::string Box;

    static const Korvi::FieldTable<Data>& Fields();

    /// `Cats` split at "|" and parsed as integers (std::invalid_argument on a piece that is not one).
    std::vector<int> GetCats() const;
    std::vector<int> GetCushions() const;
    std::vector<std::string> GetFixedBlocks() const;
    /// One of `Blocks`, drawn at random with the engine's generator.
    std::string GetBlocksByRandom() const;
  };

  /// (Re)loads the table. A missing or malformed resource is logged with its path and the table
  /// keeps what it held (empty before the first good load).
  void Init();

  int GetLevelCount() const { return static_cast<int>(ids.size()); }
  std::vector<int> GetAllLevelIdsExceptDaily() const;
  std::vector<Data> GetAllDatas() const;
  std::vector<int> GetLevelIds(const std::string& levelType) const;
  std::vector<int> GetTravelLevelIDs() const;
  /// Normal and hard levels together, sorted ascending.
  std::vector<int> GetNomalLevelIDs() const;
  /// True when some travel level is locked and the coins cover its price.
  bool HasBuyableTravelLevel() const;

  /// A copy of the stored record; std::out_of_range for an id not in the table.
  Data GetData(int levelId) const { return Find(levelId); }
  int GetLevelPack(int levelId) const { return Find(levelId).DbPack; }
  std::string GetLevelType(int levelId) const { return Find(levelId).Type; }
  std::string GetLevelTitle(int levelId) const { return Find(levelId).Title_L10; }
  std::vector<int> GetCatIDs(int levelId) const { return Find(levelId).GetCats(); }
  int GetCushionID(int levelId) const;
  std::string GetFixedBlock(int levelId) const;

  /// What the travel-level test needs from layers above: whether a level is locked (the stage
  /// progress) and the coin balance (the game data). Installed at start-up.
  static void SetTravelHooks(std::function<bool(int levelId)> isLocked, std::function<int()> coins);

 private:
  const Data& Find(int levelId) const;

  std::vector<int> ids;     // table order
  std::vector<Data> datas;  // same order as ids
};
