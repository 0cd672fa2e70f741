#include "game/screens/common/EdgeBar.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Make.h"
#include "ui/binding/BindFlags.h"

namespace EdgeBar {

void Attach(engine::GameObject* bar, Korvi::UISpan::SpanType edge) {
  // Both components read their settings when they wake.
  const bool active = bar->activeSelf();
  bar->SetActive(false);
  auto* span = bar->AddComponent<Korvi::UISpan>();
  span->type = edge;
  span->isBannerLocation = edge == Korvi::UISpan::SpanType::bottom;
  auto* binding = bar->AddComponent<Korvi::BindUISpan>();
  binding->dataTypeKey = "NO_ADS";
  binding->reversed = true;  // the banner can show while no-ads is not bought
  binding->uiSpan = span;
  bar->SetActive(active);
}

engine::GameObject* Create(engine::GameObject* parent, const std::string& name, Korvi::UISpan::SpanType edge, float y) {
  engine::GameObject* bar = engine::ui::Make::Child(parent, name, {0, y, 0});
  Attach(bar, edge);
  return bar;
}

}  // namespace EdgeBar
