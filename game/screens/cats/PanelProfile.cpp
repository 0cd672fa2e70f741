/*
 * Lets the player dress one cat and stores the result. Show opens the popup and Set loads the
 * cat's cushion, items and stickers; after that, events from the deco lists and from touches
 * arrive in OnGameEvent and change the objects in profileView together with curCushionID, curItems
 * and curStickers. Each completed change is announced so that the list cells redraw. OnClick_Close
 * first takes a picture, OnPictureTaken saves it and closes the popup, and Close stores what the
 * cat wears.
 */
#include "game/screens/cats/PanelProfile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "foundation/engine/AssetFiles.h"
#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "game/manager/GameManager.h"
#include "game/screens/cats/CatEventParam.h"
#include "game/screens/cats/CatProfileView.h"
#include "game/screens/cats/ColliderTouchChecker.h"
#include "game/screens/cats/DecoScrollViews.h"
#include "game/screens/cats/ProfilePictures.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "game/screens/cats/ProfileStickerBorder.h"
#include "game/screens/common/TabView.h"
#include "game/screens/items/PanelItemPurchase.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIWidget.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/storage/UserStorage.h"
#include "ui/screenshot/ScreenShotMaker.h"

using Korvi::GameEventType;

namespace {

constexpr float kBackDropOpenOffsetZ = 10;
constexpr int kStickerRaise = 5;
constexpr int kDepthStep = 3;
const char* const kAniTest[] = {"LAniCatIdle_downIdle", "LAniCatIdle_up", "LAniCatClick_down", "LAniCatClick_down2",
                                "LAniCatClick_Idle"};

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// ---- Set-up, opening and events ----

void PanelProfile::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  SetActive_TestButtons(false);
  // Remembered once, so that Open can work from the untouched position each time.
  if (backDropCollider) backDropOriginPosZ = backDropCollider->transform()->localPosition().z;
  if (btnClose)
    engine::ui::EventDelegate::Add(btnClose->onClick, engine::ui::WeakCall(this, &PanelProfile::OnClick_Close));
  if (profileView) profileView->Init(catPivot.get());
  for (ScrollViewBase* list :
       {static_cast<ScrollViewBase*>(cushionScrollView.get()), static_cast<ScrollViewBase*>(stickerScrollView.get())})
    if (list) list->Init();
  if (TabView* tabs = tabView.get()) {
    tabs->Init();
    tabs->onClickTab = engine::ui::WeakCall(this, &PanelProfile::OnClick_Tab);
  }
  // One selection frame serves all stickers and items. It hangs under catProfileRoot, so it moves
  // and hides with the cat.
  if (engine::GameObject* border =
          engine::Templates::Instantiate(ProfileStickerBorder::kTemplate, catProfileRoot.get())) {
    stickerBorder = border->GetComponent<ProfileStickerBorder>();
    if (stickerBorder) stickerBorder->Hide();
  }
  CatProfileView::DrawAboveTheUI(catProfileRoot.get());
}

void PanelProfile::Open(Action onFinishOpening, Action onCloseAction) {
  PopupBase::Open(std::move(onFinishOpening), std::move(onCloseAction));
  if (picFrame) picFrame->gameObject()->SetActive(false);
  if (picFrameForShare) picFrameForShare->gameObject()->SetActive(false);
  if (engine::BoxCollider* backDrop = backDropCollider.get()) {
    engine::Transform* t = backDrop->transform();
    const engine::Vector3 p = t->localPosition();
    // The offset is taken from the z noted in Init, not from the current one, so reopening does
    // not push the backdrop further: an original z of 0 gives -10 every time.
    t->SetLocalPosition({p.x, p.y, backDropOriginPosZ - kBackDropOpenOffsetZ});
    // A touch on the backdrop drops the selection. Close removes this listener again.
    ColliderTouchChecker::instance()->AddListener_TouchStart(backDrop,
                                                             engine::ui::WeakCall(this, &PanelProfile::HideBorder));
  }
}

void PanelProfile::OnEnable() {
  PopupBase::OnEnable();
  Korvi::EventBusExtension::BindUntilDisable(this, &PanelProfile::OnGameEvent);
}

