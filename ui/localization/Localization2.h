#pragma once
// Localization2: resolves display texts against the widget toolkit's
// localisation table. A display text is
//   - a part: "@key" is looked up with its "@"; anything else stands for itself;
//   - a block: parts joined by "|". 2 to 9 parts are a format part and 1 to 8
//     arguments, each resolved, put in for "{0}" to "{7}" as text (a specifier
//     such as "{0:N0}" does not reformat them); 1 part, or 10 and more, give
//     the resolved first part only;
//   - a text: blocks joined by "|||", resolved one by one and joined by "\n".
//
// Formatting never fails: a placeholder without its argument, or a lone
// brace, stays as written. Table texts (and those of an alternative language
// pack, which comes from the writable data folder) are data here, never
// anything that can make the format throw.
//
// The settings asset names an alternative language pack; it is read only
// through StreamingAssetUtil::ReadBytes, which keeps the path inside the data
// folder.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Korvi {

class Localization2 {
 public:
  /// Path of an alternative language pack, relative to the data and streaming folders; empty: none.
  std::string languagePackFilepath;
  /// Identify the spreadsheet the table is downloaded from in the editor; not read at run time.
  std::string sheedId, workSheetName;
  std::string sheetDownloadFilepath = "Assets/KORVI/Resources/Localization.csv";

  /// The alternative table loader: ignores the name asked for and answers the
  /// bytes of the pack named by the settings asset, or nothing.
  static std::function<std::optional<std::string>(const std::string& name)> loadFunction;

  static Localization2& instance();
  void FromJson(const nlohmann::ordered_json& json);

  static std::string Get(std::string_view text);
  static std::string GetTextMulti(std::string_view block);
  static std::string GetTextSingle(std::string_view part);
  /// Installs loadFunction as the table's loader when a pack is named; `force` has no effect.
  static bool SetLoadFunction(bool force);
  /// Forgets the loaded table (the next lookup loads it again), then SetLoadFunction(false).
  static void ReloadData();

  /// "{0}" .. "{7}" (with any ",alignment" or ":format" inside the braces) replaced by the
  /// arguments as text; "{{" and "}}" are single braces; anything else stays as written.
  static std::string FormatLenient(std::string_view format, const std::string* args, int count);
};

}  // namespace Korvi
