/*
 * Keeps one process-wide table of texts and answers lookups in the current language. A lookup
 * loads the table if no load was tried yet, makes sure the current language is one of its columns,
 * and then reads cells by column number. The loader, the subscribers and the chosen language are
 * stored beside the rows, so they survive Reload. A language change ends in a broadcast, to
 * components first and then to subscribers.
 */
#include "platform/widgets/Localization.h"

#include <algorithm>
#include <random>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine::ui {

namespace {

struct Table {
  bool loaded = false;
  std::vector<std::string> languages;
  std::map<std::string, std::vector<std::string>> rows;
  std::string current;
  Localization::Loader loader;
  bool touch = true;
  std::function<int(int)> pick;
  std::vector<std::pair<int, std::function<void()>>> subs;
  int nextId = 1;
  int version = 0;
  std::function<void(const std::string&)> missObserver;
};

Table& T() {
  static Table t;
  return t;
}

// A loader that returns nothing falls through to the resource. The flag is set before the loader
// runs, so a loader that itself looks up a text does not start a second load.
void EnsureLoaded() {
  Table& t = T();
  if (t.loaded) return;
  t.loaded = true;  // one attempt per load: a missing table does not retry every lookup
  std::optional<std::string> text;
  if (t.loader) text = t.loader("Localization");
  if (!text)
    if (auto asset = Resources::Load<TextAsset>("Localization")) text = asset->text();
  if (!text || !Localization::LoadCsv(*text)) Log::Warning("[Localization] no localisation table could be loaded");
}

// Brings the current language back to one the table has, which Cell relies on for its column. With
// no languages loaded the choice is left alone and checked again once a table arrives.
void CheckCurrent() {
  Table& t = T();
  if (t.languages.empty()) return;
  if (std::find(t.languages.begin(), t.languages.end(), t.current) == t.languages.end()) {
    if (!t.current.empty()) Log::Warning("[Localization] unknown language " + t.current + ", using " + t.languages[0]);
    t.current = t.languages[0];
  }
}

// Null means the key is absent. With columns en, de, fr and fr current, a row holding just Hello
// and Hallo has no cell 2, so cell 0, Hello, is returned. A row with a key and no cells gives an
// empty text, which still counts as found.
const std::string* Cell(const std::string& key) {
  Table& t = T();
  auto it = t.rows.find(key);
  if (it == t.rows.end()) return nullptr;
  size_t col = std::find(t.languages.begin(), t.languages.end(), t.current) - t.languages.begin();
  const auto& cells = it->second;
  if (col < cells.size() && !cells[col].empty()) return &cells[col];
  static const std::string empty;
  return cells.empty() ? &empty : &cells[0];
}

}  // namespace

// Inside quotes a doubled quote stands for one, so "say ""hi"", Bob" is the single cell say "hi",
// Bob. CR, LF and CRLF each end one row, and a blank line gives a row of one empty cell, which
// LoadCsv skips.
std::vector<std::vector<std::string>> Localization::ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false, any = false;
  size_t i = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // byte order mark
  for (; i < text.size(); ++i) {
    char c = text[i];
    any = true;
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(cell));
      cell.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      any = false;
    } else {
      cell += c;
    }
  }
  // Keeps a last row that has no line end; after a final newline `any` is false, so no extra row
  // appears.
  if (any) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

bool Localization::LoadCsv(const std::string& csv) {
  auto rows = ParseCsv(csv);
  if (rows.empty() || rows[0].size() < 2) return false;
  Table& t = T();
  t.loaded = true;
  t.languages.assign(rows[0].begin() + 1, rows[0].end());
  t.rows.clear();
  for (size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].empty() || rows[r][0].empty()) continue;
    t.rows[rows[r][0]] = std::vector<std::string>(rows[r].begin() + 1, rows[r].end());
  }
  CheckCurrent();
  return true;
}

std::string Localization::Get(const std::string& key, bool warnIfMissing) {
  EnsureLoaded();
  CheckCurrent();
  Table& t = T();
  if (t.touch)
    if (const std::string* s = Cell(key + " Mobile")) return *s;
  if (const std::string* s = Cell(key)) return *s;
  // Variants are counted from 0 up to the first gap: with k0, k1 and k3 present n is 2, and k3 is
  // not drawn. Row k0 exists here, so n is at least 1 and both index ranges below are valid.
  if (t.rows.count(key + "0")) {
    int n = 0;
    while (n < 20 && t.rows.count(key + std::to_string(n))) ++n;
    int k = 0;
    if (t.pick) {
      k = std::clamp(t.pick(n), 0, n - 1);
    } else {
      static std::mt19937 rng{std::random_device{}()};
      k = std::uniform_int_distribution<int>(0, n - 1)(rng);
    }
    return *Cell(key + std::to_string(k));
  }
  if (warnIfMissing) Log::Warning("[Localization] missing key " + key);
  if (t.missObserver) t.missObserver(key);
  return key;
}

void Localization::SetMissObserver(std::function<void(const std::string& key)> observer) {
  T().missObserver = std::move(observer);
}

bool Localization::Exists(const std::string& key) {
  EnsureLoaded();
  return T().rows.count(key) > 0 || T().rows.count(key + "0") > 0;
}

const std::string& Localization::language() {
  EnsureLoaded();
  CheckCurrent();
  return T().current;
}

void Localization::SetLanguage(const std::string& lang) {
  EnsureLoaded();
  std::string before = T().current;
  T().current = lang;
  CheckCurrent();
  // Raised before the broadcast, so a listener that reads the version already sees the new one.
  ++T().version;
  Broadcast();
}

const std::vector<std::string>& Localization::knownLanguages() {
  EnsureLoaded();
  return T().languages;
}

// Takes effect at the next load; a table already loaded stays until Reload.
void Localization::SetLoader(Loader loader) { T().loader = std::move(loader); }
void Localization::Reload() {
  T().loaded = false;
  T().rows.clear();
  T().languages.clear();
}
bool Localization::loaded() { return T().loaded; }
void Localization::SetTouchScreen(bool on) { T().touch = on; }
void Localization::SetRandom(std::function<int(int)> pick) { T().pick = std::move(pick); }

int Localization::Subscribe(std::function<void()> onLocalize) {
  int id = T().nextId++;
  T().subs.emplace_back(id, std::move(onLocalize));
  return id;
}
void Localization::Unsubscribe(int id) {
  auto& s = T().subs;
  s.erase(std::remove_if(s.begin(), s.end(), [id](const auto& p) { return p.first == id; }), s.end());
}
int Localization::languageVersion() { return T().version; }

// Targets are gathered first and held weakly, since OnLocalize may create or destroy objects; one
// destroyed meanwhile is skipped.
void Localization::Broadcast() {
  std::vector<Ref<Component>> targets;
  detail::ForEachGameObject([&](GameObject* go) {
    if (go->activeInHierarchy())
      for (int i = 0; i < go->componentCount(); ++i)
        if (dynamic_cast<UILocalizable*>(go->GetComponentAt(i))) targets.emplace_back(go->GetComponentAt(i));
    return true;
  });
  for (auto& c : targets)
    if (Component* comp = c.get()) {
      try {
        dynamic_cast<UILocalizable*>(comp)->OnLocalize();
      } catch (const std::exception& e) {
        Log::Exception(std::string("[Localization] OnLocalize threw: ") + e.what());
      }
    }
  // Runs over a copy, so a callback may subscribe or unsubscribe; one removed during the run is
  // still called.
  auto subs = T().subs;
  for (auto& [id, fn] : subs)
    if (fn) fn();
}

}  // namespace engine::ui
