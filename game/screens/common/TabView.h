#pragma once
// A group of tabs of which one is pressed. Declared with what the views call;
// the tab widget fills in its look.

#include <functional>

#include "platform/engine/Behaviour.h"

class TabView : public engine::Behaviour {
 public:
  std::function<void(int tabIndex)> onClickTab;
  int pressedTab = -1;

  virtual void Init() {}
  /// Presses only `tabIndex` and reports it through onClickTab.
  void Click_Tab(int tabIndex) {
    pressedTab = tabIndex;
    if (onClickTab) onClickTab(tabIndex);
  }
};
