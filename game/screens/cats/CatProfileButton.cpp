/*
 * Draws one cat's cell according to the save data and reacts to its buttons and to a newly saved
 * profile picture. SetState picks the locked, owned or not owned look, and for an owned cat
 * SetThumbnailHas chooses between the saved picture and the plain thumbnail. The click and event
 * handlers work on catID, which SetState does not store, so a caller using SetState directly must
 * set catID too.
 */
#include "game/screens/cats/CatProfileButton.h"

#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "game/manager/GameManager.h"
#include "game/screens/cats/CatEventParam.h"
#include "game/screens/cats/CatFriendShipView.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/cats/PanelProfile.h"
#include "game/screens/cats/ProfilePictures.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/core/PopupType.h"
#include "shell/storage/UserStorage.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void CatProfileButton::SetState(int id) {
  // Starts from everything hidden, because a cell may be given another cat and each path below
  // only switches on what it needs.
  for (const auto* go : {&stateLock, &stateHas, &stateNoHas, &stateRunAway, &levelRoot}) Show(*go, false);
  Show(lblFriendShipProgress.get(), false);
  Show(friendShipProgress.get(), false);
  if (!UserStorage::DidCatAppearance(id)) {
    Show(stateLock, true);
    return;
  }
  Show(lblFriendShipProgress.get(), true);
  Show(friendShipProgress.get(), true);
  // The gauge's value is kept because the not owned look uses it again as the fill of its upper
  // thumbnail, so bar and picture agree.
  const float value = SetFriendShipProgress(friendShipProgress.get(), lblFriendShipProgress.get(), id);
  if (UserStorage::HasCat(id)) {
    Show(levelRoot, true);
    if (lblLevel) lblLevel->SetText(GameManager::GetString_CatLevel(id));
    Show(stateHas, true);
    SetThumbnailHas(id);
    return;
  }
  Show(stateNoHas, true);
  SetThumbnail(id, thumbnailNoHas.get());
  SetThumbnail(id, thumbnailNoHasFill.get());
  if (thumbnailNoHasFill) thumbnailNoHasFill->fillAmount = value;
}

float CatProfileButton::SetFriendShipProgress(engine::ui::UIProgressBar* bar, engine::ui::UILabel* label, int id) {
  return CatFriendShipView::SetFriendShipProgress(bar, label, id);
}

void CatProfileButton::SetThumbnailHas(int id) {
  Show(firstThumbnailHas_Root, false);
  Show(thumbnailHas_Root, false);
  // The return value tells whether a saved picture exists, not whether it was drawn: a missing
  // widget still counts as true. Exactly one of the two roots is shown afterwards.
  if (SetThumbnailByProfilePic(id, thumbnailHas.get())) {
    Show(thumbnailHas_Root, true);
    return;
  }
  Show(firstThumbnailHas_Root, true);
  SetThumbnail(id, firstThumbnailHas.get());
}

void CatProfileButton::SetThumbnail(int id, engine::ui::UITexture* texture) {
  if (texture) texture->mainTexture = CatImageView::LoadThumbnail(id);
}

bool CatProfileButton::SetThumbnailByProfilePic(int id, engine::ui::UITexture* texture) {
  auto picture = ProfilePictures::Get(id);
  if (!picture) return false;
  if (texture) texture->mainTexture = std::move(picture);
  return true;
}

void CatProfileButton::OpenProfile() { PanelProfile::Show(catID); }

void CatProfileButton::Start() {
  // Without the flag a repeated Start would add the click handler to the buttons again.
  if (wired_) return;
  wired_ = true;
  for (const auto& button : btnProfileOpen)
    if (button)
      engine::ui::EventDelegate::Add(button->onClick, engine::ui::WeakCall(this, &CatProfileButton::OpenProfile));
}

void CatProfileButton::OnEnable() { Korvi::EventBusExtension::BindUntilDisable(this, &CatProfileButton::OnGameEvent); }

void CatProfileButton::OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
  const auto id = EventId(param);
  // Every enabled cell receives every event, so those of other types, without an id or for other
  // cats are dropped here.
  if (type != Korvi::GameEventType::OnSaveProfileShot || !id || *id != catID) return;
  if (!UserStorage::HasCat(catID)) return;
  // Forget has to come before the redraw, whose lookup could otherwise return the picture from
  // before the save.
  ProfilePictures::Forget(catID);
  SetThumbnailHas(catID);
}
