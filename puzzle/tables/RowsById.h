#pragma once
// The one loading rule of the design tables: rows keyed by their ID column,
// kept in the order an id first appears, a later row with the same id
// replacing the earlier one. A table that cannot be loaded is logged with its
// path and keeps what it held.

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "foundation/data/CSVUtil.h"
#include "platform/engine/Log.h"
#include "puzzle/tables/CSVLoader.h"

template <class Data>
class RowsById {
 public:
  /// `where` names the caller in the log line ("[TableCat] LoadTable"); `onDuplicate`, when
  /// given, hears each id that occurs again.
  /// False, with the old rows kept, when the table cannot be loaded.
  bool Load(const char* where, const char* path, const std::function<void(int id)>& onDuplicate = nullptr) {
    CSVLoader::InstallAsTableLoader();
    std::vector<Data> rows;
    try {
      rows = CSVUtil::Load<Data>(path);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(where) + ":: cannot load " + path + ": " + e.what());
      return false;
    }
    ids.clear();
    datas.clear();
    for (Data& row : rows) {
      const auto it = std::find(ids.begin(), ids.end(), row.ID);
      if (it != ids.end()) {
        if (onDuplicate) onDuplicate(row.ID);
        datas[static_cast<size_t>(it - ids.begin())] = std::move(row);
      } else {
        ids.push_back(row.ID);
        datas.push_back(std::move(row));
      }
    }
    return true;
  }

  bool Has(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
  /// Null for an id the table does not hold.
  const Data* Find(int id) const {
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? nullptr : &datas[static_cast<size_t>(it - ids.begin())];
  }

  std::vector<int> ids;     // table order
  std::vector<Data> datas;  // same order as ids
};
