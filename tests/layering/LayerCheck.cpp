/*
 * Finds dependencies that point up the layer order, either in include directives read from a
 * source tree or in link lines read from a stream. Both searches reduce a path to its top-level
 * folder, turn that into a rank and report a target whose rank is higher than the source's. A
 * folder that is no layer has rank -1, so as a target it is never reported. Counts of what was
 * examined go into the reports, which lets a caller tell an empty search from one without
 * findings.
 */
#include "tests/layering/LayerCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace layering {
namespace fs = std::filesystem;

// Empty pieces are dropped, so "tools++testing" gives two folders, and a word of "+" alone adds no
// rank and leaves the later ones unshifted.
LayerOrder LayerOrder::Parse(const std::vector<std::string>& words) {
  LayerOrder order;
  for (const auto& word : words) {
    std::vector<std::string> rank;
    std::stringstream parts(word);
    for (std::string folder; std::getline(parts, folder, '+');)
      if (!folder.empty()) rank.push_back(folder);
    if (!rank.empty()) order.ranks.push_back(std::move(rank));
  }
  return order;
}

int LayerOrder::RankOf(const std::string& folder) const {
  for (std::size_t r = 0; r < ranks.size(); ++r)
    if (std::find(ranks[r].begin(), ranks[r].end(), folder) != ranks[r].end()) return static_cast<int>(r);
  return -1;
}

namespace {

// The match is exact and case-sensitive: "X.cpp" is a source, "X.CPP" and a name without extension
// are not.
bool IsSource(const fs::path& file) {
  static const std::set<std::string> extensions{".h", ".hh", ".hpp", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"};
  return extensions.count(file.extension().string()) > 0;
}

std::string FirstComponent(const fs::path& relative) {
  return relative.empty() ? std::string() : relative.begin()->string();
}

// The top-level folder an include leads to: the file beside the includer when
// a quoted include names one that exists (relative paths included), else the
// include's own first folder.
std::string IncludedFolder(const fs::path& root, const fs::path& includer, char quote, const std::string& include) {
  if (quote == '"') {
    // Normalizing folds the dots away: "../../online/sync/Sync.h" included from shell/c becomes
    // online/sync/Sync.h under the root.
    fs::path beside = (includer.parent_path() / include).lexically_normal();
    // With an error code, exists does not throw, and a path that can't be examined falls through
    // to the include's own first folder.
    std::error_code ec;
    if (fs::exists(beside, ec)) {
      fs::path relative = beside.lexically_relative(root);
      std::string first = FirstComponent(relative);
      // A leading ".." means the file lies outside the root; the empty name has no rank.
      return first == ".." ? std::string() : first;
    }
  }
  return FirstComponent(fs::path(include).lexically_normal());
}

// The quote character and path of an include directive on `line`, if it holds one.
bool ParseInclude(const std::string& line, char& quote, std::string& path) {
  // Blanks may stand before and after the '#', but a line starting with "//" fails here because
  // its first character is not '#'.
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
  // Requiring a quote or '<' next rejects longer words such as include_next, while "#include<x>"
  // with no blank still passes.
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
  quote = line[i];
  const std::size_t end = line.find(quote == '"' ? '"' : '>', i + 1);
  if (end == std::string::npos) return false;
  path = line.substr(i + 1, end - i - 1);
  return !path.empty();
}

}  // namespace

Report FindUpwardIncludes(const fs::path& rootIn, const LayerOrder& order) {
  // lexically_relative compares paths as text, so the root must be absolute and normalized like
  // the paths measured against it.
  const fs::path root = fs::absolute(rootIn).lexically_normal();
  Report report;
  for (const auto& rank : order.ranks) {
    for (const auto& layer : rank) {
      const fs::path folder = root / layer;
      std::error_code ec;
      // A layer listed in the order but absent from the tree is skipped.
      if (!fs::is_directory(folder, ec)) continue;
      std::vector<fs::path> files;
      for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
      // Directory iteration has no fixed order; sorting keeps the findings in the same order from
      // run to run.
      std::sort(files.begin(), files.end());
      const int ownRank = order.RankOf(layer);
      for (const auto& file : files) {
        ++report.filesChecked;
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
          char quote = 0;
          std::string include;
          if (!ParseInclude(text, quote, include)) continue;
          const std::string target = IncludedFolder(root, file, quote, include);
          const int targetRank = order.RankOf(target);
          // Strictly greater, so folders sharing a rank may include each other.
          if (targetRank > ownRank)
            report.found.push_back({file.lexically_relative(root).generic_string(), line, layer, target, include});
        }
      }
    }
  }
  return report;
}

std::string Describe(const UpwardInclude& found) {
  return found.file + ":" + std::to_string(found.line) + ": " + found.fileLayer + " includes " + found.includedLayer +
         " (" + found.include + "), a layer above it";
}

namespace {

// getline yields no field after a final tab, so a line ending in "external" and a tab splits into
// four fields, not five.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream parts(line);
  for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
  return fields;
}

bool NamesSdl(std::string text) {
  // tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("sdl") != std::string::npos;
}

}  // namespace

LinkReport FindUpwardLinks(std::istream& links, const LayerOrder& order, const std::string& sdlLayer) {
  LinkReport report;
  for (std::string line; std::getline(links, line);) {
    const std::vector<std::string> f = SplitTabs(line);
    if (f.size() < 4) continue;
    const std::string layer = FirstComponent(fs::path(f[0]).lexically_normal());
    const int ownRank = order.RankOf(layer);
    // Links of targets outside the layers are dropped before the count, so linksChecked covers
    // layer targets only.
    if (ownRank < 0) continue;
    ++report.linksChecked;
    const std::string& kind = f[3];
    // The fifth field is missing when it was empty, as SplitTabs drops it.
    const std::string detail = f.size() > 4 ? f[4] : "";
    if (kind == "target") {
      const std::string linkedLayer = FirstComponent(fs::path(detail).lexically_normal());
      if (order.RankOf(linkedLayer) > ownRank) report.found.push_back({f[1], layer, f[2], linkedLayer});
    } else if (layer != sdlLayer && (NamesSdl(f[2]) || NamesSdl(detail))) {
      // The literal "SDL" stands in the layer's place, and Describe picks its wording by it.
      report.found.push_back({f[1], layer, f[2], "SDL"});
    }
  }
  return report;
}

std::string Describe(const UpwardLink& found, const std::string& sdlLayer) {
  const std::string head = found.targetLayer + " (" + found.target + ") links " + found.linkedLayer + " (" +
                           found.linked + "), ";
  return head + (found.linkedLayer == "SDL" ? "outside " + sdlLayer : "a layer above it");
}

}  // namespace layering
