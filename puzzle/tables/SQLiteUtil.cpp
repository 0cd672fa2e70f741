#include "puzzle/tables/SQLiteUtil.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {

// Only a plain file name is joined to a folder: no separators, no "..", nothing absolute.
void CheckPlainName(const std::string& file) {
  const fs::path p(file);
  if (file.empty() || p.is_absolute() || p.has_parent_path() || file == "." || file == "..") {
    throw std::invalid_argument("[SQLiteUtil] not a plain file name: " + file);
  }
}

}  // namespace

std::string SQLiteUtil::DataFilePath(const std::string& file) {
  CheckPlainName(file);
  return (fs::path(engine::Application::persistentDataPath()) / file).string();
}

std::string SQLiteUtil::GetConnectionString(const std::string& file) { return "URI=file:" + CheckDataFile(file); }

std::string SQLiteUtil::CheckDataFile(const std::string& file) {
  const std::string destination = DataFilePath(file);
  std::error_code ec;
  if (fs::exists(destination, ec)) return destination;

  // The packaged folder is a plain folder on the desktop; there is no compressed package to
  // read through a web request.
  const fs::path source = fs::path(engine::Application::streamingAssetsPath()) / file;
  if (!fs::is_regular_file(source, ec)) {
    engine::Log::Error("[SQLiteUtil] CheckDataFile:: packaged file missing: " + source.string());
    return destination;
  }
  const fs::path temp = destination + ".tmp";
  fs::create_directories(fs::path(destination).parent_path(), ec);
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, destination, ec);
  if (ec) {
    fs::remove(temp, ec);
    // A data folder that cannot be written must not take the stages away: the
    // packaged file is read where it is (it is only ever opened read-only).
    engine::Log::Error("[SQLiteUtil] CheckDataFile:: cannot copy " + source.string() + " to " + destination +
                       "; the packaged file is read in place");
    return source.string();
  }
  return destination;
}

void SQLiteUtil::DeleteDataFile(const std::string& file) {
  std::error_code ec;
  fs::remove(DataFilePath(file), ec);
}
