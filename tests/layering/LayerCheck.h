#pragma once
// The include rule between the source folders: a folder may include headers
// of its own folder and of the folders ranked below it, never of one above.
// Folders of equal rank may include each other.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace layering {

struct LayerOrder {
  /// Ranks bottom first; each rank holds the folders that share it.
  std::vector<std::vector<std::string>> ranks;

  /// Parses "platform foundation tools+testing app": one rank per word, "+" joins folders of one rank.
  static LayerOrder Parse(const std::vector<std::string>& words);
  /// The rank of a top-level folder, or -1 when it is not a layer.
  int RankOf(const std::string& folder) const;
};

struct UpwardInclude {
  std::string file;  // relative to the root
  int line = 0;
  std::string fileLayer;
  std::string includedLayer;
  std::string include;  // the included path as written
};

struct Report {
  int filesChecked = 0;
  std::vector<UpwardInclude> found;
};

/// Every include in the sources under the layer folders of `root` that names a
/// header of a higher layer: by its folder ("online/..." or <online/...>) or by
/// a relative path that leads into that folder.
Report FindUpwardIncludes(const std::filesystem::path& root, const LayerOrder& order);

/// "shell/storage/X.cpp:12: shell includes online (online/sync/Y.h), a layer above it"
std::string Describe(const UpwardInclude& found);

/// One direct link of a CMake target, as tests/layering/CMakeLists.txt writes
/// them, one a line, tab-separated: the target's folder, the target, the
/// linked name, then "target" and the linked target's folder, or "external"
/// and what an imported target links in its turn (may be empty).
struct UpwardLink {
  std::string target;
  std::string targetLayer;
  std::string linked;       // as the target names it
  std::string linkedLayer;  // a layer's folder, or "SDL"
};

struct LinkReport {
  int linksChecked = 0;
  std::vector<UpwardLink> found;
};

/// Every link of a target under a layer folder to a library of a layer above
/// its own, and every link to SDL (by its name or by what it links) from a
/// target outside `sdlLayer`: only the platform layer speaks to SDL. Links
/// of targets outside the layer folders are not checked.
LinkReport FindUpwardLinks(std::istream& links, const LayerOrder& order, const std::string& sdlLayer);

/// "framework (framework) links SDL (PkgConfig::SDL2), outside platform" or
/// "shell (shell_core) links online (online_sync), a layer above it"
std::string Describe(const UpwardLink& found, const std::string& sdlLayer);

}  // namespace layering
