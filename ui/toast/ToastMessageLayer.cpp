/*
 * Builds the toast panel and runs each toast from template to end. The ShowToastMessage overloads
 * differ only in where the copy comes from, and all of them finish in Place, which positions it,
 * pushes older toasts down, lists it and shows it. The end handler given to Show takes the toast
 * off the list again and destroys it. The list holds weak references, so its entries can turn null
 * and are tested before use.
 */
#include "ui/toast/ToastMessageLayer.h"

#include <algorithm>

#include "foundation/engine/SceneObjectExtension.h"
#include "foundation/engine/TemplateUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/UIWidget.h"

namespace Korvi {

using engine::GameObject;
using engine::Vector3;

ToastMessageLayer* ToastMessageLayer::Build(GameObject* uiRoot, const engine::ui::UIPanel* loadingCover,
                                            const engine::ui::UIPanel* blocker) {
  GameObject* go = GameObject::Create("_PanelToastMessage", uiRoot->transform());
  go->SetLayer(uiRoot->layer());
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalScale(Vector3::one());
  auto* panel = go->AddComponent<engine::ui::UIPanel>();
  // With a cover at depth 1200 and no blocker this is max(1200, 1000) + 10 = 1210.
  panel->SetDepth(std::max(loadingCover ? loadingCover->depth() : DEFAULT_PANEL_DEPTH,
                           blocker ? blocker->depth() : DEFAULT_PANEL_DEPTH) +
                  10);

  GameObject* container = GameObject::Create("_Container", go->transform());
  container->SetLayer(go->layer());
  container->transform()->SetLocalPosition({});
  container->transform()->SetLocalScale(Vector3::one());
  auto* box = container->AddComponent<engine::ui::UIWidget>();
  using Side = engine::ui::UIWidget::Side;
  // Both sides hang from the panel's horizontal middle, at -50 and +50, and both ends from its top
  // edge, at 0 and -100, which makes the box 100 by 100.
  box->SetAnchorSide(Side::Left, go, 0.5f, -50);
  box->SetAnchorSide(Side::Right, go, 0.5f, 50);
  box->SetAnchorSide(Side::Top, go, 1, 0);
  box->SetAnchorSide(Side::Bottom, go, 1, -100);
  box->UpdateAnchors();

  auto* layer = go->AddComponent<ToastMessageLayer>();
  layer->toastMessageRoot = container->transform();
  return layer;
}

ToastMessage* ToastMessageLayer::ShowToastMessage(const std::string& message, GameObject* toastTemplate, int id) {
  if (!toastTemplate || !toastMessageRoot) {
    engine::Log::Error("[ToastMessageLayer] ShowToastMessage:: no template or no toast layer");
    return nullptr;
  }
  GameObject* copy = TemplateUtil::Instantiate(toastTemplate, toastMessageRoot.get());
  return Place(copy, toastTemplate->transform()->localPosition(), message, id);
}

ToastMessage* ToastMessageLayer::ShowToastMessage(GameObject* toastTemplate, int id) {
  return ShowToastMessage(std::string(), toastTemplate, id);
}

ToastMessage* ToastMessageLayer::ShowToastMessage(const std::string& message, const std::string& path, int id) {
  auto loaded = TemplateUtil::LoadTemplate(path);
  if (!loaded || !toastMessageRoot) return nullptr;
  // The template's own placement is the one its builder gives the copy.
  GameObject* copy = engine::Templates::Instantiate(*loaded, nullptr);
  if (!copy) return nullptr;
  // Read while the copy still has no parent, then handed to Place, which sets it again under the
  // container.
  const Vector3 templatePosition = copy->transform()->localPosition();
  copy->transform()->SetParent(toastMessageRoot.get(), false);
  return Place(copy, templatePosition, message, id);
}

ToastMessage* ToastMessageLayer::ShowToastMessage(const std::string& path, int id) {
  return ShowToastMessage(std::string(), path, id);
}

ToastMessage* ToastMessageLayer::Place(GameObject* copy, Vector3 templatePosition, const std::string& message, int id) {
  auto* toast = copy->GetComponent<ToastMessage>();
  if (!toast) {
    engine::Log::Error("[ToastMessageLayer] ShowToastMessage:: the template has no ToastMessage: " + copy->name());
    // The copy already hangs under the container, so it would stay there if it were not destroyed.
    engine::Object::Destroy(copy);
    return nullptr;
  }
  SceneObjectExtension::SetLayer(copy, toastMessageRoot->gameObject()->layer());
  engine::Transform* t = copy->transform();
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale(Vector3::one());
  t->SetLocalPosition(templatePosition);
  // Runs before the new toast joins the list, so only older ones move. With a height of 100,
  // toasts at y -60 and -160 go to -160 and -260, freeing -60 for the new one.
  for (const auto& older : toastMessages)
    if (older)
      older->transform()->SetLocalPosition(older->transform()->localPosition() - Vector3(0, toast->height(), 0));
  // Listed before Show, so that the end handler finds the entry to erase.
  toastMessages.emplace_back(toast);
  // An empty message leaves the label text as the template made it.
  if (!message.empty()) toast->SetMessage(message, id);
  engine::Ref<ToastMessageLayer> self = this;
  engine::Ref<ToastMessage> shown = toast;
  toast->Show([self, shown] {
    // Stopping drops this handler, captures included: work on copies.
    const engine::Ref<ToastMessageLayer> layer = self;
    const engine::Ref<ToastMessage> ended = shown;
    if (layer) std::erase(layer->toastMessages, ended);
    if (!ended) return;
    // Stop comes before Destroy so that the toast lets go of its handler and any pending end
    // first.
    ended->Stop();
    engine::Object::Destroy(ended->gameObject());
  });
  return toast;
}

bool ToastMessageLayer::HasToastMessage() const {
  // A non-empty list is not enough, since it may hold only toasts that have been destroyed.
  return std::any_of(toastMessages.begin(), toastMessages.end(), [](const auto& t) { return t.get() != nullptr; });
}

bool ToastMessageLayer::HasToastMessage(int id) const {
  return std::any_of(toastMessages.begin(), toastMessages.end(), [id](const auto& t) { return t && t->id == id; });
}

void ToastMessageLayer::ClearToastMessages() {
  // Stopping drops each handler, so no toast cleared here calls back into the layer later.
  for (const auto& toast : toastMessages)
    if (toast) toast->Stop();
  toastMessages = {};
}

}  // namespace Korvi
