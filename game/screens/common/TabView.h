#pragma once
// A tab bar: one TabBTN per tab, of which one shows pressed. A pressed tab
// shows its pressed look and its contents and hides its button; the others
// show their button. The level-selection view and the profile editor use it.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"

class TabView;

class TabBTN : public engine::Behaviour {
 public:
  struct TabInfo {
    engine::Ref<engine::ui::UIButton> tabButton;            // weak
    engine::Ref<engine::GameObject> pressedTabObject;       // weak
    std::vector<engine::Ref<engine::GameObject>> contents;  // weak
  };

  TabInfo info;
  engine::Ref<TabView> tabView;  // weak
  int tabIndex = 0;

  /// A tab of `bar` at `at` under `parent`: a grey button of `size` with the table text of
  /// `captionKey` to choose it, and the same caption on an orange plate of that size, its pressed
  /// look, while it is chosen. Both captions follow the language.
  static TabBTN* Build(TabView* bar, engine::GameObject* parent, const std::string& name, const std::string& captionKey,
                       engine::Vector3 at, engine::Vector2Int size, int fontSize);

  /// Stores both, shows the tab pressed, and makes its button click the tab (once, however
  /// often it is initialised).
  virtual void Init(TabView* view, int index);
  virtual void SetState(bool clicked);

 private:
  int clickHandler_ = 0;  // id in the button's click list
};

class TabView : public engine::Behaviour {
 public:
  std::vector<engine::Ref<TabBTN>> tabBtns;  // weak
  std::function<void(int tabIndex)> onClickTab = [](int) {};
  /// The tab clicked last; -1 before the first click.
  int pressedTab = -1;

  /// Each button i gets Init(this, i); every tab then shows pressed until the first click.
  virtual void Init();
  /// Presses only `tabIndex` and reports it through onClickTab.
  void Click_Tab(int tabIndex);
};
