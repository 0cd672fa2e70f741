/*
 * Shows the guest notice with two ways on: close it, or open the options popup over it. Create
 * builds the frame, the text and the buttons, and Init binds the two handlers.
 */
#include "game/screens/title/PanelWarnGuest.h"

#include "game/manager/GameManager.h"
#include "game/screens/title/PanelOption.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/widgets/EventDelegate.h"

namespace {
constexpr int kWidth = 600, kHeight = 460;
}

PanelWarnGuest* PanelWarnGuest::Create(engine::Transform* parent) {
  PanelWarnGuest* panel = PopupLayout::Create<PanelWarnGuest>(parent, "vask_WarnGuest", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@warnguest.title");
  engine::ui::Make::At(TitleWidgets::KeyedLabel(frame, "lblDesc", "@warnguest.desc", 30), 0, 30);
  // The row's order decides the indexes below: 0 closes, 1 opens the options.
  auto buttons = TitleWidgets::KeyedButtonRow(
      frame, {{"btnClose", "@title.close", nullptr, "Button_Grey"}, {"btnOption", "@warnguest.option", nullptr}});
  panel->btnClose = buttons[0];
  panel->btnOption = buttons[1];
  return panel;
}

void PanelWarnGuest::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelWarnGuest::OnClick_Close);
  if (btnOption) engine::ui::EventDelegate::Bind(btnOption->onClick, this, &PanelWarnGuest::OnClick_Option);
}

void PanelWarnGuest::OnClick_Close() { GameManager::instance()->ClosePopupWithoutTween(popupType); }

// The notice stays open behind the options and is closed by the action handed over here. That
// action holds the popup's type, not this panel, so it does not depend on the panel's lifetime.
void PanelWarnGuest::OnClick_Option() { PanelOption::Show(true, TitleWidgets::CloseAction(popupType)); }
