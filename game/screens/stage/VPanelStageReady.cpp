/*
 * Fills the stage-ready popup and turns a press on start into a backend request. OnClick_Start
 * picks ProcGameStart or ProcGameNext by mode; the normal and travel kinds override both to check
 * their fee first and then fall back on the base, which sends the request through CallBackend. A
 * success closes the popup and reports true to `onPurchased`, while the close button reports
 * false. Both kinds get their widgets from the one Build template, so a change of layout there
 * reaches both.
 */
#include "game/screens/stage/VPanelStageReady.h"
#include "game/screens/stage/PanelStageReadyNormal.h"
#include "game/screens/stage/PanelStageReadyTravel.h"

#include <memory>

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/service/GameService.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/data/GameData.h"
#include "shell/popup/PopupLayout.h"
#include "shell/tables/TableStage.h"
#include "ui/localization/LocalizedText.h"

using engine::ui::Make::At;

namespace {

constexpr int kFrameWidth = 600;
constexpr int kFrameHeight = 760;
constexpr int kThumbWidth = 420;
constexpr int kThumbHeight = 240;
constexpr int kStarSize = 72;

}  // namespace

void VPanelStageReady::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &VPanelStageReady::OnClick_Close);
  if (btnStart) engine::ui::EventDelegate::Bind(btnStart->onClick, this, &VPanelStageReady::OnClick_Start);
}

// The id is padded to three digits: 7 gives "Thumbnail/Level/Level_007".
std::string VPanelStageReady::ThumbnailPath(int bgId) { return Korvi::Format("Thumbnail/Level/Level_{0:D3}", bgId); }

Korvi::PopupType VPanelStageReady::PopupTypeOf(int levelId) {
  // Level 99 is still normal, level 100 is the first travel level.
  return levelId < 100 ? Korvi::PopupType::vask_StageReadyNormal : Korvi::PopupType::vask_StageReadyTravel;
}

void VPanelStageReady::Set(int levelId, int stageId, Mode openMode, std::function<void(bool)> onPurchasedAction) {
  level = levelId;
  stage = stageId;
  mode = openMode;
  onPurchased = std::move(onPurchasedAction);

  const TableLevelPack::Data data = TableLevelPack::instance()->GetData(level);
  Korvi::Localized(lblLevel.get(), data.Title_L10);
  if (texLevel) texLevel->mainTexture = engine::Resources::Load<engine::Texture2D>(ThumbnailPath(data.BgID));
  // The text function below gets its own copy of the number, so it does not reach back into the
  // panel when it is run.
  const int shown = stage;
  Korvi::Localized(lblStage.get(), [shown] { return Korvi::Format(Korvi::TableText("@game.stage.title"), shown); });

  TableStage* table = TableStage::instance();
  // A stage without a record counts as 0 stars, and the table is not asked for its star number.
  const int earned = table->HasData(level, stage) ? table->GetStarNum(level, stage) : 0;
  // The full stars are switched on from the left: with 2 earned, indices 0 and 1 show and index 2
  // stays off.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < earned);
}

bool VPanelStageReady::CanClose() { return isOpened && !GameService::isBusy(); }

void VPanelStageReady::OnClick_Start() {
  // Presses are dropped until the popup stands open and while a request is running, so a quick
  // second press does not send a second request.
  if (!isOpened || GameService::isBusy()) return;
  switch (mode) {
    case Mode::Start:
      ProcGameStart();
      break;
    case Mode::Next:
      ProcGameNext();
      break;
  }
}

void VPanelStageReady::OnClick_Close() {
  if (!isOpened || GameService::isBusy()) return;
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
  // Called through a local copy, so the function being run stays alive even if the callback
  // replaces the panel's member.
  if (auto callback = onPurchased) callback(false);
}

void VPanelStageReady::ProcGameStart() { CallBackend(false); }
void VPanelStageReady::ProcGameNext() { CallBackend(true); }

void VPanelStageReady::CallBackend(bool next) {
  GameManager* manager = GameManager::instance();
  if (!manager) return;
  // Raised before the request goes out, so that the lift in the answer can only come after it.
  manager->OpenBlock();
  // The answer may arrive after the popup is gone, so the callback holds a Ref and tests it
  // instead of capturing `this`.
  engine::Ref<VPanelStageReady> self(this);
  auto onSuccess = [self](const GameService::Json&) {
    // Lifted before the test of `self`; the other way round, a popup that has vanished would leave
    // the block up.
    if (GameManager* m = GameManager::instance()) m->CloseBlock();
    if (!self) return;
    if (GameManager* m = GameManager::instance()) m->ClosePopupWithoutTween(self->popupType);
    if (auto callback = self->onPurchased) callback(true);
  };
  // A failed start or next is only reported; the popup stays for another press.
  auto onError = [](ResponseState state) { BackendFlow::ActionFailed(state, BackendFlow::Routing::start, nullptr); };
  if (next)
    GameService::GameNext(level, stage, onSuccess, onError);
  else
    GameService::GameStart(level, stage, false, onSuccess, onError);
}

