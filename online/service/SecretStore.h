#pragma once
// Small secrets (backend tokens) kept out of the preference store: one file per
// key in a folder of the data folder that only the user can read (0700 folder,
// 0600 files), replaced atomically so a crash never leaves half a token.
// Values are never logged.

#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>

class SecretStore {
 public:
  /// `folder` is created on first write.
  explicit SecretStore(std::string folder);

  /// "<data folder>/secure", in the application's persistent data folder.
  static std::string DefaultFolder();
  static std::string DataFolder();

  /// Read again only when the file changed on disk (each call to the backend reads the token, and
  /// opening the file took longer than the rest of building the call).
  std::optional<std::string> Get(const std::string& key) const;
  /// The stored value, or `fallback` stored and returned when nothing is stored:
  /// the preference store's reading rule.
  std::string GetOrStore(const std::string& key, const std::string& fallback);
  /// Throws std::runtime_error (naming the key, never the value) when the file cannot be written.
  void Set(const std::string& key, const std::string& value);
  void Delete(const std::string& key);

  const std::string& folder() const { return folder_; }

 private:
  // What a file held when it was last read or written, and which file that was: another
  // program replacing it, or changing it in place, changes the identity and it is read again.
  // File times tick coarsely, so a file another program changed shortly before it was read
  // could change again within the same tick: such a file is read again until it is older.
  struct Known {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool settled = false;  // written by this store, or modified well before it was read
    std::string value;
  };

  std::string PathOf(const std::string& key) const;

  std::string folder_;
  mutable std::mutex mutex_;
  mutable std::unordered_map<std::string, Known> known_;
};