void PanelProfile::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  const auto id = EventId(param);
  // Every event handled below needs an id, so one without is dropped here.
  if (!id) return;
  switch (type) {
    case GameEventType::OpenPanel:
      // For the two panel events the id is a popup type, not an item. Another popup opening hides
      // the cat; on a close, the popup that closed does not matter, just whether this panel is now
      // on top.
      if (*id != static_cast<int>(popupType)) ShowCat(false);
      break;
    case GameEventType::ClosePanel:
      if (GameManager* manager = GameManager::instance(); manager && manager->GetTopPopupType() == popupType)
        ShowCat(true);
      break;
    case GameEventType::OnClick_Cushion:
      SetCushion(*id);
      break;
    case GameEventType::OnClick_Item:
      SetItem(*id);
      break;
    case GameEventType::OnClick_Sticker:
      SetSticker(*id);
      break;
    case GameEventType::OnTouch_DeleteSticker:
      DeleteSticker(*id);
      break;
    case GameEventType::OnTouch_DeleteItem:
      DeleteItem(*id);
      break;
    case GameEventType::OnTouchStart_Sticker:
      OnTouchStart_Sticker(*id);
      break;
    case GameEventType::OnTouchStart_Item:
      OnTouchStart_Item(*id);
      break;
    default:
      break;
  }
}

void PanelProfile::ShowCat(bool shown) {
  // The animation is paused while the objects are still active and resumed once they are active
  // again.
  if (!shown && profileView) profileView->PauseAni();
  if (catProfileRoot) catProfileRoot->gameObject()->SetActive(shown);
  if (shown && profileView) profileView->ResumeAni();
}

// ---- Filling ----

void PanelProfile::Set(int id) {
  catID = id;
  // The maps must be empty before the new cat is dressed: SetSticker ignores an id that is already
  // in curStickers, so a leftover from the previous cat would keep this cat's sticker from being
  // created.
  curItems.Clear();
  curStickers.Clear();
  if (profileBg) profileBg->gameObject()->SetActive(true);
  SetActive(profileBgRunAway, false);
  CatProfileView* view = profileView.get();
  if (!view) return;
  cat = view->CreateCat(id);
  const std::string idle = engine::Random::Range(0, 2) == 0 ? kAniIdle : kAniClickIdle;
  view->SetWrapMode(idle, engine::WrapMode::Loop);
  view->PlayAni(idle);
  SetCushion(UserStorage::GetCatCushion(id));
  for (int item : UserStorage::GetCatItems(id)) SetItem(item);
  // The overload with a position puts a sticker back where it was stored and does not select it,
  // so loading leaves no selection frame on show.
  for (const UserStorage::CatStickerData& sticker : UserStorage::GetCatStickerDatas(id))
    SetSticker(sticker.id, sticker.localPos);
  // The starting point is taken from what was really put on, not from storage, so a stored item
  // that SetItem refused does not count as a change on closing.
  originCushionID = curCushionID;
  originItemIDs = GetCurItemIDs();
  for (const auto& go : hideObjectsForRunAway) SetActive(go, true);
  for (const auto& go : showObjectsForRunAway) SetActive(go, false);
  curTapType = TabType::sticker;
  if (tabView) tabView->Click_Tab(static_cast<int>(TabType::sticker));
  UserStorage::SetCatIdShowedProfile(id);
  PanelItemPurchase::CURRENT_CAT_ID = id;
  CatProfileView::DrawAboveTheUI(catProfileRoot.get());
}

// Items come first, then stickers, in one list of ids. Sticker positions are not part of it.
std::vector<int> PanelProfile::GetCurItemIDs() const {
  std::vector<int> ids = curItems.Keys();
  for (int id : curStickers.Keys()) ids.push_back(id);
  return ids;
}

