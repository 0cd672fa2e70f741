/*
 * Shows how a finished season ended for the player and leads on to the reward, if there is one.
 * Show opens the popup and Set stores the mode and starts the fetch; ReadReply fills result, and
 * FlowStart_LazyInit writes the texts and picks one of two button groups. Without a reward the
 * player gets a close button; with one, OnClick_Claim opens the matching reward popup and lets its
 * closing close this one.
 */
#include "game/screens/title/PanelSeasonResult.h"

#include <exception>

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/shop/PanelRewardAttend.h"
#include "game/screens/shop/ShopLayout.h"
#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/widgets/EventDelegate.h"
#include "ui/localization/Localization2.h"
#include "ui/localization/LocalizedText.h"

namespace {
namespace Make = engine::ui::Make;
constexpr int kWidth = 620, kHeight = 760;
}  // namespace

PanelSeasonResult* PanelSeasonResult::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelSeasonResult>(parent, "vask_SeasonResult", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@season.result.title");
  panel->lblSeason = Make::At(Make::Label(frame, "lblSeason", "", 36), 0, 200);
  panel->lblSeasonDate = Make::At(Make::Label(frame, "lblSeasonDate", "", 26), 0, 150);
  Make::At(TitleWidgets::KeyedLabel(frame, "lblRankCaption", "@profile.rank", 28), 0, 80);
  panel->lblRank = Make::At(Make::Label(frame, "lblRank", "", 64), 0, 10);

  // The close button is parented to this object, so activating the group is enough to bring the
  // button with it.
  panel->widResult = Make::Child(frame, "widResult");
  panel->btnClose =
      TitleWidgets::KeyedButtonRow(frame, {{"btnClose", "@title.close", nullptr}}, panel->widResult.get())[0];

  // The counterpart group: the reward and its claim button appear and vanish together.
  panel->widResultAndReward = Make::Child(frame, "widResultAndReward");
  panel->widReward = ShopLayout::Reward(panel->widResultAndReward->transform(), "widReward", 0, -120, 72, 34);
  panel->btnClaim = TitleWidgets::KeyedButtonRow(frame, {{"btnClaim", "@season.result.claim", nullptr, "Button_Green"}},
                                                 panel->widResultAndReward.get())[0];
  return panel;
}

void PanelSeasonResult::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelSeasonResult::OnClick_Close);
  if (btnClaim) engine::ui::EventDelegate::Bind(btnClaim->onClick, this, &PanelSeasonResult::OnClick_Claim);
}

void PanelSeasonResult::Set(int seasonMode) {
  // Stored first, because the fetch reads mode, both now and whenever FlowStart_FetchData is run
  // again.
  mode = seasonMode;
  FlowStart_FetchData();
}

void PanelSeasonResult::FlowStart_FetchData() {
  engine::Ref<PanelSeasonResult> self(this);
  // Copied by value, so the request function needs neither the panel nor a mode that may change
  // later.
  const int asked = mode;
  TitleWidgets::Fetch(
      *this, popupType,
      [asked](GameService::OnBody onBody, GameService::OnError onError) {
        GameService::GetSeasonResult(asked, std::move(onBody), std::move(onError));
      },
      [self](const GameService::Json& body) { return self->ReadReply(body); },
      engine::ui::WeakCall(this, &PanelSeasonResult::FlowStart_LazyInit),
      engine::ui::WeakCall(this, &PanelSeasonResult::FlowStart_FetchData));
}

bool PanelSeasonResult::ReadReply(const GameService::Json& body) {
  if (!body.is_object() || !body.contains("result") || !body["result"].is_object()) return false;
  try {
    // The new value is built completely before it is assigned, so an exception while reading
    // leaves the previous result in place.
    result = DSeasonResult(body["result"]);
    return true;
  } catch (const std::exception&) {
    return false;  // a value of the wrong kind
  }
}

void PanelSeasonResult::FlowStart_LazyInit() {
  if (!result) return;
  // The season number travels inside the key after a bar: id 7 gives "@title.best.season.title|7".
  if (lblSeason) Korvi::Localized(lblSeason.get(), "@title.best.season.title|" + std::to_string(result->id));
  if (lblSeasonDate) lblSeasonDate->SetText(result->dates);
  // Ranks count from 1, so rank 1 is written as "1" while 0 or a negative value becomes a dash.
  if (lblRank) lblRank->SetText(result->rank >= 1 ? Korvi::Format("{0}", result->rank) : "-");
  // Both groups are switched off first, so a second answer cannot leave the earlier group visible
  // beside the new one.
  if (widResult) widResult->SetActive(false);
  if (widResultAndReward) widResultAndReward->SetActive(false);
  if (result->reward) {
    if (widResultAndReward) widResultAndReward->SetActive(true);
    if (widReward) widReward->SetInfo(result->reward->ToChestProduct());
  } else if (widResult) {
    widResult->SetActive(true);
  }
}

void PanelSeasonResult::OnClick_Close() {
  if (GameService::isBusy()) return;
  GameManager::instance()->ClosePopupWithoutTween(popupType);
}

Korvi::PopupType PanelSeasonResult::RewardPopupOf(ProductItemType type) {
  switch (type) {
    case ProductItemType::coin:
      return Korvi::PopupType::vask_RewardCoin;
    case ProductItemType::ruby:
      return Korvi::PopupType::vask_RewardRuby;
    // Every type other than coin and ruby takes the general reward popup, so a new item type lands
    // here without a change.
    default:
      return Korvi::PopupType::vask_RewardAttend;
  }
}

void PanelSeasonResult::OnClick_Claim() {
  if (GameService::isBusy()) return;
  auto closeThis = TitleWidgets::CloseAction(popupType);
  // With nothing to hand over, the press simply closes the popup.
  if (!result || !result->reward) {
    closeThis();
    return;
  }
  const ChestProduct reward = result->reward->ToChestProduct();
  const Korvi::PopupType type = RewardPopupOf(reward.type);
  // The popup type also decides the form of the data: the general popup takes a list of chest
  // products, the coin and ruby ones a single product info. Both get closeThis, so this popup goes
  // when the reward popup closes.
  const bool shown = type == Korvi::PopupType::vask_RewardAttend
                         ? PanelRewardAttend::Show(std::vector<ChestProduct>{reward}, 1, closeThis) != nullptr
                         : VPanelCompleteBuy::Show(type, result->reward->ToProductInfo(), closeThis) != nullptr;
  // If the reward popup did not open, its close callback cannot be relied on, so this popup is
  // closed directly.
  if (!shown) closeThis();
}

PanelSeasonResult* PanelSeasonResult::Show(int seasonMode, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel =
      manager ? manager->Open<PanelSeasonResult>(Korvi::PopupType::vask_SeasonResult, std::move(onClose)) : nullptr;
  // The fetch starts only here, so a popup opened without Set would stay without texts.
  if (panel) panel->Set(seasonMode);
  return panel;
}
