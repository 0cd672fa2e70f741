#pragma once
// ToastMessageLayer: the toast layer of the navigation controller, on its
// object "_PanelToastMessage" under the UI root. Its panel lies 10 above the
// loading cover's and the blocker's panels (1000 for either when absent), so
// toasts show over every panel and over the cover. Toasts are made from
// templates in "_Container", a 100 x 100 box at the top centre of the screen
// (`toastMessageRoot`); each new toast pushes the older ones down by its
// height. A toast that ends is removed from `toastMessages`, stopped and
// destroyed.
//
// The navigation controller builds the layer when it is first activated and
// forwards its toast operations here; scene changes clear the toasts.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIPanel.h"
#include "ui/toast/ToastMessage.h"

namespace Korvi {

class ToastMessageLayer : public engine::Behaviour {
 public:
  static constexpr int DEFAULT_PANEL_DEPTH = 1000;

  engine::Ref<engine::Transform> toastMessageRoot;       // weak
  std::vector<engine::Ref<ToastMessage>> toastMessages;  // weak; oldest first

  /// Makes the layer under `uiRoot`, on its layer; `loadingCover` and `blocker` may be null.
  static ToastMessageLayer* Build(engine::GameObject* uiRoot, const engine::ui::UIPanel* loadingCover,
                                  const engine::ui::UIPanel* blocker);

  /// Shows a copy of `toastTemplate` (with `message` when it is not empty);
  /// null with an error line when the template is missing or has no ToastMessage.
  ToastMessage* ShowToastMessage(const std::string& message, engine::GameObject* toastTemplate, int id = 0);
  ToastMessage* ShowToastMessage(engine::GameObject* toastTemplate, int id = 0);
  /// The same with the template at a resource path.
  ToastMessage* ShowToastMessage(const std::string& message, const std::string& path, int id = 0);
  ToastMessage* ShowToastMessage(const std::string& path, int id = 0);

  bool HasToastMessage() const;
  bool HasToastMessage(int id) const;
  /// Stops every toast and forgets them: they are never removed or destroyed
  /// by the layer, and go with their scene.
  void ClearToastMessages();

 private:
  ToastMessage* Place(engine::GameObject* copy, engine::Vector3 templatePosition, const std::string& message, int id);
};

}  // namespace Korvi
