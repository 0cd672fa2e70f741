#pragma once
// Files of the writable data folder and read-through copies of the packaged
// (read-only) folder: the first read of a packaged file fetches it and keeps
// a copy under the same relative path in the data folder; later reads take
// the copy, whatever the packaged file now holds.
//
// Every path stays inside the data folder (AssetFiles::Confine): one that
// leads elsewhere raises ArgumentError before anything is touched. Write
// failures inside ReadText, ReadBytes, WriteText and WriteBytes are reported
// (AssetFiles::ReportFailure) and the operation goes on; other failures reach
// the caller.

#include <optional>
#include <string>

#include "foundation/engine/AssetFiles.h"

namespace Korvi {

class StreamingAssetUtil {
 public:
  enum class LocationType : int { None = 0, PersistentData = 1, StreamingAssets = 2 };

  /// The persistent copy exists.
  static bool IsExists(const std::string& path);
  /// PersistentData when the persistent copy exists, else None.
  static LocationType GetLocations(const std::string& path);
  static void CreateDirectory(const std::string& path);
  /// Deletes the files directly inside the folder; a missing folder raises
  /// std::filesystem::filesystem_error.
  static void RemoveFiles(const std::string& path);
  /// A missing file is no error.
  static void RemoveFile(const std::string& filepath);
  /// The copy's content; else the packaged file's, saved as the copy (a write
  /// failure, such as a missing folder, is reported and the content still
  /// returned). A packaged file that cannot be fetched leaves an empty copy
  /// and gives nullopt; later reads then give the empty content. `clean`
  /// deletes the copy first.
  static std::optional<std::string> ReadText(const std::string& filepath, bool clean = false);
  static std::optional<Bytes> ReadBytes(const std::string& filepath, bool clean = false);
  /// Writes the file (a failure is reported) and returns its full path either way.
  static std::string WriteText(const std::string& filepath, const std::string& content);
  static std::string WriteBytes(const std::string& filepath, const Bytes& content);

  /// The full persistent path of `filepath`.
  static std::string PersistentPath(const std::string& filepath);
};

}  // namespace Korvi
