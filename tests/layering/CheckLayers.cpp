// check_layers <root> <layer>...: fails, naming each file and line, when a
// source under a layer folder includes a header of a layer above its own.
// check_layers --links <file> <layer>...: fails, naming each target, when a
// target under a layer folder links a library of a layer above its own, or
// SDL outside the platform layer (the first one given).
// Layers are given bottom first; "a+b" puts two folders on one rank.

#include <fstream>
#include <iostream>

#include "tests/layering/LayerCheck.h"

namespace {

int CheckLinks(const std::string& file, const layering::LayerOrder& order) {
  std::ifstream in(file);
  const std::string sdlLayer = order.ranks.front().front();
  const auto report = layering::FindUpwardLinks(in, order, sdlLayer);
  for (const auto& found : report.found) std::cerr << layering::Describe(found, sdlLayer) << "\n";
  if (report.linksChecked == 0) {
    std::cerr << "no links of layer targets found in " << file << "\n";
    return 1;
  }
  std::cout << report.linksChecked << " links checked, " << report.found.size() << " upward links\n";
  return report.found.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool links = argc > 1 && std::string(argv[1]) == "--links";
  const int first = links ? 2 : 1;
  if (argc < first + 2) {
    std::cerr << "usage: check_layers <root> <layer>... | check_layers --links <file> <layer>...\n";
    return 2;
  }
  const auto order = layering::LayerOrder::Parse(std::vector<std::string>(argv + first + 1, argv + argc));
  if (links) return CheckLinks(argv[first], order);
  const auto report = layering::FindUpwardIncludes(argv[first], order);
  for (const auto& found : report.found) std::cerr << layering::Describe(found) << "\n";
  if (report.filesChecked == 0) {
    std::cerr << "no sources found under " << argv[first] << "\n";
    return 1;
  }
  std::cout << report.filesChecked << " sources checked, " << report.found.size() << " upward includes\n";
  return report.found.empty() ? 0 : 1;
}
