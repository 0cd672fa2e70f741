#include "online/service/SecretStore.h"

#include "platform/engine/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

SecretStore::SecretStore(std::string folder) : folder_(std::move(folder)) {}

std::string SecretStore::DataFolder() {
  const std::string& path = engine::Application::persistentDataPath();
  return path.empty() ? engine::Application::ResolveDataPath() : path;
}

std::string SecretStore::DefaultFolder() { return DataFolder() + "/secure"; }

std::string SecretStore::PathOf(const std::string& key) const {
  // Keys are fixed names of this program; anything else could leave the folder.
  if (key.empty()) throw std::invalid_argument("SecretStore: empty key");
  for (char c : key) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) throw std::invalid_argument("SecretStore: key with a character outside A-Z a-z 0-9 _ .");
  }
  if (key.front() == '.') throw std::invalid_argument("SecretStore: key starting with a dot");
  return folder_ + "/" + key;
}

std::optional<std::string> SecretStore::Get(const std::string& key) const {
  std::ifstream in(PathOf(key), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string SecretStore::GetOrStore(const std::string& key, const std::string& fallback) {
  if (auto value = Get(key)) return *value;
  Set(key, fallback);
  return fallback;
}

void SecretStore::Set(const std::string& key, const std::string& value) {
  const std::string path = PathOf(key);
  std::error_code ec;
  fs::create_directories(folder_, ec);
  ::chmod(folder_.c_str(), 0700);
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("SecretStore: cannot write " + key);
  ::fchmod(fd, 0600);
  std::size_t done = 0;
  while (done < value.size()) {
    ssize_t n = ::write(fd, value.data() + done, value.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      throw std::runtime_error("SecretStore: cannot write " + key);
    }
    done += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw std::runtime_error("SecretStore: cannot replace " + key);
  }
}

void SecretStore::Delete(const std::string& key) { ::unlink(PathOf(key).c_str()); }
