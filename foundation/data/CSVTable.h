#pragma once
// The table a comma-separated text resource is split into: headers in column
// order (repeats kept) and one record per data row. The split itself is the
// table loader's (installed by the puzzle core, see CSVUtil::SetTableLoader);
// CSVUtil reads only what these two types hold.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Global namespace: these are the puzzle core's table types, which the game's
// classes keep outside the framework's namespace.

class CSVRecord {
 public:
  /// Stores a field under a header; when the header repeats, the first column's field is kept.
  void SetField(std::string header, std::string field) {
    if (GetField(header)) return;
    fields_.emplace_back(std::move(header), std::move(field));
  }
  /// The field under that header, or null when the row has no such header.
  const std::string* GetField(std::string_view header) const {
    for (const auto& [h, f] : fields_)
      if (h == header) return &f;
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

struct CSVTable {
  std::vector<std::string> m_headers;
  std::vector<CSVRecord> m_records;
};
