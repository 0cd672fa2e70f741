// The navigation controller's toasts live on their own layer, which keeps
// them over every panel and over the loading cover.

#include "platform/widgets/UIPanel.h"
#include "ui/navigation/LoadingController.h"
#include "ui/navigation/UINavigationController.h"
#include "ui/toast/ToastMessageLayer.h"

namespace Korvi {

void UINavigationController::BuildToastLayer() {
  // The layer is made once. The reference is weak, so a destroyed layer counts as none and the
  // next call builds another.
  if (toastLayer) return;
  engine::GameObject* root = uiRoot ? uiRoot->gameObject() : gameObject();
  const engine::ui::UIPanel* cover = loadingPanel ? loadingPanel->GetComponent<engine::ui::UIPanel>() : nullptr;
  // Both the cover and the blocker are optional, and either is passed as null when the scene has
  // none.
  toastLayer = ToastMessageLayer::Build(root, cover, blockerPanel.get());
}

ToastMessage* UINavigationController::ShowToastMessage(const std::string& message, const std::string& templatePath,
                                                       int id) {
  // Before BuildToastLayer has run there is no layer, and the caller gets null instead of a toast.
  return toastLayer ? toastLayer->ShowToastMessage(message, templatePath, id) : nullptr;
}

ToastMessage* UINavigationController::ShowToastMessage(const std::string& templatePath, int id) {
  return toastLayer ? toastLayer->ShowToastMessage(templatePath, id) : nullptr;
}

bool UINavigationController::HasToastMessage() const { return toastLayer && toastLayer->HasToastMessage(); }

bool UINavigationController::HasToastMessage(int id) const { return toastLayer && toastLayer->HasToastMessage(id); }

void UINavigationController::ClearToastMessages() {
  // ChangeScene calls this without asking for a layer first, so a missing one must be accepted.
  if (toastLayer) toastLayer->ClearToastMessages();
}

}  // namespace Korvi
