/*
 * Asks a yes or no question and hands the choice to a callback. Prompt opens the popup and stores
 * the callback in it; both buttons then end in Answer, which closes the popup and passes the
 * choice on.
 */
#include "game/screens/title/PanelWarnAccountExist.h"

#include "game/manager/GameManager.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/widgets/EventDelegate.h"

namespace {
constexpr int kWidth = 600, kHeight = 480;
}

PanelWarnAccountExist* PanelWarnAccountExist::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelWarnAccountExist>(parent, "vask_WarnAccountExist", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@accountexist.title");
  panel->labelDescAOS =
      engine::ui::Make::At(TitleWidgets::KeyedLabel(frame, "labelDescAOS", "@accountexist.desc.aos", 30), 0, 30)
          ->gameObject();
  panel->labelDescIOS =
      engine::ui::Make::At(TitleWidgets::KeyedLabel(frame, "labelDescIOS", "@accountexist.desc.ios", 30), 0, 30)
          ->gameObject();
  // The buttons come back in the order of this list, and the indexes below rely on it: 0 is the
  // refusal, 1 the switch.
  auto buttons = TitleWidgets::KeyedButtonRow(
      frame, {{"btnClose", "@common.no", nullptr, "Button_Grey"}, {"btnOk", "@accountexist.switch", nullptr}});
  panel->btnClose = buttons[0];
  panel->btnOk = buttons[1];
  return panel;
}

void PanelWarnAccountExist::Prompt(std::function<void(bool)> answer) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelWarnAccountExist>(Korvi::PopupType::vask_WarnAccountExist) : nullptr;
  if (!panel) {
    // Nobody can be asked: keep the current account.
    if (answer) answer(false);
    return;
  }
  // Set after the opening, because the panel to store it in is known only now.
  panel->Set(std::move(answer));
}

void PanelWarnAccountExist::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  // Both descriptions stand at the same place, so just one of them may be active.
  if (labelDescAOS) labelDescAOS->SetActive(true);
  if (labelDescIOS) labelDescIOS->SetActive(false);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelWarnAccountExist::OnClick_Close);
  if (btnOk) engine::ui::EventDelegate::Bind(btnOk->onClick, this, &PanelWarnAccountExist::OnClick_Ok);
}

// The callback is taken out of the field before it runs, so a second press finds an empty one and
// answers nothing. The popup is closed first, which lets the callback go on to other screens
// without this one in front.
void PanelWarnAccountExist::Answer(bool change) {
  GameManager::instance()->ClosePopupWithoutTween(popupType);
  if (auto taken = std::exchange(onChanged, nullptr)) taken(change);
}
