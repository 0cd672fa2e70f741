#pragma once
// Reads CSV files or text into rows of fields, with quoted fields and doubled
// quotes. Fields are separated at commas whatever delimiter is given (a ".tsv"
// file is still split at commas): the delimiter only decides which files are
// accepted. Line breaks of every kind are made CR LF first, and a text that ends
// with a line break gives a last, empty row.

#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace Korvi {

enum class Delimiter { Auto = 0, Comma = 1, Tab = 2 };

class DelimiterExtensions {
 public:
  /// ',' for Comma, '\t' for Tab; Auto raises GeneralError "Could not return char of `Delimiter.Auto`",
  /// any other value ArgumentOutOfRangeError naming "delimiter".
  static char ToChar(Delimiter delimiter);
};

class CSVParser {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  /// Reads the whole file (UTF-8) and parses it. With Auto the delimiter is estimated
  /// from the extension first. A missing or unreadable file raises GeneralError.
  static Rows LoadFromFile(const std::filesystem::path& path, Delimiter delimiter = Delimiter::Auto);
  /// The same on a worker thread; the future carries the rows or the error.
  static std::future<Rows> LoadFromFileAsync(const std::filesystem::path& path, Delimiter delimiter = Delimiter::Auto);
  /// Auto raises GeneralError "Delimiter estimation from string is not supported."
  static Rows LoadFromString(std::string_view text, Delimiter delimiter);
  static Rows Parse(std::string_view text, Delimiter delimiter);
  /// One line's fields: at each position an empty field (before a comma, CR or LF), a
  /// quoted field ("..." with "" inside), or an unquoted run; then at most one comma.
  /// Each "" in a value becomes ". A line ending in a comma has no empty last field.
  static std::vector<std::string> ParseLine(std::string_view line);
  /// Comma for ".csv", Tab for ".tsv" (any case); anything else raises GeneralError
  /// "Delimiter estimation failed. Unknown Extension: " followed by the extension.
  static Delimiter EstimateDelimiter(const std::filesystem::path& path);
  /// Every CR LF, lone CR and lone LF becomes CR LF.
  static std::string ConvertToCrlf(std::string_view text);
};

}  // namespace Korvi
