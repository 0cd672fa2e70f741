/*
 * Builds a small notice with a single acknowledging button, whose press closes the popup by its
 * type through the GameManager.
 */
#include "game/screens/title/PanelAdLoadingFail.h"

#include "game/manager/GameManager.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/widgets/EventDelegate.h"

PanelAdLoadingFail* PanelAdLoadingFail::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelAdLoadingFail>(parent, "adLoadingFail", 560, 420);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@adfail.title");
  engine::ui::Make::At(TitleWidgets::KeyedLabel(frame, "lblDesc", "@adfail.desc", 30), 0, 30);
  // The row is asked for one button, so index 0 is the whole result. Its click is bound in Init,
  // not here.
  panel->btnClose = TitleWidgets::KeyedButtonRow(frame, {{"btnClose", "@common.ok", nullptr}})[0];
  return panel;
}

void PanelAdLoadingFail::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelAdLoadingFail::OnClick_Close);
}

// Closes without the closing animation and does not test whether a popup was found.
void PanelAdLoadingFail::OnClick_Close() { GameManager::instance()->ClosePopupWithoutTween(popupType); }
