/*
 * Checks, against real files, a store that keeps each key as a file in a folder closed to other
 * users. The tests work on both sides of it: they call the store, and they also stat, rewrite,
 * replace or remove its files directly. That shows that the file decides what a read answers, even
 * after the store has already read it once. The mode and time checks rely on POSIX calls.
 */
#include "online/service/SecretStore.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder is cleared but not created, so the store has to make it and its 0700 mode is the
// store's own doing. The process id keeps test processes running side by side apart.
class SecretStoreTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder = (fs::temp_directory_path() / ("cushion-secrets-" + std::to_string(::getpid()))).string();
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string FileOf(const std::string& key) const { return folder + "/" + key; }
  void WriteOutside(const std::string& key, const std::string& value) const {
    std::ofstream(FileOf(key), std::ios::binary | std::ios::trunc) << value;
  }

  std::string folder;
};

TEST_F(SecretStoreTest, StoresPrivatelyAndReadsBackWhatWasSetOrTheStoredFallback) {
  SecretStore store(folder);
  EXPECT_EQ(store.Get("token"), std::nullopt);
  EXPECT_EQ(store.GetOrStore("token", "first"), "first");
  EXPECT_EQ(store.GetOrStore("token", "second"), "first") << "a stored value wins over the fallback";
  store.Set("token", "third");
  EXPECT_EQ(store.Get("token"), "third");
  EXPECT_EQ(SecretStore(folder).Get("token"), "third") << "another store over the folder reads the file";

  struct stat st {};
  ASSERT_EQ(::stat(FileOf("token").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  store.Delete("token");
  EXPECT_EQ(store.Get("token"), std::nullopt);
}

// A value read once is kept, but the file stays the truth: whatever changes it outside this
// store is what the next read answers.
TEST_F(SecretStoreTest, AReadAfterTheFileChangedOutsideAnswersTheFile) {
  struct Case {
    const char* name;
    std::function<void(SecretStoreTest&)> change;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"rewritten in place, same length", [](SecretStoreTest& t) { t.WriteOutside("token", "bbbb"); }, "bbbb"},
      {"rewritten longer", [](SecretStoreTest& t) { t.WriteOutside("token", "a much longer token"); },
       "a much longer token"},
      {"replaced by another store", [](SecretStoreTest& t) { SecretStore(t.folder).Set("token", "cccc"); }, "cccc"},
      {"removed", [](SecretStoreTest& t) { fs::remove(t.FileOf("token")); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    SecretStore store(folder);
    store.Set("token", "aaaa");
    ASSERT_EQ(store.Get("token"), "aaaa");
    // Written an hour ago, as a token is long before the calls that read it: a change now
    // gets another time even where file times tick coarsely.
    const struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    // Setting the time alone is not enough: the read that follows lets the store see the old time
    // before the change. A rewrite of the same length could otherwise look identical in both size
    // and time.
    ASSERT_EQ(::utimensat(AT_FDCWD, FileOf("token").c_str(), anHourAgo, 0), 0);
    ASSERT_EQ(store.Get("token"), "aaaa");
    c.change(*this);
    EXPECT_EQ(store.Get("token"), c.expected);
    // After a removal the fallback is stored and returned; in the other cases the changed file
    // wins over it.
    EXPECT_EQ(store.GetOrStore("token", "fallback"), c.expected.value_or("fallback"));
  }
}

TEST_F(SecretStoreTest, RefusesKeysThatCouldLeaveTheFolder) {
  SecretStore store(folder);
  // An empty key would name the folder itself, and the slashes would lead into other folders.
  // Reading has to refuse them as well as writing.
  for (const char* key : {"", "../up", "a/b", ".hidden"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(store.Get(key), std::invalid_argument);
    EXPECT_THROW(store.Set(key, "x"), std::invalid_argument);
  }
}

}  // namespace
