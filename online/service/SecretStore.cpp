/*
 * Keeps each value in a file of its own and remembers what it last read or wrote, so that a
 * repeated Get usually costs one stat instead of an open and a read. Set writes a temporary file,
 * renames it over the real one and records the new file's identity. Get returns a remembered value
 * only while device, inode, size and modification time still match. One mutex guards the
 * remembered values, which the const Get updates as well.
 */
#include "online/service/SecretStore.h"

#include "platform/engine/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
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
  // The loop above lets dots through, so it is this check that turns away "." and "..".
  if (key.front() == '.') throw std::invalid_argument("SecretStore: key starting with a dot");
  return folder_ + "/" + key;
}

namespace {

long long ModifiedNs(const struct stat& st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool Same(const struct stat& st, dev_t device, ino_t inode, off_t size, long long modifiedNs) {
  return st.st_dev == device && st.st_ino == inode && st.st_size == size && ModifiedNs(st) == modifiedNs;
}

// Far longer than any file system's time tick.
constexpr long long kSettleNs = 2'000'000'000LL;

// A file modified at second 10 counts as settled once the clock is past second 12; one whose time
// lies in the future does not.
bool Settled(const struct stat& st) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return ModifiedNs(st) + kSettleNs < static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

std::optional<std::string> SecretStore::Get(const std::string& key) const {
  const std::string path = PathOf(key);
  std::lock_guard lock(mutex_);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    known_.erase(key);
    return std::nullopt;
  }
  if (auto it = known_.find(key); it != known_.end() && it->second.settled &&
                                   Same(st, it->second.device, it->second.inode, it->second.size, it->second.modifiedNs))
    return it->second.value;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    known_.erase(key);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Looked at again after reading: a file replaced meanwhile is not taken for the one read.
  struct stat after {};
  if (::stat(path.c_str(), &after) == 0 && Same(after, st.st_dev, st.st_ino, st.st_size, ModifiedNs(st)))
    known_[key] = Known{st.st_dev, st.st_ino, st.st_size, ModifiedNs(st), Settled(st), text.str()};
  else
    known_.erase(key);
  return text.str();
}

std::string SecretStore::GetOrStore(const std::string& key, const std::string& fallback) {
  // An empty stored value counts as stored: the optional then holds an empty string, and the
  // fallback is not written.
  if (auto value = Get(key)) return *value;
  Set(key, fallback);
  return fallback;
}

void SecretStore::Set(const std::string& key, const std::string& value) {
  const std::string path = PathOf(key);
  std::error_code ec;
  // The error code is not looked at, because a folder that could not be made shows up as the
  // failing open below.
  fs::create_directories(folder_, ec);
  ::chmod(folder_.c_str(), 0700);
  // In the same folder as the target, since a rename replaces a file in one step only within one
  // file system.
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("SecretStore: cannot write " + key);
  ::fchmod(fd, 0600);
  std::size_t done = 0;
  // A write may take fewer bytes than asked: after 10 of 30, the next round starts at byte 10 with
  // 20 left. An empty value skips the loop and leaves an empty file.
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
  // What this store wrote it knows; the file it renamed into place is the one to watch.
  std::lock_guard lock(mutex_);
  struct stat st {};
  // A different size means that another file is already in place; it is then forgotten here and
  // read by the next Get.
  if (::stat(path.c_str(), &st) == 0 && st.st_size == static_cast<off_t>(value.size()))
    known_[key] = Known{st.st_dev, st.st_ino, st.st_size, ModifiedNs(st), true, value};
  else
    known_.erase(key);
}

void SecretStore::Delete(const std::string& key) {
  const std::string path = PathOf(key);
  ::unlink(path.c_str());
  std::lock_guard lock(mutex_);
  known_.erase(key);
}
