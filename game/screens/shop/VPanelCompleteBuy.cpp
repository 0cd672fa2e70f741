/*
 * Runs the popups shown after a purchase or a reward, when the stored balance already contains the
 * gain. Set puts the counter at the balance less the gain and marks a burst as pending in
 * coinBurstEnabled, which refuses closing. Once the popup stands open the burst plays, and its end
 * clears the flag and brings the hidden buttons back. The builders at the end decide which parts
 * exist: a popup made without a burst widget skips the counting. Show opens the popup first and
 * calls Set on it afterwards.
 */
#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/shop/PanelCompleteBuy.h"
#include "game/screens/shop/PanelCompleteBuyItem.h"
#include "game/screens/shop/PanelRewardAttend.h"
#include "game/screens/shop/PanelRewardCoin.h"
#include "game/screens/shop/PanelRewardRuby.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/shop/ShopLayout.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/data/GameData.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace Make = engine::ui::Make;

void VPanelCompleteBuy::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  // The builder must have assigned btnClose before this runs, or the button gets no handler.
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &VPanelCompleteBuy::OnClick_Close);
}

void VPanelCompleteBuy::Set(const ProductInfo& value) {
  product = value;
  const GameData& data = GameData::instance();
  if (value.type == ProductItemType::coin || value.type == ProductItemType::ruby) {
    // With 500 coins stored after a gain of 100, the counter starts at 400 and the burst is
    // readied with 400 and 100.
    const int balance = value.type == ProductItemType::coin ? data.GetCoin() : data.GetRuby();
    SetCoinTotal(balance - value.amount);
    ResetCoinButst(balance - value.amount, value.amount);
  } else {
    SetCoinTotal(data.GetCoin());
  }
}

void VPanelCompleteBuy::OnClick_Close() {
  if (coinBurstEnabled) return;
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
}

void VPanelCompleteBuy::SetCoinTotal(int value) {
  if (widCoinBurst) widCoinBurst->SetCoinTotal(value);
}

void VPanelCompleteBuy::ResetCoinButst(int before, int amount) {
  // The flag is raised only where a burst widget exists, since it is the end of the burst that
  // lowers it again.
  if (!widCoinBurst) return;
  coinBurstEnabled = true;
  widCoinBurst->Init(before, amount);
}

void VPanelCompleteBuy::PlayCoinButst(std::function<void()> onFinished) {
  // Without a widget there is nothing to wait for, so onFinished runs at once and callers can rely
  // on it to show their buttons.
  if (!widCoinBurst) {
    if (onFinished) onFinished();
    return;
  }
  // A call during a running burst is dropped together with its onFinished; this also keeps
  // OpenBlock and CloseBlock paired.
  if (widCoinBurst->isPlaying) return;
  GameManager* manager = GameManager::instance();
  if (manager) manager->OpenBlock();
  widCoinBurst->ResetRenderQueueModifierTarget(rqModifierTarget.get());
  // The popup may be gone when the burst ends, so the callback holds a weak reference. The input
  // block is lifted in either case, otherwise input would stay blocked.
  engine::Ref<VPanelCompleteBuy> self = this;
  widCoinBurst->Play([self, onFinished] {
    if (GameManager* m = GameManager::instance()) m->CloseBlock();
    if (self) self->coinBurstEnabled = false;
    if (onFinished) onFinished();
  });
}

void VPanelCompleteBuy::AfterOpening(std::function<void()> next) { BackendFlow::FillWhenOpen(*this, std::move(next)); }

void PanelCompleteBuyItem::Set(const ProductInfo& value) {
  VPanelCompleteBuy::Set(value);
  SetShown(widButtons.get(), false);
  if (widReward) widReward->SetInfo(value.type, value.amount);
  // This popup is built without a burst widget, so the base Set does not raise the flag. It is
  // raised here for coins and rubies, to keep the popup from closing until it has finished
  // opening.
  coinBurstEnabled = value.type == ProductItemType::coin || value.type == ProductItemType::ruby;
  engine::Ref<PanelCompleteBuyItem> self = this;
  AfterOpening([self] {
    if (!self) return;
    self->coinBurstEnabled = false;
    SetShown(self->widButtons.get(), true);
  });
}

