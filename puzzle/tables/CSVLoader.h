#pragma once
// Splits a comma-separated text resource into headers and records. No quoting or escaping: a
// field cannot hold a comma, so lists inside a field use "|".

#include <string>

#include "foundation/data/CSVTable.h"

class CSVLoader {
 public:
  /// Loads the text asset at `path` (a resource path without extension, as "Table/CatTable").
  /// Lines may end in a line feed, a carriage return or both. The first line holds the headers,
  /// kept exactly; each later line gives its i-th piece to the i-th header, extra pieces are
  /// dropped. Throws std::runtime_error naming the path when the resource is missing, and
  /// std::invalid_argument naming the path and line when a line has fewer pieces than headers.
  static CSVTable LoadCSV(const std::string& path);

  /// The same split, of text already in memory; `path` only names it in errors.
  static CSVTable Parse(const std::string& text, const std::string& path);

  /// Installs LoadCSV as the loader of CSVUtil::Load, once.
  static void InstallAsTableLoader();
};
