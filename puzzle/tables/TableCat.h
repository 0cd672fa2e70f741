#pragma once
// Every cat, with the friendship it takes to obtain it and to raise its level
// ("Table/CatTable"). Cats keep the order in which their ids first occur (table order).

#include <string>
#include <vector>

#include "foundation/data/FieldTable.h"
#include "framework/core/Singleton.h"

class TableCat : public Korvi::SingletonMB<TableCat> {
 public:
  static constexpr const char* FILE_PATH = "Table/CatTable";

  class Data {
   public:
    int ID = 0;
    /// "paw", or "cat_" and the id of a cat whose level also gives this one.
    std::string ObtainType;
    int ObtainValue = 0;
    int LevelUpValue = 0;
    int HighRewardWeight = 0;
    static const Korvi::FieldTable<Data>& Fields();
  };

  /// (Re)loads the table; a later row with the same id replaces the earlier one silently. A
  /// missing or malformed resource is logged with its path and the table keeps what it held.
  void Init() { LoadTable(); }
  void LoadTable();

  int GetObtainValue(int id) const { return Find(id).ObtainValue; }
  std::string GetObtainType(int id) const { return Find(id).ObtainType; }
  int GetLevelUpValue(int id) const { return Find(id).LevelUpValue; }
  int GetHighRewardWeight(int id) const { return Find(id).HighRewardWeight; }
  bool IsObtainTypePaw(int) const { return true; }
  int GetFeelMax(int) const { return 100; }
  std::vector<int> GetCatIds() const { return ids; }

  /// The first cat in table order whose obtain type names `catID` after "cat_" and whose obtain
  /// value is at most `catLevel`; -1 when none. A "cat" type without a number after its "_" is
  /// logged and skipped rather than failing the whole lookup.
  int GetRewardCatByCatLevel(int catID, int catLevel) const;

  bool Has(int id) const;

 private:
  const Data& Find(int id) const;

  std::vector<int> ids;
  std::vector<Data> datas;
};