// The flag makes the shop close itself after a purchase. No callback is passed, so the start is
// not resumed and the player has to press again.
void VPanelStageReady::OpenShop(Korvi::PopupType shop) { VPanelNotEnough::Show(shop, true); }

// More than a query: when the price of a life can't be paid it also opens the life shop. Its false
// then ends the press before any request is sent.
bool PanelStageReadyNormal::HasFee() {
  if (GameData::instance().CanBuy(Money::DEFAULT_PRICE_LIFE_1)) return true;
  OpenShop(Korvi::PopupType::vask_ShopLife);
  return false;
}
void PanelStageReadyNormal::ProcGameStart() {
  if (HasFee()) VPanelStageReady::ProcGameStart();
}
void PanelStageReadyNormal::ProcGameNext() {
  if (HasFee()) VPanelStageReady::ProcGameNext();
}

// Works like the normal kind's check, but asks for a ticket item and opens the ticket shop.
bool PanelStageReadyTravel::HasFee() {
  if (GameData::instance().HasItem(ProductItemType::tket)) return true;
  OpenShop(Korvi::PopupType::vask_ShopTket);
  return false;
}
void PanelStageReadyTravel::ProcGameStart() {
  if (HasFee()) VPanelStageReady::ProcGameStart();
}
void PanelStageReadyTravel::ProcGameNext() {
  if (HasFee()) VPanelStageReady::ProcGameNext();
}

namespace {

// A template so that both Create methods get their concrete type back; T has to derive from
// VPanelStageReady, whose widget fields are filled here.
template <class T>
T* Build(engine::Transform* parent, const std::string& name) {
  namespace Make = engine::ui::Make;
  T* panel = PopupLayout::Create<T>(parent, name, kFrameWidth, kFrameHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  panel->lblLevel = PopupLayout::Title(frame, "");
  auto* thumb = At(Make::Child(frame, "texLevel")->AddComponent<engine::ui::UITexture>(), 0, 150);
  thumb->SetDimensions(kThumbWidth, kThumbHeight);
  panel->texLevel = thumb;
  panel->lblStage = At(Make::Label(frame, "lblStage", "", 44), 0, -20);
  panel->lblStage->color = ScreenText::kInk;  // dark ink on the light frame
  for (int i = 0; i < 3; ++i) {
    // Centres the three stars with a gap of 24: x is -96, 0 and 96.
    const float x = (i - 1) * (kStarSize + 24.0f);
    // The empty star is made first, at the same place as the full one, and is not kept in `stars`;
    // it stays visible wherever Set hides the full star.
    At(Make::Sprite(frame, "StarEmpty" + std::to_string(i + 1), "StarEmpty", {kStarSize, kStarSize}), x, -110);
    auto* star = At(Make::Sprite(frame, "Star" + std::to_string(i + 1), "Star", {kStarSize, kStarSize}), x, -110);
    panel->stars.emplace_back(star->gameObject());
  }
  panel->btnStart = ScreenText::KeyedButtonRow(frame, {{"btnStart", "@stage.ready.start", nullptr, "Button_Green"}})[0];
  // Sits 40 in from the top right corner: 600 / 2 - 40 = 260 and 760 / 2 - 40 = 340.
  panel->btnClose =
      At(Make::Button(frame, "btnClose", "Button_Close", nullptr), kFrameWidth / 2.0f - 40, kFrameHeight / 2.0f - 40);
  return panel;
}

}  // namespace

PanelStageReadyNormal* PanelStageReadyNormal::Create(engine::Transform* parent) {
  return Build<PanelStageReadyNormal>(parent, "PanelStageReadyNormal");
}

PanelStageReadyTravel* PanelStageReadyTravel::Create(engine::Transform* parent) {
  return Build<PanelStageReadyTravel>(parent, "PanelStageReadyTravel");
}

VPanelStageReady* VPanelStageReady::Show(int levelId, int stageId, Mode openMode,
                                         std::function<void(bool)> onPurchasedAction) {
  GameManager* manager = GameManager::instance();
  // The level alone decides which kind opens; from here on it is handled through the base type.
  auto* panel = manager ? manager->Open<VPanelStageReady>(PopupTypeOf(levelId)) : nullptr;
  if (panel) panel->Set(levelId, stageId, openMode, std::move(onPurchasedAction));
  return panel;
}
