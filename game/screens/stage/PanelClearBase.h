#pragma once
// The stage-clear popup's base. Declared with what the back key calls; the
// clear popup fills it in.

#include "shell/popup/PopupBase.h"

class PanelClearBase : public PopupBase {
 public:
  /// The back key on the clear popup.
  virtual void ClickByAndroidBackButton() {}
};