int PanelRewardCoin::Balance() const { return GameData::instance().GetCoin(); }
int PanelRewardRuby::Balance() const { return GameData::instance().GetRuby(); }

// Works for coins and rubies alike, because Balance() is virtual and the ruby popup overrides it.
// The base Set readies the burst, the buttons are hidden, and they return only in the callback at
// the burst's end.
void PanelRewardCoin::Set(const ProductInfo& value) {
  VPanelCompleteBuy::Set(value);
  if (widReward) widReward->SetInfo(value);
  SetCoinTotal(Balance() - value.amount);
  SetShown(widButtons.get(), false);
  engine::Ref<PanelRewardCoin> self = this;
  AfterOpening([self] {
    if (!self) return;
    self->PlayCoinButst([self] {
      if (self) SetShown(self->widButtons.get(), true);
    });
  });
}

// A single reward is passed on as a list of one with a factor of 1, so both forms share the code
// below.
void PanelRewardAttend::Set(const ProductInfo& value) {
  VPanelCompleteBuy::Set(value);
  Set(std::vector<ChestProduct>{ChestProduct{value.type, value.amount}}, 1);
}

// Rewards is a copy, so multiplying in place leaves the caller's list alone. Coins of 50 and 30
// with multiply 2 become 100 and 60, and coinIncrAmount is 160; rubies and items are shown but not
// counted up. An empty list shows no reward, plays no burst and leaves the buttons visible.
void PanelRewardAttend::Set(std::vector<ChestProduct> rewards, int multiply) {
  coinIncrAmount = 0;
  for (ChestProduct& reward : rewards) {
    reward.amount *= multiply;
    // The amounts are multiplied already: the sum takes them as they are.
    if (reward.type == ProductItemType::coin) coinIncrAmount += reward.amount;
  }
  const bool single = rewards.size() == 1;
  SetShown(widRewardRoot.get(), single);
  SetShown(widRewardsRoot.get(), !single);
  if (single && widReward) widReward->SetInfo(rewards.front());
  for (std::size_t i = 0; i < widRewards.size(); ++i) {
    if (!widRewards[i]) continue;
    // More slots than rewards: the rest stay hidden; more rewards than slots: the rest are not shown.
    const bool used = !single && i < rewards.size();
    widRewards[i]->gameObject()->SetActive(used);
    if (used) widRewards[i]->SetInfo(rewards[i]);
  }
  // Assigned afresh, because the base Set may have raised the flag for rubies, and here only coins
  // are counted up. Left raised without a burst to follow, it would keep the popup from closing.
  coinBurstEnabled = coinIncrAmount > 0;
  const int coin = GameData::instance().GetCoin();
  SetCoinTotal(coin - coinIncrAmount);
  SetShown(widButtons.get(), !coinBurstEnabled);
  if (!coinBurstEnabled) return;
  engine::Ref<PanelRewardAttend> self = this;
  AfterOpening([self] {
    // Checked again because another Set without coins can have come in before the popup stood
    // open.
    if (!self || !self->coinBurstEnabled) return;
    // The balance is read anew, so the count ends at what is stored when the burst starts, even if
    // it changed during the opening.
    const int balance = GameData::instance().GetCoin();
    self->ResetCoinButst(balance - self->coinIncrAmount, self->coinIncrAmount);
    self->PlayCoinButst([self] {
      if (self) SetShown(self->widButtons.get(), true);
    });
  });
}

// ---- builders

namespace {

// Shared by all the popups here. With burst false, widCoinBurst stays unset and the counter calls
// do nothing; with it true, the counter sits at 170, above the rewards.
template <class T>
T* CompleteFrame(engine::Transform* parent, const std::string& name, const char* titleKey, bool burst) {
  auto* panel = PopupLayout::Create<T>(parent, name, 560, 620);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), titleKey);
  if (burst) {
    panel->widCoinBurst = ShopLayout::CoinBurst(frame, 170);
    panel->widCoinBurst->lblCoin->color = ScreenText::kInk;  // dark ink on the light frame
  }
  // PlayCoinButst hands this widget to the burst as the render queue target.
  panel->rqModifierTarget = frame->gameObject()->GetComponent<engine::ui::UIWidget>();
  return panel;
}