void PanelProfile::OnClick_Tab(int type) {
  curTapType = static_cast<TabType>(type);
  if (curTapType == TabType::sticker) {
    // A list is filled the first time its tab is opened; later visits rely on the cells redrawing
    // themselves. Close resets the flags.
    if (!tabSticker && stickerScrollView) stickerScrollView->SetDatas(this);
    tabSticker = true;
  } else if (curTapType == TabType::cushion) {
    if (!tabCushion && cushionScrollView) cushionScrollView->SetDatas(this);
    tabCushion = true;
  }
}

// ---- Dressing ----

void PanelProfile::HideBorder() {
  if (ProfileStickerBorder* border = stickerBorder.get()) border->Detach();
}

void PanelProfile::SetCushion(int id) {
  if (profileView) profileView->CreateCushion(id);
  // Set before the event goes out, because the cushion cells compare their id with it when they
  // redraw.
  curCushionID = id;
  CatProfileView::DrawAboveTheUI(catProfileRoot.get());
  Korvi::EventBus::Dispatch(GameEventType::OnSetCushion);
}

// Keeps at most one worn item per Position. If item 11 is worn at the Position of item 12,
// SetItem(12) removes 11 and then creates 12. An item already worn matches its own Position too,
// so it is taken off and created anew.
void PanelProfile::SetItem(int id) {
  TableCatItem* table = TableCatItem::instance();
  if (!table->Has(id)) return;
  const std::string position = table->GetData(id).Position;
  // The ids are collected first and removed afterwards, so that curItems is not changed while
  // ForEach walks it.
  std::vector<int> sameAnchor;
  curItems.ForEach([&](int worn, const engine::Ref<ProfileItemSticker>&) {
    if (table->Has(worn) && table->GetData(worn).Position == position) sameAnchor.push_back(worn);
  });
  for (int worn : sameAnchor) {
    // The frame is released before the item it surrounds goes away; a frame on some other item or
    // sticker stays.
    if (stickerBorder && stickerBorder->ID == worn) HideBorder();
    if (profileView) profileView->RemoveItem(worn);
    curItems.Remove(worn);
  }
  ProfileItemSticker* item = profileView ? profileView->CreateItem(id) : nullptr;
  if (!item) return;
  curItems.Set(id, item);
  CatProfileView::DrawAboveTheUI(catProfileRoot.get());
  Korvi::EventBus::Dispatch(GameEventType::OnAttachItemOnProfile);
}

void PanelProfile::DeleteItem(int id) {
  if (!curItems.Contains(id)) return;
  // The frame is detached first, then the object and its entry are removed, and the event comes
  // last, so that cells redrawing on it find the item already gone. DeleteSticker keeps the same
  // order.
  HideBorder();
  if (profileView) profileView->RemoveItem(id);
  curItems.Remove(id);
  Korvi::EventBus::Dispatch(GameEventType::OnDetachItemOnProfile);
}

void PanelProfile::SetSticker(int id) {
  if (curStickers.Contains(id) || !profileView) return;
  // A sticker picked from the list is selected at once, ready to be moved. One already attached is
  // left as it is.
  AttachSticker(id, profileView->CreateSticker(id), true);
}

void PanelProfile::SetSticker(int id, engine::Vector3 localPos) {
  if (curStickers.Contains(id) || !profileView) return;
  AttachSticker(id, profileView->CreateSticker(id, localPos), false);
}

// The common end of both SetSticker overloads. A null sticker changes nothing and announces
// nothing.
void PanelProfile::AttachSticker(int id, ProfileSticker* sticker, bool select) {
  if (!sticker) return;
  sticker->profile = this;
  curStickers.Set(id, sticker);
  CatProfileView::DrawAboveTheUI(catProfileRoot.get());
  if (select && stickerBorder) stickerBorder->Attach(sticker, id);
  Korvi::EventBus::Dispatch(GameEventType::OnAttachStickerOnProfile);
}

void PanelProfile::DeleteSticker(int id) {
  if (!curStickers.Contains(id)) return;
  HideBorder();
  if (profileView) profileView->RemoveSticker(id);
  curStickers.Remove(id);
  Korvi::EventBus::Dispatch(GameEventType::OnDetachStickerOnProfile);
}

