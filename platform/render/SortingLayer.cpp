/*
 * Keeps one process-wide list of layer names in which a layer's id is its index; names are only
 * appended, so an id keeps its meaning once handed out.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

int SortingLayer::Add(const std::string& name) {
  auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  l.push_back(name);
  return static_cast<int>(l.size()) - 1;
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

std::string SortingLayer::IDToName(int id) {
  auto& l = Layers();
  // An id outside the list gives an empty string.
  return id >= 0 && id < static_cast<int>(l.size()) ? l[id] : std::string();
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

}  // namespace engine
