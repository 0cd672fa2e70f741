#pragma once
// The options popup. Declared with what the views call; the options screen fills it in.

#include "shell/popup/PopupBase.h"

class PanelOption : public PopupBase {
 public:
  /// Shows the sign-in and sign-out controls.
  bool useLogin = true;
  /// Lays the controls out for the current sign-in state.
  virtual void UpdateLoginState() {}
};
