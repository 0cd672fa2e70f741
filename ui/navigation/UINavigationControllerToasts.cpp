// Stand-in for the toast layer of the navigation controller, until the toast
// messages land: the controller builds no layer and has no toast to clear.

#include "ui/navigation/UINavigationController.h"

namespace Korvi {

void UINavigationController::BuildToastLayer() {}

void UINavigationController::ClearToastMessages() { toastMessages.clear(); }

}  // namespace Korvi
