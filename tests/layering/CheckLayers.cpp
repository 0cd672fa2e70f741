// check_layers <root> <layer>...: fails, naming each file and line, when a
// source under a layer folder includes a header of a layer above its own.
// Layers are given bottom first; "a+b" puts two folders on one rank.

#include <iostream>

#include "tests/layering/LayerCheck.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: check_layers <root> <layer>...\n";
    return 2;
  }
  const auto order = layering::LayerOrder::Parse(std::vector<std::string>(argv + 2, argv + argc));
  const auto report = layering::FindUpwardIncludes(argv[1], order);
  for (const auto& found : report.found) std::cerr << layering::Describe(found) << "\n";
  if (report.filesChecked == 0) {
    std::cerr << "no sources found under " << argv[1] << "\n";
    return 1;
  }
  std::cout << report.filesChecked << " sources checked, " << report.found.size() << " upward includes\n";
  return report.found.empty() ? 0 : 1;
}
