/*
 * Turns CSV text into rows of string fields in three passes: line breaks are unified, the text is
 * cut at them, and each piece is split into fields. The file and string loaders settle the
 * delimiter and then hand the whole text to Parse. No state is kept between calls, so the async
 * loader can run the same code on another thread.
 */
#include "foundation/data/CSVParser.h"

#include <fstream>
#include <sstream>

#include "foundation/runtime/Errors.h"

namespace Korvi {

char DelimiterExtensions::ToChar(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Comma:
      return ',';
    case Delimiter::Tab:
      return '\t';
    case Delimiter::Auto:
      throw GeneralError("Could not return char of `Delimiter.Auto`");
  }
  throw ArgumentOutOfRangeError("delimiter");
}

std::string CSVParser::ConvertToCrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // Skips the LF of a pair so that CR LF counts as one break; "a\r\r\nb" holds two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> CSVParser::ParseLine(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  const std::size_t n = line.size();
  auto unquote = [](std::string_view v) {
    std::string out;
    for (std::size_t k = 0; k < v.size(); ++k) {
      out += v[k];
      if (v[k] == '"' && k + 1 < v.size() && v[k + 1] == '"') ++k;
    }
    return out;
  };
  // Each pass starts where a field starts: "a,,b" gives "a", an empty field and "b".
  while (i < n) {
    const char c = line[i];
    if (c == ',' || c == '\r' || c == '\n') {
      // An empty field; only a comma is consumed.
      if (c != ',') break;
      fields.emplace_back();
      ++i;
      continue;
    }
    bool matched = false;
    if (c == '"') {
      // A quoted field needs at least one content unit before its closing quote.
      std::size_t k = i + 1;
      std::size_t contentUnits = 0;
      while (k < n) {
        if (line[k] != '"') {
          ++k;
          ++contentUnits;
          continue;
        }
        // A doubled quote is content and does not close the field: "a""b" in quotes reads as a"b.
        if (k + 1 < n && line[k + 1] == '"') {
          k += 2;
          ++contentUnits;
          continue;
        }
        break;
      }
      // Without a closing quote the text is read again as an unquoted run, its opening quote kept.
      if (k < n && line[k] == '"' && contentUnits > 0) {
        fields.push_back(unquote(line.substr(i + 1, k - i - 1)));
        i = k + 1;
        matched = true;
      }
    }
    if (!matched) {
      std::size_t k = i;
      while (k < n && line[k] != ',' && line[k] != '\r' && line[k] != '\n') ++k;
      fields.push_back(unquote(line.substr(i, k - i)));
      i = k;
    }
    // Takes the separator with its field; left in place, "a,b" would gain an empty field in the
    // middle.
    if (i < n && line[i] == ',') ++i;
  }
  return fields;
}

CSVParser::Rows CSVParser::Parse(std::string_view text, Delimiter) {
  const std::string crlf = ConvertToCrlf(text);
  Rows rows;
  std::size_t start = 0;
  // The piece after the last break is also a row, so empty text gives one row without fields.
  while (true) {
    const std::size_t at = crlf.find("\r\n", start);
    if (at == std::string::npos) {
      rows.push_back(ParseLine(std::string_view(crlf).substr(start)));
      break;
    }
    rows.push_back(ParseLine(std::string_view(crlf).substr(start, at - start)));
    start = at + 2;
  }
  return rows;
}

CSVParser::Rows CSVParser::LoadFromString(std::string_view text, Delimiter delimiter) {
  if (delimiter == Delimiter::Auto) throw GeneralError("Delimiter estimation from string is not supported.");
  return Parse(text, delimiter);
}

Delimiter CSVParser::EstimateDelimiter(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  std::string lower = ext;
  // Lowers ASCII letters only; `ext` keeps its own case for the error message.
  for (auto& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  if (lower == ".csv") return Delimiter::Comma;
  if (lower == ".tsv") return Delimiter::Tab;
  throw GeneralError("Delimiter estimation failed. Unknown Extension: " + ext);
}

CSVParser::Rows CSVParser::LoadFromFile(const std::filesystem::path& path, Delimiter delimiter) {
  if (delimiter == Delimiter::Auto) delimiter = EstimateDelimiter(path);
  // Binary mode leaves line breaks untouched for ConvertToCrlf.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GeneralError("Could not read the file: " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw GeneralError("Could not read the file: " + path.string());
  return Parse(text.str(), delimiter);
}

std::future<CSVParser::Rows> CSVParser::LoadFromFileAsync(const std::filesystem::path& path, Delimiter delimiter) {
  // The path is captured by copy because the task may outlive the caller's argument. Destroying
  // the returned future waits for the load to finish.
  return std::async(std::launch::async, [path, delimiter] { return LoadFromFile(path, delimiter); });
}

}  // namespace Korvi
