#include "platform/engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {
namespace {

// "CSHN": marks the file as ours, so that a foreign database is not taken for a store.
constexpr int kApplicationId = 0x4353484E;

using Value = std::variant<int, float, std::string>;

struct Store {
  std::string file;
  sqlite3* db = nullptr;
  // Prepared on the first save and kept while the file is open: a save comes
  // at the end of any frame that changed a key.
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  // Hashed: thousands of keys share a long prefix, which makes every tree lookup
  // compare long strings. Nothing reads them in key order but Save, which sorts.
  std::unordered_map<std::string, Value> values;
  std::unordered_set<std::string> changed;  // keys written or deleted since the last save
  struct Deferred {
    std::vector<std::string> keys;
    std::function<void()> write;
  };
  std::vector<Deferred> deferred;  // writes asked for by WriteLater, not made yet
  bool clearAll = false;
  bool failing = false;
};

Store& S() {
  static Store store;
  return store;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Prepared(sqlite3* db, sqlite3_stmt*& st, const char* sql) {
  return st || sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
}

// Runs a statement without results and leaves it ready for the next run.
bool Run(sqlite3_stmt* st) {
  const bool done = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_reset(st);
  return done;
}

void FinalizeStatements(Store& s) {
  for (sqlite3_stmt** st : {&s.begin, &s.commit, &s.put, &s.del}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Sets the store aside under a new name, never deleting it. False, with the
// file left where it was, when the rename fails.
bool SetAside(const std::string& file, const std::string& why) {
  std::string aside = file + ".bad-" + Timestamp();
  for (int n = 1; std::filesystem::exists(aside); ++n) aside = file + ".bad-" + Timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Error("The preference store " + file + " cannot be read (" + why + ") and cannot be moved aside (" +
               ec.message() + "); it is left in place and preferences will not be kept");
    return false;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"})
    if (std::filesystem::exists(file + suffix)) std::filesystem::rename(file + suffix, aside + suffix, ec);
  Log::Error("The preference store " + file + " cannot be read (" + why + "); it was moved to " + aside +
             " and the game starts with empty preferences");
  return true;
}

// Why a store file could not be used; `corrupt` only when its content is
// damaged or not ours, the one case where setting it aside can help. A full,
// read-only or unopenable disk leaves an intact store that a later run reads.
struct OpenFailure {
  std::string why;
  bool corrupt = false;
  explicit operator bool() const { return !why.empty(); }
};

OpenFailure Failure(sqlite3* db, const std::string& what = "") {
  const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
  std::string why = db ? sqlite3_errmsg(db) : "out of memory";
  return {what.empty() ? why : what + ": " + why, code == SQLITE_CORRUPT || code == SQLITE_NOTADB};
}

// Loads every row into s.values; a row that cannot be read (a NULL key, which
// the table forbids but a damaged or foreign writer may leave) is skipped and logged.
OpenFailure LoadRows(Store& s) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1, &st, nullptr) != SQLITE_OK)
    return Failure(s.db);
  int rc;
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!keyText) {
      ++skipped;
      continue;
    }
    std::string key = keyText;
    switch (sqlite3_column_int(st, 1)) {
      case 0:
        s.values[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        break;
      case 1:
        s.values[key] = static_cast<float>(sqlite3_column_double(st, 3));
        break;
      default: {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
        s.values[key] = std::string(text ? text : "");
      }
    }
  }
  OpenFailure failure = rc == SQLITE_DONE ? OpenFailure{} : Failure(s.db);
  sqlite3_finalize(st);
  if (skipped > 0)
    Log::Warning("The preference store " + s.file + " has " + std::to_string(skipped) +
                 " unreadable row(s) without a key; they were skipped");
  return failure;
}

