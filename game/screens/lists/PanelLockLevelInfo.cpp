/*
 * Shows what a locked level still needs and, for a coin level, sells it. Show opens the popup and
 * then calls Set, which keeps the level's id and draws its picture, name and condition;
 * UpdateState redraws the figures alone and runs again when the coin count changes. After a
 * successful purchase the unlock notice reports back to OnAnswer, which closes this popup and, on
 * a yes, goes on to the level's stages.
 */
#include "game/screens/lists/PanelLockLevelInfo.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "framework/storage/Constants.h"
#include "game/manager/CallOnce.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/progress/PanelLevelUnlockConfirm.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "shell/data/GameData.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"
#include "ui/localization/LocalizedText.h"

using Korvi::PopupType;
namespace Make = engine::ui::Make;

// Adding the level id to the base gives each level its own product id. The level id also travels
// in the reward, which is what ties the purchase to the level.
DProduct PanelLockLevelInfo::LevelProduct(int levelId, int price) {
  return DProduct(PID_LEVEL_BASE + levelId, 1, 0, Money{MoneyType::coin, price},
                  {DReward(RewardType::PROD_LEVEL, 1, levelId)});
}

// The share of the condition that is met: 30 of 40 gives 0.75, and 50 of 40 gives 1.25, as nothing
// is capped here. A need of zero or less counts as met, which also avoids dividing by zero.
// Without the casts, 30 / 40 would be 0.
float PanelLockLevelInfo::ConditionValue(int current, int needed) {
  if (needed <= 0) return 1;
  return static_cast<float>(current) / static_cast<float>(needed);
}

void PanelLockLevelInfo::Init(PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelLockLevelInfo::OnClick_Close);
  // The bar's own colour has to be read before UpdateState first tints it; read later, it could be
  // the full colour, and a bar that drops below full would not change back.
  if (conditionBar && conditionBar->foregroundWidget) gaugeColorOrigin = conditionBar->foregroundWidget->color;
  // The level is not known yet, so the button starts with product id 0 (the negative base cancels
  // the base) at price 0. UpdateState gives it the real product of a coin level.
  if (btnPurchase)
    btnPurchase->Init(LevelProduct(-PID_LEVEL_BASE, 0), "", nullptr, nullptr,
                      engine::ui::WeakCall(this, &PanelLockLevelInfo::PB_OnComplete), nullptr);
}

void PanelLockLevelInfo::Set(int id) {
  levelID = id;
  const TableLevelPack::Data level = TableLevelPack::instance()->GetData(id);
  const bool coin = level.UnlockType == Korvi::Constants::LEVEL_UNLOCK_TYPE_COIN;
  if (widCoin) widCoin->SetActive(coin);
  if (widPaw) widPaw->SetActive(!coin);
  // The id is padded to three digits, so a BgID of 7 loads Level_007. When no texture is found,
  // the picture already there is kept.
  if (texLevel) {
    auto texture =
        engine::Resources::Load<engine::Texture2D>(Korvi::Format("Thumbnail/Level/Level_{0:D3}", level.BgID));
    if (texture) texLevel->mainTexture = texture;
  }
  Korvi::Localized(lblLevelName.get(), level.Title_L10);
  UpdateState(level);
}

// Redraws everything that depends on the player's balance: stars for a paw level, coins otherwise.
// It takes the level as a parameter, so Set and the coin event can both use it without loading the
// picture again.
void PanelLockLevelInfo::UpdateState(const TableLevelPack::Data& level) {
  const bool paw = level.UnlockType == Korvi::Constants::LEVEL_UNLOCK_TYPE_PAW;
  const int current = paw ? UserStorage::TotalStar() : GameData::instance().GetCoin();
  const int needed = level.UnlockValue;
  // paw and needed are captured by value, so the text can still be built after this method has
  // returned.
  Korvi::Localized(lblCondition.get(), [paw, needed] {
    return Korvi::Format(Korvi::TableText(paw ? "QM_UI_0030" : "QM_UI_0069"), needed);
  });
  if (lblConditionState) lblConditionState->SetText(Korvi::Format("({0} / {1})", current, level.UnlockValue));
  if (conditionBar) {
    conditionBar->SetValue(ConditionValue(current, level.UnlockValue));
    // The colour is chosen from the bar after SetValue, so it must follow that call: 39 of 40
    // keeps the original colour, 40 of 40 takes the full one.
    if (conditionBar->foregroundWidget)
      conditionBar->foregroundWidget->color = conditionBar->value() >= 1 ? GAUGE_COLOR_FULL : gaugeColorOrigin;
  }
  if (level.UnlockType == Korvi::Constants::LEVEL_UNLOCK_TYPE_COIN && btnPurchase)
    btnPurchase->SetProduct(LevelProduct(level.ID, level.UnlockValue));
}

void PanelLockLevelInfo::OnClick_Close() { GameManager::instance()->ClosePopupWithoutTween(popupType); }

void PanelLockLevelInfo::OnEnable() {
  // Bound at each enable and only until the next disable, so a hidden popup does not react to coin
  // changes.
  Korvi::EventBusExtension::BindUntilDisable(this, &PanelLockLevelInfo::OnGameEvent_NoParam);
}

