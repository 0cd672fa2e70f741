#pragma once
// Every item a cat can wear: cushions ("Box") and the deco items (body, face, glasses, stickers),
// from "Table/CatItemTable". Items keep the order in which their ids first occur (table order).

#include <string>
#include <vector>

#include "foundation/data/FieldTable.h"
#include "framework/core/Singleton.h"

class TableCatItem : public Korvi::SingletonMB<TableCatItem> {
 public:
  static constexpr const char* FILE_PATH = "Table/CatItemTable";

  class Data {
   public:
    int ID = 0;
    std::string Type;
    std::string ObtainType;
    int ObtainValue = 0;
    std::string Resource;
    std::string Position;
    int ShowOrder = 0;
    int RewardOrder = 0;
    static const Korvi::FieldTable<Data>& Fields();
  };

  void Init() { LoadTable(); }
  /// (Re)loads the table; as TableCat::LoadTable.
  void LoadTable();

  /// The stored record itself; std::out_of_range for an id not in the table.
  const Data& GetData(int id) const;
  int GetObtainValue(int id) const { return GetData(id).ObtainValue; }
  std::string GetResourceName(int id) const { return GetData(id).Resource; }
  bool Has(int id) const;

  std::vector<int> GetItemIdsByType(const std::string& itemType) const;
  /// Sorts the ids by ShowOrder, ascending (equal orders keep their relative order).
  void SortItemIDsByShowOrder(std::vector<int>& itemIds) const;
  /// The cushions, by ShowOrder.
  std::vector<int> GetItemIds_Prop() const;
  /// Every item that is not a cushion, by ShowOrder.
  std::vector<int> GetItemIds_Sticker() const;
  std::vector<int> GetItemIds(const std::string& obtainType) const;
  std::vector<int> GetItemIds(const std::string& itemType, const std::string& obtainType) const;

 private:
  std::vector<int> ids;
  std::vector<Data> datas;
};
