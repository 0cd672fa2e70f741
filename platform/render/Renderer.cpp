/*
 * Keeps the list of enabled renderers, which OnEnable joins and OnDisable leaves, and stamps each
 * enabling with a rising serial.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/SortingLayer.h"

namespace engine {

namespace {
// Built on first call, so it exists however early a renderer is enabled.
std::vector<Renderer*>& Active() {
  static std::vector<Renderer*> active;
  return active;
}
long gSerial = 0;
}  // namespace

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayer_); }
void Renderer::SetSortingLayerName(const std::string& name) {
  sortingLayer_ = SortingLayer::GetLayerValueFromName(name);
}

const std::vector<Renderer*>& Renderer::active() { return Active(); }

void Renderer::OnEnable() {
  // A repeated enable takes a new serial but keeps its one place in the list.
  enableSerial_ = ++gSerial;
  if (std::find(Active().begin(), Active().end(), this) == Active().end()) Active().push_back(this);
}

void Renderer::OnDisable() {
  auto& a = Active();
  a.erase(std::remove(a.begin(), a.end(), this), a.end());
}

}  // namespace engine