void PanelLockLevelInfo::OnGameEvent_NoParam(Korvi::GameEventType type) {
  // Before Set there is no level to refresh.
  if (type != Korvi::GameEventType::ChangeCoinCount || levelID < 0) return;
  UpdateState(TableLevelPack::instance()->GetData(levelID));
}

void PanelLockLevelInfo::PB_OnComplete(const DProduct&, bool success) {
  // A purchase that failed leaves the popup open on the same level, so the player can try again.
  if (!success) return;
  // The back key closes the notice without an answer: its close stands in as a no,
  // so that this popup does not stay open over a level that is no longer locked.
  auto answer = CallOnce<bool>(engine::ui::WeakCall(this, &PanelLockLevelInfo::OnAnswer));
  // The choice and the close share one answer, and the first call counts. When a yes is followed
  // by the notice closing, the later no has no effect and the move to the stages stands.
  if (!PanelLevelUnlockConfirm::Show(levelID, answer, [answer] { answer(false); })) {
    // The coins are spent either way: the level opens even without its notice.
    GameManager::UnlockLevel(levelID);
    // With no notice open, nothing else would call the answer; this no closes the popup and leaves
    // the player on the level list.
    answer(false);
  }
}

void PanelLockLevelInfo::OnAnswer(bool move) {
  // The id is copied before the popup closes, so nothing after the close reads this object's
  // members.
  const int id = levelID;
  GameManager* manager = GameManager::instance();
  manager->ClosePopupWithoutTween(popupType);
  if (!move) return;
  UserStorage::SetCurLevelID(id);
  manager->ChangeToSelectStage(id);
}

PanelLockLevelInfo* PanelLockLevelInfo::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelLockLevelInfo>(parent, "LockLevelInfo", 600, 760);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "Lock_Title");
  panel->lblLevelName = Make::At(Make::Label(frame, "lblLevelName", "", 40), 0, 230);
  panel->texLevel = Make::Child(frame, "texLevel", {0, 110, 0})->AddComponent<engine::ui::UITexture>();
  panel->texLevel->SetDimensions(200, 140);
  // The coin look holds the buy button, so that a star level shows none.
  engine::GameObject* paw = Make::Child(frame, "widPaw");
  // Both icons share one spot, since Set shows the paw look or the coin look but never both.
  Make::At(Make::Sprite(paw, "Icon", "Star", {48, 48}), -230, -10);
  engine::GameObject* coin = Make::Child(frame, "widCoin");
  Make::At(Make::Sprite(coin, "Icon", "SkillCoin", {48, 48}), -230, -10);
  panel->widPaw = paw;
  panel->widCoin = coin;
  panel->lblCondition = Make::At(Make::Label(frame, "lblCondition", "", 30), 20, -10);
  engine::ui::UISprite* back = Make::At(Make::Sprite(frame, "conditionBar", "Panel_Inner", {440, 36}), 0, -70);
  engine::ui::UISprite* fill = Make::Sprite(back, "Foreground", "Fill_White", {440, 36});
  fill->color = engine::Color(0.95f, 0.6f, 0.2f, 1);
  // Held at its left end, the fill grows to the right as the bar's value rises.
  fill->SetPivot(engine::ui::Pivot::Left);
  panel->conditionBar = back->gameObject()->AddComponent<engine::ui::UIProgressBar>();
  panel->conditionBar->foregroundWidget = fill;
  panel->lblConditionState = Make::At(Make::Label(frame, "lblConditionState", "", 28), 0, -120);
  for (engine::ui::UILabel* text :
       {panel->lblLevelName.get(), panel->lblCondition.get(), panel->lblConditionState.get()})
    text->color = ScreenText::kInk;  // dark ink on the light frame

  engine::GameObject* buy = Make::Child(coin, "btnPurchase", {0, -210, 0});
  // The buy object stays inactive while its widget is wired, so that nothing run on activation
  // finds the button, label or popup types unset. Keep new widget settings above the
  // SetActive(true) below.
  buy->SetActive(false);
  auto* widget = buy->AddComponent<WidgetServerProductBuyMoney>();
  widget->btnBuy = Make::Button(buy, "btnBuy", "Button_Green", {260, 90}, nullptr);
  widget->lblPrice = Make::At(Make::Label(widget->btnBuy.get(), "lblPrice", "", 34), 20, 0);
  Make::At(Make::Sprite(widget->btnBuy.get(), "Coin", "SkillCoin", {40, 40}), -80, 0);
  widget->chargePanelType = PopupType::vask_ShopCoin;
  widget->notEnoughPanelType = PopupType::vask_NeedMoney;
  widget->usePredicateFunc = false;
  buy->SetActive(true);
  panel->btnPurchase = widget;
  // Made without a handler; Init binds OnClick_Close to it.
  panel->btnClose = Make::At(Make::Button(frame, "btnClose", "Button_Close", {70, 70}, nullptr), 260, 340);
  return panel;
}

PanelLockLevelInfo* PanelLockLevelInfo::Show(int id, Action onClose) {
  GameManager* manager = GameManager::instance();
  // Without a manager, or when Open returns null, the caller gets null and Set is not run.
  // Otherwise Set runs straight after opening, and until then levelID is not yet this level's.
  auto* panel = manager ? manager->Open<PanelLockLevelInfo>(PopupType::lockLevelInfo, std::move(onClose)) : nullptr;
  if (panel) panel->Set(id);
  return panel;
}