void PanelProfile::OnTouchStart_Sticker(int id) {
  engine::Ref<ProfileSticker>* touched = curStickers.Find(id);
  // Two cases are refused: an id that is not attached, and an entry whose sticker object has been
  // destroyed.
  if (!touched || !*touched) return;
  // Brings the touched sticker in front of the others: with depths 3, 6 and 9, touching the one at
  // 3 moves it to 14. The touched sticker counts in the maximum as well, so touching the front one
  // raises it again.
  int top = 0;
  curStickers.ForEach([&](int, const engine::Ref<ProfileSticker>& s) {
    if (s) top = std::max(top, s->Depth());
  });
  (*touched)->SetDepth(top + kStickerRaise);
  if (stickerBorder) stickerBorder->Attach(touched->get(), id);
}

void PanelProfile::OnTouchStart_Item(int id) {
  engine::Ref<ProfileItemSticker>* item = curItems.Find(id);
  if (item && *item && stickerBorder) stickerBorder->Attach(item->get(), id);
}

// The depth for the next object, three above the deepest value among stickers and items: with
// stickers up to 14 and items up to 6 it is 17, and with nothing worn it is 3.
int PanelProfile::GetNextDepth() const {
  int depth = 0;
  curStickers.ForEach([&](int, const engine::Ref<ProfileSticker>& s) {
    if (s) depth = std::max(depth, s->Depth());
  });
  curItems.ForEach([&](int, const engine::Ref<ProfileItemSticker>& s) {
    if (s) depth = std::max(depth, s->Depth());
  });
  return depth + kDepthStep;
}

engine::Bounds PanelProfile::GetProfileBgBounds() const {
  engine::Bounds b;
  engine::ui::UITexture* bg = profileBg.get();
  if (!bg) return b;
  bool first = true;
  for (const engine::ui::UIWidget* w : bg->GetComponentsInChildren<engine::ui::UIWidget>())
    for (const engine::Vector3& corner : w->worldCorners()) {
      // The box starts as a point at the first corner; growing the default box instead would also
      // take in that box's own centre.
      if (first) b = engine::Bounds(corner, {});
      b.Encapsulate(corner);
      first = false;
    }
  return b;
}

void PanelProfile::SetActive_TestButtons(bool on) {
  for (const auto& button : aniTestButtons)
    if (button) button->gameObject()->SetActive(on);
}

void PanelProfile::OnClick_AniTest(int index) {
  const std::string name = index >= 0 && index < 5 ? kAniTest[index] : "";
  if (!profileView) return;
  profileView->SetWrapMode(name, engine::WrapMode::Loop);
  profileView->PlayAni(name);
}

// ---- Closing ----

void PanelProfile::ShowStickers(bool shown) {
  curStickers.ForEach([&](int, const engine::Ref<ProfileSticker>& s) {
    if (s) s->gameObject()->SetActive(shown);
  });
}

void PanelProfile::OnClick_Close() {
  Korvi::ScreenShotMaker* maker = profileShotMaker.get();
  engine::Camera* camera = shotCam.get();
  engine::Transform* root = catProfileRoot.get();
  // Checked before anything is moved, so this way out leaves the scene as it was.
  if (!maker || !camera || !root || !picFrame) {
    // Nothing to take the picture with: closing still stores the cat.
    if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
    return;
  }
  // The picture shows the cat with its cushion and items but without stickers. OnPictureTaken
  // shows them again.
  ShowStickers(false);
  // The cat is moved under the screenshot maker for the shot, and its parent is kept so that
  // OnPictureTaken can put it back.
  catPivotParent = root->parent();
  root->SetParent(maker->transform(), false);
  root->SetLocalPosition({});
  picFrame->gameObject()->SetActive(true);
  const engine::Bounds frame = picFrame->bounds();
  const engine::Vector3 at = camera->transform()->position();
  // Centres the camera on the picture frame and keeps its own z.
  camera->transform()->SetPosition({frame.center.x, frame.center.y, at.z});
  // The frame's corners in screen points give the size of the shot: corners at (100, 200) and
  // (612, 712) ask for 512 by 512.
  const engine::Vector3 min = camera->WorldToScreenPoint(frame.min());
  const engine::Vector3 max = camera->WorldToScreenPoint(frame.max());
  // The popup is not closed here but in the callback, once the picture has been delivered.
  maker->TakeScreenShot(static_cast<int>(max.x - min.x), static_cast<int>(max.y - min.y),
                        engine::ui::WeakCall(this, &PanelProfile::OnPictureTaken));
}

