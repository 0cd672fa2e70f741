/*
 * Keeps the cats in two parallel vectors, where one index in ids and datas is the same cat. A load
 * fills both from a temporary RowsById, and lookups by id scan ids and use the position found to
 * index datas. The reward lookup instead walks the rows and reads a cat id out of their obtain
 * type text.
 */
#include "puzzle/tables/TableCat.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "foundation/data/CSVUtil.h"
#include "platform/engine/Log.h"
#include "puzzle/tables/CSVLoader.h"
#include "puzzle/tables/RowsById.h"

const Korvi::FieldTable<TableCat::Data>& TableCat::Data::Fields() {
  using D = TableCat::Data;
  static const Korvi::FieldTable<D> t{Korvi::Property("ID", &D::ID), Korvi::Property("ObtainType", &D::ObtainType),
                                      Korvi::Property("ObtainValue", &D::ObtainValue),
                                      Korvi::Property("LevelUpValue", &D::LevelUpValue),
                                      Korvi::Property("HighRewardWeight", &D::HighRewardWeight)};
  return t;
}

void TableCat::LoadTable() {
  RowsById<Data> loaded;
  if (!loaded.Load("[TableCat] LoadTable", FILE_PATH)) return;
  ids = std::move(loaded.ids);
  datas = std::move(loaded.datas);
}

bool TableCat::Has(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

const TableCat::Data& TableCat::Find(int id) const {
  const auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) throw std::out_of_range("[TableCat] no cat " + std::to_string(id));
  return datas[static_cast<size_t>(it - ids.begin())];
}

int TableCat::GetRewardCatByCatLevel(int catID, int catLevel) const {
  for (const Data& d : datas) {
    if (d.ObtainType.find("cat") == std::string::npos) continue;
    const size_t sep = d.ObtainType.find('_');
    const size_t next = sep == std::string::npos ? std::string::npos : d.ObtainType.find('_', sep + 1);
    // The piece between the first and second "_", or up to the end without a second: "cat_12" and
    // "cat_12_x" both give "12", while "cat" gives an empty piece.
    const std::string piece =
        sep == std::string::npos ? std::string() : d.ObtainType.substr(sep + 1, next == std::string::npos ? next : next - sep - 1);
    int named = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), named);
    // from_chars stops at the first character it cannot use, so the end is compared as well: "12a"
    // yields 12 but is refused.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
      engine::Log::Error("[TableCat] GetRewardCatByCatLevel:: cat " + std::to_string(d.ID) + " has obtain type \"" +
                         d.ObtainType + "\" without a cat id");
      continue;
    }
    if (named != catID) continue;
    // A row asking for 4 is passed over at catLevel 3, and a later row may still match.
    if (d.ObtainValue > catLevel) continue;
    return d.ID;
  }
  return -1;
}
