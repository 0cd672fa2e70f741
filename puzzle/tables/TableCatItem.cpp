/*
 * Serves item records from parallel vectors, ids and datas, that a load replaces together. Single
 * lookups turn an id into a position in ids, while the list queries filter datas in table order
 * and return ids. The prop and sticker lists then sort those ids by looking each record up again.
 */
#include "puzzle/tables/TableCatItem.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/data/CSVUtil.h"
#include "platform/engine/Log.h"
#include "puzzle/tables/CSVLoader.h"
#include "puzzle/tables/RowsById.h"

const Korvi::FieldTable<TableCatItem::Data>& TableCatItem::Data::Fields() {
  using D = TableCatItem::Data;
  static const Korvi::FieldTable<D> t{
      Korvi::Property("ID", &D::ID),                   Korvi::Property("Type", &D::Type),
      Korvi::Property("ObtainType", &D::ObtainType),   Korvi::Property("ObtainValue", &D::ObtainValue),
      Korvi::Property("Resource", &D::Resource),       Korvi::Property("Position", &D::Position),
      Korvi::Property("ShowOrder", &D::ShowOrder),     Korvi::Property("RewardOrder", &D::RewardOrder)};
  return t;
}

void TableCatItem::LoadTable() {
  // Rows are read into a local, so a failed load returns before either member has been touched.
  RowsById<Data> loaded;
  if (!loaded.Load("[TableCatItem] LoadTable", FILE_PATH)) return;
  ids = std::move(loaded.ids);
  datas = std::move(loaded.datas);
}

bool TableCatItem::Has(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The reference points into datas, so it holds only until the next successful LoadTable replaces
// that vector.
const TableCatItem::Data& TableCatItem::GetData(int id) const {
  const auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) throw std::out_of_range("[TableCatItem] no item " + std::to_string(id));
  return datas[static_cast<size_t>(it - ids.begin())];
}

std::vector<int> TableCatItem::GetItemIdsByType(const std::string& itemType) const {
  std::vector<int> out;
  for (const Data& d : datas) {
    if (d.Type == itemType) out.push_back(d.ID);
  }
  return out;
}

// Each comparison finds both ids with a linear scan. With two or more ids in the list, one that is
// not in the table makes the sort throw std::out_of_range.
void TableCatItem::SortItemIDsByShowOrder(std::vector<int>& itemIds) const {
  // A plain comparison rather than a difference of the two orders, which could overflow.
  std::stable_sort(itemIds.begin(), itemIds.end(),
                   [&](int a, int b) { return GetData(a).ShowOrder < GetData(b).ShowOrder; });
}

std::vector<int> TableCatItem::GetItemIds_Prop() const {
  std::vector<int> out = GetItemIdsByType("Box");
  SortItemIDsByShowOrder(out);
  return out;
}

// The exact complement of GetItemIds_Prop: an item whose Type is empty or unfamiliar lands here,
// so no item is missing from both lists.
std::vector<int> TableCatItem::GetItemIds_Sticker() const {
  std::vector<int> out;
  for (const Data& d : datas) {
    if (d.Type != "Box") out.push_back(d.ID);
  }
  SortItemIDsByShowOrder(out);
  return out;
}

std::vector<int> TableCatItem::GetItemIds(const std::string& obtainType) const {
  std::vector<int> out;
  for (const Data& d : datas) {
    if (d.ObtainType == obtainType) out.push_back(d.ID);
  }
  return out;
}

// Both columns must match exactly, case included; no match gives an empty list.
std::vector<int> TableCatItem::GetItemIds(const std::string& itemType, const std::string& obtainType) const {
  std::vector<int> out;
  for (const Data& d : datas) {
    if (d.Type == itemType && d.ObtainType == obtainType) out.push_back(d.ID);
  }
  return out;
}
