#pragma once
// Named sorting layers of world renderers, drawn in the order they were added.
// "Default" always exists as the first.

#include <string>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  /// Adds a layer after the existing ones (no-op when it exists); returns its id.
  static int Add(const std::string& name);
  /// The draw position of a layer; 0 ("Default") for an unknown name.
  static int GetLayerValueFromName(const std::string& name);
  static std::string IDToName(int id);
  static const std::vector<std::string>& layers();
};

}  // namespace engine