// Opens and checks the file with `flags` (read-write and create, or read-only
// as `uri`); fills s.values, or answers why it could not, with s.db closed.
OpenFailure TryOpen(Store& s, int flags, const std::string& uri = "") {
  const std::string& name = uri.empty() ? s.file : uri;
  if (sqlite3_open_v2(name.c_str(), &s.db, flags, nullptr) != SQLITE_OK) {
    OpenFailure failure = Failure(s.db, "open failed");
    sqlite3_close(s.db);
    s.db = nullptr;
    return failure;
  }
  sqlite3_busy_timeout(s.db, 2000);
  const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
  sqlite3_stmt* st = nullptr;
  auto scalar = [&](const char* sql, long long& out) {
    if (sqlite3_prepare_v2(s.db, sql, -1, &st, nullptr) != SQLITE_OK) return Failure(s.db);
    int rc = sqlite3_step(st);
    out = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    std::string text =
        rc == SQLITE_ROW && sqlite3_column_text(st, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    OpenFailure failure = rc == SQLITE_ROW || rc == SQLITE_DONE ? OpenFailure{} : Failure(s.db);
    sqlite3_finalize(st);
    if (!failure && std::string(sql).rfind("PRAGMA quick_check", 0) == 0 && text != "ok")
      return OpenFailure{"integrity check: " + text, true};
    return failure;
  };
  long long tables = 0, appId = 0, ignored = 0;
  OpenFailure failure = scalar("SELECT count(*) FROM sqlite_master", tables);
  if (!failure) failure = scalar("PRAGMA application_id", appId);
  if (!failure && tables > 0) failure = scalar("PRAGMA quick_check", ignored);
  if (!failure && tables > 0 && appId != kApplicationId) failure = {"not a preference store", true};
  if (!failure && tables == 0 && writable) {
    std::string create = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                         "; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                         "ivalue INTEGER, fvalue REAL, svalue TEXT);";
    if (!Exec(s.db, create.c_str())) failure = Failure(s.db);
  }
  if (!failure && writable && !Exec(s.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"))
    failure = Failure(s.db);
  if (!failure && tables > 0) failure = LoadRows(s);
  if (failure) {
    sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
  }
  return failure;
}

// The store's values for a run that cannot write them: read without writing
// anything beside the file (a full disk has no room for the WAL's side files).
void LoadReadOnly(Store& s) {
  for (const std::string& uri : {std::string(), "file:" + s.file + "?immutable=1"}) {
    int flags = SQLITE_OPEN_READONLY | (uri.empty() ? 0 : SQLITE_OPEN_URI);
    if (!TryOpen(s, flags, uri)) {
      sqlite3_close(s.db);  // nothing is written through it
      s.db = nullptr;
      Log::Info("The preference store " + s.file + " was read (" + std::to_string(s.values.size()) +
                " entries) and is left in place");
      return;
    }
  }
}

void MarkChanged(const std::string& key) { S().changed.insert(key); }

// Makes the deferred write that covers `key`, if any, before the key is touched. Taken out of
// the list first, so that its own writes of the key find nothing left to make.
void WriteDeferredFor(const std::string& key) {
  std::vector<Store::Deferred>& deferred = S().deferred;
  if (deferred.empty()) return;
  for (auto it = deferred.begin(); it != deferred.end(); ++it) {
    if (std::find(it->keys.begin(), it->keys.end(), key) == it->keys.end()) continue;
    std::function<void()> write = std::move(it->write);
    deferred.erase(it);
    write();
    return;
  }
}

}  // namespace

void PlayerPrefs::Open(const std::string& file) {
  Close();
  Store& s = S();
  s.file = file;
  s.values.clear();
  s.changed.clear();
  s.deferred.clear();
  s.clearAll = false;
  s.failing = false;
  std::error_code ec;
  bool existed = std::filesystem::exists(file, ec);
  if (existed && std::filesystem::file_size(file, ec) == 0 && !ec)
    Log::Warning("The preference store " + file + " is empty; the game starts with empty preferences");
  OpenFailure failure = TryOpen(s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!failure) return;
  if (failure.corrupt && existed && std::filesystem::exists(file, ec)) {
    if (!SetAside(file, failure.why)) return;
    failure = TryOpen(s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!failure) return;
    Log::Error("The preference store " + file + " cannot be opened (" + failure.why +
               "); preferences will not be kept");
    return;
  }
  Log::Error("The preference store " + file + " cannot be opened for writing (" + failure.why +
             "); preferences will not be kept");
  if (existed) LoadReadOnly(s);
}

void PlayerPrefs::Close() {
  Store& s = S();
  FinalizeStatements(s);
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  WriteDeferredFor(key);
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  WriteDeferredFor(key);
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  WriteDeferredFor(key);
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

namespace {
// A key set to the value it already holds is not written again: many callers
// store a whole record of keys whenever one of them changes.
template <class T>
void Put(const std::string& key, T value) {
  WriteDeferredFor(key);
  auto [it, added] = S().values.try_emplace(key, value);
  if (!added) {
    if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
    it->second = std::move(value);
  }
  MarkChanged(key);
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
  WriteDeferredFor(key);
  return S().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  WriteDeferredFor(key);
  if (S().values.erase(key)) MarkChanged(key);
}

void PlayerPrefs::DeleteAll() {
  Store& s = S();
  s.values.clear();
  s.changed.clear();
  s.deferred.clear();
  s.clearAll = true;
}

void PlayerPrefs::WriteLater(std::vector<std::string> keys, std::function<void()> write) {
  std::vector<Store::Deferred>& deferred = S().deferred;
  for (Store::Deferred& d : deferred) {
    if (d.keys != keys) continue;
    d.write = std::move(write);
    return;
  }
  deferred.push_back({std::move(keys), std::move(write)});
}

void PlayerPrefs::WriteDeferred() {
  std::vector<Store::Deferred>& deferred = S().deferred;
  while (!deferred.empty()) {
    std::function<void()> write = std::move(deferred.front().write);
    deferred.erase(deferred.begin());
    write();
  }
}

bool PlayerPrefs::HasUnsavedChanges() { return S().clearAll || !S().changed.empty() || !S().deferred.empty(); }

const std::string& PlayerPrefs::filePath() { return S().file; }

bool PlayerPrefs::CanSave() { return S().db && !S().failing; }

bool PlayerPrefs::Save() {
  Store& s = S();
  WriteDeferred();
  if (!HasUnsavedChanges()) return true;
  auto fail = [&](const std::string& why) {
    if (!s.failing) Log::Error("The preferences cannot be saved to " + s.file + ": " + why);
    s.failing = true;
    return false;
  };
  if (!s.db) return fail("the store is not open");
  if (!Prepared(s.db, s.begin, "BEGIN IMMEDIATE") || !Run(s.begin)) return fail(sqlite3_errmsg(s.db));
  bool ok = true;
  if (s.clearAll) ok = Exec(s.db, "DELETE FROM prefs");
  ok = ok &&
       Prepared(s.db, s.put,
                // A key's row is changed where it lies: a replace would delete it and insert it
                // again at the end, writing the page it left, the last page and the key's index.
                "INSERT INTO prefs (key, type, ivalue, fvalue, svalue) VALUES (?, ?, ?, ?, ?) ON CONFLICT (key) "
                "DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, fvalue = excluded.fvalue, "
                "svalue = excluded.svalue") &&
       Prepared(s.db, s.del, "DELETE FROM prefs WHERE key = ?");
  // Written in key order, as they always were, so the file does not depend on the hash.
  std::vector<const std::string*> keys;
  keys.reserve(s.changed.size());
  for (const std::string& key : s.changed) keys.push_back(&key);
  std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (auto it = keys.begin(); ok && it != keys.end(); ++it) {
    const std::string& key = **it;
    auto found = s.values.find(key);
    sqlite3_stmt* st = found == s.values.end() ? s.del : s.put;
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (st == s.put) {
      const Value& v = found->second;
      sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
      if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int64(st, 3, *i);
      if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 4, *f);
      if (auto* t = std::get_if<std::string>(&v))
        sqlite3_bind_text(st, 5, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    }
    ok = Run(st);
  }
  std::string why = ok ? "" : sqlite3_errmsg(s.db);
  if (ok && !(Prepared(s.db, s.commit, "COMMIT") && Run(s.commit))) {
    ok = false;
    why = sqlite3_errmsg(s.db);
  }
  if (!ok) {
    Exec(s.db, "ROLLBACK");
    return fail(why);
  }
  s.changed.clear();
  s.clearAll = false;
  if (s.failing) Log::Info("The preferences are saved to " + s.file + " again");
  s.failing = false;
  return true;
}

void PlayerPrefs::FlushIfChanged() {
  if (HasUnsavedChanges()) Save();
}

}  // namespace engine
