/*
 * Resolves a display text in layers: Get splits it into blocks, GetTextMulti splits a block into
 * parts, GetTextSingle looks up the keys, and FormatLenient puts the arguments into the format.
 * Splitting comes before lookup, so bars inside a table text are plain characters. Separately,
 * SetLoadFunction can hand the table a loader that reads the pack named by the shared instance's
 * settings.
 */
#include "ui/localization/Localization2.h"

#include <array>
#include <exception>

#include "foundation/engine/StreamingAssetUtil.h"
#include "framework/core/Singleton.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Localization.h"

namespace Korvi {

namespace {

constexpr int kMaxArguments = 8;
// The format part plus its arguments.
constexpr int kMaxBlockParts = kMaxArguments + 1;

std::optional<std::string> ReadLanguagePack(const std::string&) {
  const std::string path = Localization2::instance().languagePackFilepath;
  try {
    auto bytes = StreamingAssetUtil::ReadBytes(path, false);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  } catch (const std::exception& e) {
    // A path that leaves the data folder is refused before anything is read.
    engine::Log::Warning("[Localization2] language pack refused: " + path + " (" + e.what() + ")");
    return std::nullopt;
  }
}

}  // namespace

std::function<std::optional<std::string>(const std::string&)> Localization2::loadFunction = ReadLanguagePack;

Localization2& Localization2::instance() { return SingletonSO<Localization2>::instance(); }

void Localization2::FromJson(const nlohmann::ordered_json& json) {
  languagePackFilepath = json.value("languagePackFilepath", languagePackFilepath);
  sheedId = json.value("sheedId", sheedId);
  workSheetName = json.value("workSheetName", workSheetName);
  sheetDownloadFilepath = json.value("sheetDownloadFilepath", sheetDownloadFilepath);
}

std::string Localization2::Get(std::string_view text) {
  if (text.empty()) return std::string(text);
  if (text.find('|') == std::string_view::npos) return GetTextSingle(text);
  // Tested before splitting because "|||" also contains the single bar that GetTextMulti splits
  // on.
  if (text.find("|||") == std::string_view::npos) return GetTextMulti(text);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t end = text.find("|||", start);
    out += GetTextMulti(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    out += '\n';
    // Matches run from the left: "a||||b" gives the blocks "a" and "|b", and the second has an
    // empty format, so the result is "a" and an empty line.
    start = end + 3;
  }
  return out;
}

std::string Localization2::GetTextMulti(std::string_view block) {
  // Parts beyond the ninth are only counted: such a block shows its first part alone.
  std::array<std::string_view, kMaxBlockParts> parts;
  int count = 0;
  size_t start = 0;
  while (true) {
    size_t end = block.find('|', start);
    std::string_view part = block.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (count < kMaxBlockParts) parts[static_cast<size_t>(count)] = part;
    // Counting goes on past the array's end, so an oversized block can be told from one with
    // exactly nine parts.
    ++count;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (count < 2 || count > kMaxBlockParts) return GetTextSingle(parts[0]);
  std::array<std::string, kMaxArguments> args;
  for (int i = 1; i < count; ++i) args[static_cast<size_t>(i - 1)] = GetTextSingle(parts[static_cast<size_t>(i)]);
  // Arguments are shifted down by one: parts[1] is args[0] and fills "{0}".
  return FormatLenient(GetTextSingle(parts[0]), args.data(), count - 1);
}

std::string Localization2::GetTextSingle(std::string_view part) {
  // An "@" counts only as the first character; " @key" is returned unchanged.
  if (part.empty() || part.front() != '@') return std::string(part);
  return engine::ui::Localization::Get(std::string(part), true);
}

// Makes one pass from left to right and never rescans inserted text, so braces inside an argument
// stay literal. With the single argument "3", "{0} of {1}" becomes "3 of {1}".
std::string Localization2::FormatLenient(std::string_view format, const std::string* args, int count) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    // Pairs are taken before placeholders, so "{{0}}" comes out as "{0}" whatever the arguments
    // are.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos) {
        std::string_view inside = format.substr(i + 1, close - i - 1);
        size_t digits = 0;
        while (digits < inside.size() && inside[digits] >= '0' && inside[digits] <= '9') ++digits;
        // The limit of two digits keeps stoi within range; "{007}" is therefore left as written.
        bool wellFormed =
            digits > 0 && digits <= 2 && (digits == inside.size() || inside[digits] == ',' || inside[digits] == ':');
        if (wellFormed) {
          int index = std::stoi(std::string(inside.substr(0, digits)));
          if (index < count) {
            out += args[index];
            i = close + 1;
            continue;
          }
        }
      }
    }
    // A rejected "{" is copied alone and scanning resumes just after it, so a placeholder further
    // in still counts: "{x{0}}" with "5" gives "{x5}".
    out += c;
    ++i;
  }
  return out;
}

bool Localization2::SetLoadFunction(bool) {
  // With no pack named, whichever loader the table already has stays in place.
  if (instance().languagePackFilepath.empty()) return false;
  engine::ui::Localization::SetLoader(loadFunction);
  return true;
}

void Localization2::ReloadData() {
  engine::ui::Localization::Reload();
  SetLoadFunction(false);
}

}  // namespace Korvi