// The button row under its own object, so that the popup can hide it while a burst plays.
template <class T>
void Buttons(T* panel, engine::Transform* frame) {
  engine::GameObject* buttons = Make::Child(frame, "widButtons");
  panel->widButtons = buttons;
  // The row is measured on the frame (the holder has no size of its own), then moved under the holder.
  auto row = ScreenText::KeyedButtonRow(frame, {{"btnClose", "Shop_Ok", nullptr}});
  for (engine::ui::UIButton* button : row) button->transform()->SetParent(buttons->transform());
  panel->btnClose = row[0];
}

// A reward on the light frame, its amount in dark ink.
WidgetProduct* FrameReward(engine::Transform* parent, const std::string& name, float y) {
  WidgetProduct* reward = ShopLayout::Reward(parent, name, 0, y);
  reward->lblReward->color = ScreenText::kInk;
  return reward;
}

// One reward above the buttons.
template <class T>
T* OneReward(engine::Transform* parent, const std::string& name, const char* titleKey, bool burst) {
  auto* panel = CompleteFrame<T>(parent, name, titleKey, burst);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  panel->widReward = FrameReward(frame, "widReward", 20);
  Buttons(panel, frame);
  return panel;
}

}  // namespace

PanelCompleteBuy* PanelCompleteBuy::Create(engine::Transform* parent) {
  auto* panel = CompleteFrame<PanelCompleteBuy>(parent, "CompleteBuy", "Shop_CompleteTitle", false);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  engine::ui::UILabel* message = Make::Label(frame, "lblMessage", "", 34);
  ScreenText::Fit(message);
  Korvi::Localized(message, "Shop_CompleteText");
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "Shop_Ok", nullptr}})[0];
  return panel;
}

PanelCompleteBuyItem* PanelCompleteBuyItem::Create(engine::Transform* parent) {
  return OneReward<PanelCompleteBuyItem>(parent, "CompleteBuyItem", "Shop_CompleteTitle", false);
}

PanelRewardCoin* PanelRewardCoin::Create(engine::Transform* parent) {
  return OneReward<PanelRewardCoin>(parent, "RewardCoin", "Shop_RewardTitle", true);
}

PanelRewardRuby* PanelRewardRuby::Create(engine::Transform* parent) {
  return OneReward<PanelRewardRuby>(parent, "RewardRuby", "Shop_RewardTitle", true);
}

PanelRewardAttend* PanelRewardAttend::Create(engine::Transform* parent) {
  auto* panel = CompleteFrame<PanelRewardAttend>(parent, "RewardAttend", "Shop_RewardTitle", true);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  engine::GameObject* one = Make::Child(frame, "widRewardRoot");
  panel->widRewardRoot = one;
  panel->widReward = FrameReward(one->transform(), "widReward", 20);
  engine::GameObject* many = Make::Child(frame, "widRewardsRoot");
  panel->widRewardsRoot = many;
  // Three slots at 80, 0 and -80. Set hides the slots it has no reward for, so a larger count here
  // needs no change there, only room on the frame.
  for (int i = 0; i < 3; ++i)
    panel->widRewards.emplace_back(FrameReward(many->transform(), "widReward" + std::to_string(i), 80 - 80 * i));
  Buttons(panel, frame);
  return panel;
}

VPanelCompleteBuy* VPanelCompleteBuy::Show(Korvi::PopupType type, const ProductInfo& value, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<VPanelCompleteBuy>(type, std::move(onClose)) : nullptr;
  // Set comes after Open, as AfterOpening waits on a popup that is being opened. With no manager
  // or no popup, value is not used and null is returned.
  if (panel) panel->Set(value);
  return panel;
}

PanelRewardAttend* PanelRewardAttend::Show(std::vector<ChestProduct> rewards, int multiply, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel =
      manager ? manager->Open<PanelRewardAttend>(Korvi::PopupType::vask_RewardAttend, std::move(onClose)) : nullptr;
  if (panel) panel->Set(std::move(rewards), multiply);
  return panel;
}
