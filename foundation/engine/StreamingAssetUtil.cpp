/*
 * Reads, writes and deletes files below the persistent data folder, filling it from the packaged
 * files on demand. The public calls turn their relative path into a full one through
 * PersistentPath before they touch the disk. Both read forms go through ReadThrough and both write
 * forms through WriteReported, so text and bytes differ only in the conversion at the edge.
 */
#include "foundation/engine/StreamingAssetUtil.h"

#include <filesystem>

#include "platform/engine/Application.h"

namespace Korvi {
namespace fs = std::filesystem;

std::string StreamingAssetUtil::PersistentPath(const std::string& filepath) {
  return AssetFiles::Confine(engine::Application::persistentDataPath(), filepath);
}

bool StreamingAssetUtil::IsExists(const std::string& path) { return GetLocations(path) != LocationType::None; }

StreamingAssetUtil::LocationType StreamingAssetUtil::GetLocations(const std::string& path) {
  int flags = static_cast<int>(LocationType::None);
  // Only the persistent copy is looked for, so a packaged file that has not been read yet gives
  // None, and IsExists is false for it.
  if (AssetFiles::FileExists(PersistentPath(path))) flags |= static_cast<int>(LocationType::PersistentData);
  return static_cast<LocationType>(flags);
}

void StreamingAssetUtil::CreateDirectory(const std::string& path) {
  std::string full = PersistentPath(path);
  // Missing parent folders are created along the way.
  if (!fs::is_directory(full)) fs::create_directories(full);
}

void StreamingAssetUtil::RemoveFiles(const std::string& path) {
  // Subfolders and their contents stay.
  for (const auto& entry : fs::directory_iterator(PersistentPath(path)))
    if (entry.is_regular_file()) fs::remove(entry.path());
}

void StreamingAssetUtil::RemoveFile(const std::string& filepath) {
  std::string full = PersistentPath(filepath);
  if (AssetFiles::FileExists(full)) fs::remove(full);
}

namespace {

/// The six read-through steps, shared by the text and byte forms.
std::optional<Bytes> ReadThrough(const std::string& filepath, bool clean) {
  std::string local = StreamingAssetUtil::PersistentPath(filepath);
  // The old copy goes before the fetch is tried, so a clean read that then fails to fetch has lost
  // the earlier content.
  if (clean && AssetFiles::FileExists(local)) fs::remove(local);
  if (AssetFiles::FileExists(local)) return AssetFiles::ReadAll(local);
  AssetFiles::FetchResult fetched = AssetFiles::FetchPackaged(filepath);
  if (fetched.error.empty() && fetched.content) {
    try {
      AssetFiles::WriteAll(local, *fetched.content);
    } catch (const std::exception& e) {
      AssetFiles::ReportFailure(e);
    }
    // If saving failed there is no copy to find, and the next read fetches again.
    return fetched.content;
  }
  try {
    // The empty copy stops later reads at the existence check above, so the fetch is not tried
    // again until the copy is removed or `clean` is passed.
    AssetFiles::WriteAll(local, {});
  } catch (const std::exception& e) {
    AssetFiles::ReportFailure(e);
  }
  return std::nullopt;
}

std::string WriteReported(const std::string& filepath, const Bytes& content) {
  // Resolved outside the try, so a path that leads out of the folder raises to the caller instead
  // of merely being reported.
  std::string path = StreamingAssetUtil::PersistentPath(filepath);
  try {
    AssetFiles::WriteAll(path, content);
  } catch (const std::exception& e) {
    AssetFiles::ReportFailure(e);
  }
  return path;
}

}  // namespace

std::optional<std::string> StreamingAssetUtil::ReadText(const std::string& filepath, bool clean) {
  auto bytes = ReadThrough(filepath, clean);
  if (!bytes) return std::nullopt;
  return AssetFiles::ToText(*bytes);
}

std::optional<Bytes> StreamingAssetUtil::ReadBytes(const std::string& filepath, bool clean) {
  return ReadThrough(filepath, clean);
}

std::string StreamingAssetUtil::WriteText(const std::string& filepath, const std::string& content) {
  return WriteReported(filepath, AssetFiles::ToBytes(content));
}

std::string StreamingAssetUtil::WriteBytes(const std::string& filepath, const Bytes& content) {
  return WriteReported(filepath, content);
}

}  // namespace Korvi
