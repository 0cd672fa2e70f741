#pragma once
// The writable copy of a database packaged with the game.

#include <string>

class SQLiteUtil {
 public:
  /// "URI=file:" followed by the path of the writable copy (making the copy when missing).
  static std::string GetConnectionString(const std::string& file);

  /// The path of the writable copy in the data folder, copying the packaged file there first
  /// when no copy exists. The copy goes through a temporary file renamed into place, so an
  /// interrupted copy never leaves a partial database behind; when the packaged file is missing
  /// or cannot be read nothing is created (a later run copies it once it is there), and the
  /// failure is logged with both paths. The path is returned in every case but one: when the
  /// copy cannot be written (a full or read-only data folder), the packaged file's own path.
  static std::string CheckDataFile(const std::string& file);

  /// Deletes the writable copy when it exists.
  static void DeleteDataFile(const std::string& file);

  /// Where the copy lives: the file name joined to the data folder. Refuses names that would
  /// leave that folder (std::invalid_argument).
  static std::string DataFilePath(const std::string& file);
};
