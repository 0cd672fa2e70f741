#pragma once
// The key-value preference store: typed int, float and string entries kept in
// memory and written to an SQLite file in the data folder ("prefs.sqlite") in
// one transaction per save, so that a crash or a kill leaves either the old
// or the new values, never a mix. Saved by Save, when the game pauses or
// quits, and at the end of every frame that changed something (or deferred
// a write, see WriteLater).
//
// Reading a key stored with another type answers the default, as the
// original engine does. A store file that is damaged (corrupt, or not ours)
// is logged and renamed aside ("prefs.sqlite.bad-<time>"), never deleted, and
// the game starts with an empty store. A store that cannot be written (a
// full or read-only disk) stays where it is: its values are read when they
// can be, and the game runs on without saving (CanSave is false).

#include <functional>
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Defers a write that costs too much to make on every change (a long text hashed whole):
  /// `write` sets the entries `keys`, and no other. It runs once, when the store next saves or
  /// when one of `keys` is next read, written or deleted, whichever comes first, so that every
  /// reader and every save finds the store as though it had run at once; a kill before the
  /// next save loses it exactly as it would lose an entry set at once. A second deferred write
  /// of the same keys replaces the first. Emptying the store (DeleteAll) or opening it again
  /// drops it, as either would drop the entries it writes.
  static void WriteLater(std::vector<std::string> keys, std::function<void()> write);
  /// Makes every deferred write now.
  static void WriteDeferred();
  /// Writes pending changes, deferred writes first. False (with one error line per failing streak)
  /// when the file cannot be written; the values stay in memory and the next
  /// save tries again.
  static bool Save();
  /// False when the store is not open for writing or its last save failed.
  static bool CanSave();

  // Engine-internal.
  /// Opens (or creates) the store file and loads it, replacing what is in memory.
  static void Open(const std::string& file);
  static void Close();
  static void FlushIfChanged();
  static bool HasUnsavedChanges();
  static const std::string& filePath();
};

}  // namespace engine