void PanelProfile::OnPictureTaken(std::shared_ptr<engine::Texture2D> shot) {
  // The scene is put back before the shot is looked at, so a missing shot or a failed write leaves
  // the stickers, frame and cat restored too.
  ShowStickers(true);
  if (picFrame) picFrame->gameObject()->SetActive(false);
  if (engine::Transform* root = catProfileRoot.get()) {
    root->SetParent(catPivotParent.get(), false);
    root->SetLocalPosition({});
  }
  if (shot && SaveProfilePic(*shot)) {
    // By the time listeners hear of the new picture, its file has been written and Forget has run
    // for this cat.
    ProfilePictures::Forget(catID);
    Korvi::EventBus::Dispatch(GameEventType::OnSaveProfileShot, Korvi::Value(catID));
  }
  // Reached whether or not the picture was saved: a failed picture does not keep the player in the
  // editor.
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
}

bool PanelProfile::SaveProfilePic(const engine::Texture2D& shot) {
  const std::string path = GameManager::GetCatProfilePicFilePath(catID);
  try {
    std::error_code ec;
    std::filesystem::create_directories(GameManager::GetCatProfilePicDir(), ec);
    // A directory that already exists is no error. A real one is thrown, so that it ends in the
    // same log line and false result as a failed write.
    if (ec) throw std::runtime_error(ec.message());
    Korvi::AssetFiles::WriteAll(path, shot.EncodeToPNG());
  } catch (const std::exception& e) {
    engine::Log::Error(Korvi::Format("[PanelProfile] SaveProfilePic:: cannot write {0}: {1}", path, e.what()));
    return false;
  }
  return true;
}

void PanelProfile::Close(bool tween) {
  PopupBase::Close(tween);
  // Asked first, so that closing does not depend on the checker still existing.
  if (ColliderTouchChecker::IsExistInstance() && backDropCollider)
    ColliderTouchChecker::instance()->RemoveListener_TouchStart(backDropCollider.get());
  HideBorder();
  // Storing and comparing both read the worn state, so they come while it is still complete.
  StoreCat();
  CheckProfileChange();
  // Reset along with the lists cleared below; otherwise the next opening would take the empty
  // lists for filled ones.
  tabSticker = tabCushion = false;
  if (cushionScrollView) cushionScrollView->Clear();
  if (stickerScrollView) stickerScrollView->Clear();
}

void PanelProfile::StoreCat() {
  // A negative id means there is no cat to store under.
  if (catID < 0) return;
  std::vector<UserStorage::CatStickerData> stickers;
  curStickers.ForEach([&](int id, const engine::Ref<ProfileSticker>& s) {
    // The local position is what Set later hands back to SetSticker. Being relative to the parent,
    // it is not altered by moving the whole cat for the picture. Entries whose sticker object is
    // gone are left out.
    if (s) stickers.emplace_back(UserStorage::CatStickerData{id, s->transform()->localPosition()});
  });
  UserStorage::SetCatData(catID, curCushionID, curItems.Keys(), stickers);
}

void PanelProfile::CheckProfileChange() {
  // Compares ids, not positions: a sticker that was merely moved is stored by StoreCat without
  // this event.
  if (curCushionID != originCushionID || GetCurItemIDs() != originItemIDs)
    Korvi::EventBus::Dispatch(GameEventType::OnChangeProfile, Korvi::Value(catID));
}

// Gives null when there is no manager or the popup could not be opened, so callers must check the
// result. The cat is filled in after the popup has been opened.
PanelProfile* PanelProfile::Show(int catID) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelProfile>(Korvi::PopupType::profile) : nullptr;
  if (panel) panel->Set(catID);
  return panel;
}
