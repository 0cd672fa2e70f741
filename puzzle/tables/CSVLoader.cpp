/*
 * Turns comma-separated text into a CSVTable. Line ends are first reduced to a single character,
 * then the text is cut into lines and each line into fields. LoadCSV fetches the text and passes
 * it to Parse, and is itself what CSVUtil gets as its loader.
 */
#include "puzzle/tables/CSVLoader.h"

#include <stdexcept>
#include <vector>

#include "foundation/data/CSVUtil.h"
#include "platform/engine/Resources.h"

namespace {

std::vector<std::string> SplitAt(const std::string& line, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  // Running i up to size() closes the last piece: "a,,b" gives three pieces, "a," ends with an
  // empty one, and an empty line gives one empty piece.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == sep) {
      out.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

CSVTable CSVLoader::Parse(const std::string& text, const std::string& path) {
  // Every line end becomes one carriage return. A carriage-return/line-feed pair counts as one
  // line end: files saved on Windows would otherwise gain an empty line after every row.
  std::string normal;
  normal.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    normal += text[i] == '\n' ? '\r' : text[i];
  }
  // Blank lines are trimmed only at the ends; one between rows stays as a single empty piece,
  // which throws below if there are two or more headers.
  const size_t first = normal.find_first_not_of('\r');
  const size_t last = normal.find_last_not_of('\r');
  normal = first == std::string::npos ? std::string() : normal.substr(first, last - first + 1);

  CSVTable table;
  if (normal.empty()) return table;
  const std::vector<std::string> lines = SplitAt(normal, '\r');
  table.m_headers = SplitAt(lines[0], ',');
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::vector<std::string> pieces = SplitAt(lines[n], ',');
    if (pieces.size() < table.m_headers.size()) {
      // n + 1 counts the header line as 1, after trimming, so leading blank lines in the text are
      // not counted.
      throw std::invalid_argument("[CSVLoader] LoadCSV:: " + path + " line " + std::to_string(n + 1) + " has " +
                                  std::to_string(pieces.size()) + " fields for " +
                                  std::to_string(table.m_headers.size()) + " headers");
    }
    CSVRecord record;
    for (size_t i = 0; i < table.m_headers.size(); ++i) record.SetField(table.m_headers[i], pieces[i]);
    table.m_records.push_back(std::move(record));
  }
  return table;
}

CSVTable CSVLoader::LoadCSV(const std::string& path) {
  const auto asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) throw std::runtime_error("[CSVLoader] LoadCSV:: table resource missing: " + path);
  return Parse(asset->text(), path);
}

void CSVLoader::InstallAsTableLoader() {
  // A loader that is already set is kept.
  if (!CSVUtil::HasTableLoader()) CSVUtil::SetTableLoader(&CSVLoader::LoadCSV);
}
