#pragma once
// Comma-separated tables stored as text resources, read into typed records by
// matching each header to a public property of the record type by name
// (case-sensitive). Record types declare their properties in a FieldTable
// (see FieldTable.h); the properties read are text, 32-bit integer, float and
// boolean. Any other property type logs "Invalid type - {0}" and is skipped.
//
// The split of the resource into headers and rows is the table loader's: the
// puzzle core installs it at start-up (SetTableLoader). A load with no loader
// installed raises NullReferenceError.
//
// Failures: a field that does not parse raises FormatError (OverflowError for
// an integer out of range) and aborts the whole load; no partial list is
// returned. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/CSVTable.h"
#include "foundation/data/FieldTable.h"
#include "foundation/text/Culture.h"
#include "foundation/text/NumberParser.h"
#include "platform/engine/Hook.h"

class CSVUtil {
 public:
  using TableLoader = std::function<CSVTable(const std::string& path)>;

  /// Installs the loader that turns a resource path into a table (the puzzle core's CSVLoader::LoadCSV).
  static void SetTableLoader(TableLoader loader) { loader_.Install(std::move(loader)); }
  static bool HasTableLoader() { return loader_.installed(); }

  /// One record per data row, in row order.
  template <Korvi::HasFieldTable T>
  static std::vector<T> Load(const std::string& path) {
    const CSVTable table = loader_(path);
    std::vector<T> list;
    list.reserve(table.m_records.size());
    for (const auto& row : table.m_records) list.push_back(ParseData<T>(row, table.m_headers));
    return list;
  }

  /// A new record with every matching property set, headers applied in column order.
  template <Korvi::HasFieldTable T>
  static T ParseData(const CSVRecord& row, const std::vector<std::string>& headers) {
    T record{};
    for (const auto& header : headers) SetProperty(record, header, row);
    return record;
  }

  /// Sets the property named by `header` from the row's field; a header with no
  /// property is ignored without a message.
  template <Korvi::HasFieldTable T>
  static void SetProperty(T& record, const std::string& header, const CSVRecord& row) {
    const auto* info = T::Fields().Find(header, Korvi::MemberKind::Property);
    if (!info || !info->isPublic) return;
    const std::string* field = row.GetField(header);
    if (!field) throw Korvi::NullReferenceError();  // the row lacks a header the table declared
    // Tables are authored with "." as the decimal mark, whatever the player's locale.
    const Korvi::Culture& culture = Korvi::Culture::Invariant();
    switch (info->type) {
      case Korvi::ValueType::String:
        info->set(record, Korvi::Value(*field));
        return;
      case Korvi::ValueType::Int32:
        info->set(record, Korvi::Value(Korvi::NumberParser::ParseInteger<int>(*field, culture)));
        return;
      case Korvi::ValueType::Single:
        info->set(record, Korvi::Value(Korvi::NumberParser::ParseFloat(*field, culture)));
        return;
      case Korvi::ValueType::Bool:
        info->set(record, Korvi::Value(Korvi::NumberParser::ParseBool(*field)));
        return;
      default:
        LogInvalidType(info->typeFullName);
        return;
    }
  }

 private:
  static inline engine::Hook<CSVTable(const std::string& path)> loader_{"CSVUtil::SetTableLoader"};
  static void LogInvalidType(const std::string& typeFullName);
};
