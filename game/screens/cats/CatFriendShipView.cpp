#include "game/screens/cats/CatFriendShipView.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "game/screens/cats/CatEventParam.h"
#include "game/screens/cats/CatImageView.h"
#include "platform/engine/GameObject.h"
#include "puzzle/tables/TableCat.h"
#include "shell/storage/UserStorage.h"

namespace {

void Show(CatImageView* view, bool shown) {
  if (view) view->gameObject()->SetActive(shown);
}

}  // namespace

float CatFriendShipView::SetFriendShipProgress(engine::ui::UIProgressBar* progressBar, engine::ui::UILabel* label,
                                               int catID) {
  const int f = UserStorage::GetFriendShip(catID);
  TableCat* cats = TableCat::instance();
  const int t = UserStorage::HasCat(catID) ? cats->GetLevelUpValue(catID) : cats->GetObtainValue(catID);
  const float value = t > 0 ? static_cast<float>(f) / static_cast<float>(t) : 1.0f;
  if (progressBar) progressBar->SetValue(value);
  if (label) label->SetText(Korvi::Format("{0}/{1}", f, t));
  return value;
}

void CatFriendShipView::Set(int id) {
  catID = id;
  const float value = SetFriendShipProgress(progress.get(), lblProgress.get(), id);
  if (UserStorage::HasCat(id)) {
    Show(thumbnailHas.get(), true);
    if (thumbnailHas) thumbnailHas->Set(id);
    Show(thumbnailNoHas.get(), false);
    Show(thumbnailNoHas_Fill.get(), false);
    if (UserStorage::IsCatLevelMax(id)) {
      if (progress) progress->SetValue(1);
      if (lblProgress) lblProgress->SetText("MAX");
    }
    return;
  }
  Show(thumbnailHas.get(), false);
  for (CatImageView* view : {thumbnailNoHas.get(), thumbnailNoHas_Fill.get()}) {
    Show(view, true);
    if (view) view->Set(id);
  }
  if (thumbnailNoHas_Fill) thumbnailNoHas_Fill->SetFillAmount(value);
}

void CatFriendShipView::OnEnable() {
  Korvi::EventBus::Subscribe<Korvi::GameEventType>(this, &CatFriendShipView::OnGameEvent);
}

void CatFriendShipView::OnDisable() {
  Korvi::EventBus::Unsubscribe<Korvi::GameEventType>(this, &CatFriendShipView::OnGameEvent);
}

void CatFriendShipView::OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
  const auto id = EventId(param);
  if (type != Korvi::GameEventType::OnChangeFriendShip || !id) return;
  if (UserStorage::IsCatLevelMax(catID)) return;
  Set(*id);
}
