/*
 * Switches each tab between its button and its pressed plate, with the tab's contents following
 * the plate. Build appends tabs to the bar; TabView::Init then numbers them by position and hooks
 * their buttons, so it belongs after the last Build. A press goes through Click_Tab, which updates
 * the tabs before it tells the listener.
 */
#include "game/screens/common/TabView.h"

#include "platform/widgets/EventDelegate.h"
#include "ui/localization/LocalizedText.h"
#include "platform/widgets/Make.h"

TabBTN* TabBTN::Build(TabView* bar, engine::GameObject* parent, const std::string& name, const std::string& captionKey,
                      engine::Vector3 at, engine::Vector2Int size, int fontSize) {
  namespace Make = engine::ui::Make;
  engine::GameObject* go = Make::Child(parent, name, at);
  auto* tab = go->AddComponent<TabBTN>();
  tab->info.tabButton = Make::Button(go, "tabButton", "Button_Grey", size, {});
  Korvi::Localized(Make::Label(tab->info.tabButton.get(), "Text", "", fontSize), captionKey);
  engine::ui::UISprite* pressed = Make::Sprite(go, "pressedTabObject", "Button_Orange", size);
  Korvi::Localized(Make::Label(pressed, "Text", "", fontSize), captionKey);
  tab->info.pressedTabObject = pressed->gameObject();
  bar->tabBtns.emplace_back(tab);
  return tab;
}

void TabBTN::Init(TabView* view, int index) {
  tabView = view;
  tabIndex = index;
  // This hides the button, so the first Click_Tab after Init has to come from code and not from a
  // press.
  SetState(true);
  engine::ui::UIButton* button = info.tabButton.get();
  if (!button) return;
  // Removes the handler of an earlier Init, so that one press does not click twice.
  engine::ui::EventDelegate::Remove(button->onClick, clickHandler_);
  // A weak reference, so a press after the tab is gone does nothing. The index is read at the
  // press and so follows a later Init.
  engine::Ref<TabBTN> self = this;
  clickHandler_ = engine::ui::EventDelegate::Add(button->onClick, [self] {
    if (self && self->tabView) self->tabView->Click_Tab(self->tabIndex);
  });
}

void TabBTN::SetState(bool clicked) {
  if (info.tabButton) info.tabButton->gameObject()->SetActive(!clicked);
  if (info.pressedTabObject) info.pressedTabObject->SetActive(clicked);
  for (const auto& content : info.contents)
    if (content) content->SetActive(clicked);
}

void TabView::Init() {
  for (size_t i = 0; i < tabBtns.size(); ++i)
    if (TabBTN* button = tabBtns[i].get()) button->Init(this, static_cast<int>(i));
}

// An index outside the list, such as -1, releases every tab and is still reported, as is a
// repeated click on the pressed tab.
void TabView::Click_Tab(int tabIndex) {
  pressedTab = tabIndex;
  for (size_t i = 0; i < tabBtns.size(); ++i)
    if (TabBTN* button = tabBtns[i].get()) button->SetState(static_cast<int>(i) == tabIndex);
  if (onClickTab) onClickTab(tabIndex);
}
