/*
 * Shows a cat's friendship as a bar, a count and a thumbnail, all refreshed by Set from user
 * storage and the cat table. Create builds the widgets but leaves them without a cat until Set is
 * called. Friendship events lead back into Set, so the view keeps no progress of its own beyond
 * the cat's id.
 */
#include "game/screens/cats/CatFriendShipView.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "game/screens/cats/CatEventParam.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/common/ScreenText.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"
#include "puzzle/tables/TableCat.h"
#include "shell/storage/UserStorage.h"

namespace {

namespace Make = engine::ui::Make;

void Show(CatImageView* view, bool shown) {
  if (view) view->gameObject()->SetActive(shown);
}

}  // namespace

int CatFriendShipView::FriendShipTarget(int catID) {
  const TableCat* cats = TableCat::instance();
  if (!cats->Has(catID)) return 0;
  const int obtain = cats->GetObtainValue(catID);
  // The condition groups as (owned or obtain <= 0). With an obtain value of 50, a cat not owned
  // counts towards 50 and an owned one towards its level-up value.
  return UserStorage::HasCat(catID) || obtain <= 0 ? cats->GetLevelUpValue(catID) : obtain;
}

// A friendship of 30 with a target of 120 gives 0.25 and "30/120". The ratio is not clamped here,
// so friendship beyond the target returns more than 1. Either widget may be null.
float CatFriendShipView::SetFriendShipProgress(engine::ui::UIProgressBar* progressBar, engine::ui::UILabel* label,
                                               int catID) {
  const int f = UserStorage::GetFriendShip(catID);
  const int t = FriendShipTarget(catID);
  const float value = t > 0 ? static_cast<float>(f) / static_cast<float>(t) : 1.0f;
  if (progressBar) progressBar->SetValue(value);
  if (label) label->SetText(Korvi::Format("{0}/{1}", f, t));
  return value;
}

void CatFriendShipView::Set(int id) {
  catID = id;
  // Runs first for every cat: the top level overrides its bar and text below, and a cat not owned
  // reuses its value for the picture's fill.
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
  // Uses the same ratio as the bar, so at 0.25 a quarter of the bright picture covers the dark
  // one.
  if (thumbnailNoHas_Fill) thumbnailNoHas_Fill->SetFillAmount(value);
}

void CatFriendShipView::OnEnable() {
  // Bound at each enable, since the binding lasts only until the disable.
  Korvi::EventBusExtension::BindUntilDisable(this, &CatFriendShipView::OnGameEvent);
}

void CatFriendShipView::OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
  const auto id = EventId(param);
  if (type != Korvi::GameEventType::OnChangeFriendShip || !id) return;
  // This tests the cat on display, not the one in the event. At its top level the gauge stays as
  // it is; otherwise it goes over to the event's cat, whichever it showed before.
  if (UserStorage::IsCatLevelMax(catID)) return;
  Set(*id);
}

// The track carries the bar component and is the parent of the fill. It takes `depth` itself and
// the fill `depth` + 1, so anything drawn over the bar needs at least `depth` + 2.
engine::ui::UIProgressBar* CatFriendShipView::MakeBar(engine::Transform* parent, const std::string& name, int width,
                                                      int height, int depth) {
  engine::ui::UISprite* track = Make::Sprite(parent, name, "Fill_White", {width, height});
  track->color = engine::Color(0.55f, 0.45f, 0.42f, 1);
  track->SetDepth(depth);
  auto* bar = track->gameObject()->AddComponent<engine::ui::UIProgressBar>();
  bar->backgroundWidget = track;
  engine::ui::UISprite* fore = Make::Sprite(track, "Fore", "Fill_White", {width, height});
  fore->color = engine::Color(1.0f, 0.62f, 0.70f, 1);
  fore->SetDepth(depth + 1);
  // Held at its left end, the fill grows to the right as the bar's value rises.
  fore->SetPivot(engine::ui::Pivot::Left);
  bar->foregroundWidget = fore;
  return bar;
}

CatFriendShipView* CatFriendShipView::Create(engine::Transform* parent) {
  constexpr int kThumbnail = 90, kBarWidth = 130;
  engine::GameObject* go = Make::Child(parent, "CatFriendShipView");
  auto* view = go->AddComponent<CatFriendShipView>();
  engine::GameObject* picture = Make::Child(go, "Picture", {-kBarWidth / 2.0f, 0, 0});
  // Shares depth 5 with the dark picture, as Set never shows both; the fill picture sits above at
  // 6.
  view->thumbnailHas = CatImageView::Create(picture, "thumbnailHas", kThumbnail, 5);
  // A cat not yet owned shows dark, with its fill growing over the dark picture.
  view->thumbnailNoHas = CatImageView::Create(picture, "thumbnailNoHas", kThumbnail, 5);
  view->thumbnailNoHas->tex->color = engine::Color(0.35f, 0.35f, 0.35f, 1);
  view->thumbnailNoHas_Fill = CatImageView::Create(picture, "thumbnailNoHas_Fill", kThumbnail, 6);
  view->progress = MakeBar(go->transform(), "progress", kBarWidth, 20, 5);
  // Half the thumbnail plus a gap of 10 puts the bar at x = 55, with the label above it at the
  // same x.
  view->progress->transform()->SetLocalPosition({kThumbnail / 2.0f + 10, -20, 0});
  view->lblProgress = Make::At(Make::Label(go, "lblProgress", "", 24), kThumbnail / 2.0f + 10, 12);
  // The bar's fill lies at depth 6, so 7 keeps the count in front.
  view->lblProgress->SetDepth(7);
  view->lblProgress->color = ScreenText::kLightInk;  // over the game view's dark backdrop
  return view;
}
