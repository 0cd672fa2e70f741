#pragma once
// The notice popup. Declared with what the game manager calls; the notice
// screen fills it in.

#include <string>

#include "shell/popup/PopupBase.h"

class PanelNotice : public PopupBase {
 public:
  std::string msg;
  /// Shows the message.
  virtual void Set(const std::string& message) { msg = message; }
};
