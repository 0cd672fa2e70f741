#pragma once
// Small secrets (backend tokens) kept out of the preference store: one file per
// key in a folder of the data folder that only the user can read (0700 folder,
// 0600 files), replaced atomically so a crash never leaves half a token.
// Values are never logged.

#include <optional>
#include <string>

class SecretStore {
 public:
  /// `folder` is created on first write.
  explicit SecretStore(std::string folder);

  /// "<data folder>/secure", in the application's persistent data folder.
  static std::string DefaultFolder();
  static std::string DataFolder();

  std::optional<std::string> Get(const std::string& key) const;
  /// The stored value, or `fallback` stored and returned when nothing is stored:
  /// the preference store's reading rule.
  std::string GetOrStore(const std::string& key, const std::string& fallback);
  /// Throws std::runtime_error (naming the key, never the value) when the file cannot be written.
  void Set(const std::string& key, const std::string& value);
  void Delete(const std::string& key);

  const std::string& folder() const { return folder_; }

 private:
  std::string PathOf(const std::string& key) const;
  std::string folder_;
};
