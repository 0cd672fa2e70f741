/*
 * Presents a newly obtained cat and hands it over in storage at the same time. Show opens the
 * popup and passes the cat id and its friendship price to Set; the OK button merely closes, as
 * nothing is left to confirm.
 */
#include "game/screens/progress/PanelPlayerReward.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/progress/CatStage.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;

void PanelPlayerReward::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnOK) engine::ui::EventDelegate::Bind(btnOK->onClick, this, &PanelPlayerReward::OnClick_OK);
}

void PanelPlayerReward::Set(int catId, int amount) {
  GameManager* manager = GameManager::instance();
  if (manager && catPivot) {
    // Clearing the pivot first keeps a repeated Set from adding a second cat beside the earlier
    // one.
    CatStage::Clear(catPivot.get());
    engine::GameObject* cat = manager->CreatePlayerForUI(catId, catPivot.get());
    CatStage::ShowOver(cat, gameObject()->GetComponent<engine::ui::UIPanel>());
    if (AnimationPlayer* player = CatStage::Player(cat)) player->Play("LAniCatClick_Idle");
  }
  // The cat is granted and paid for even when the manager or the pivot is missing and nothing was
  // drawn. A second Set would take `amount` again.
  UserStorage::AddMyCat(catId);
  UserStorage::MinusCatFriendShip(catId, amount);
}

void PanelPlayerReward::OnClick_OK() { PopupClose::Close(popupType); }

PanelPlayerReward* PanelPlayerReward::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelPlayerReward>(parent, "playerReward", 600, 640);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@newcat.title");
  panel->catPivot = CatStage::MakePivot(frame, "catPivot", 60);
  Korvi::Localized(ScreenText::Body(frame, "lblMsg", "", 32, 480, 60, 0, -100), "@newcat.message");
  panel->btnOK = ScreenText::KeyedButtonRow(frame, {{"btnOK", "@common.ok", {}}})[0];
  return panel;
}

PanelPlayerReward* PanelPlayerReward::Show(int catId, int amount, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel =
      manager ? manager->Open<PanelPlayerReward>(Korvi::PopupType::playerReward, std::move(onClose)) : nullptr;
  if (panel) panel->Set(catId, amount);
  return panel;
}
