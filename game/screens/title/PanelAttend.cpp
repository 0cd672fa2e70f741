/*
 * Shows the attendance calendar from a backend answer and lets the player collect the day's
 * reward. Opening draws the balances and starts the fetch; ReadReply checks the answer and stores
 * it in the fields, and FlowStart_LazyInit draws the cells from them and shows either the claim
 * button or the countdown. Collecting then runs as a chain of callbacks: balances, reward popup,
 * interstitial, close. The drawing step relies on the checks in ReadReply, so it must not run on
 * an answer that was refused.
 */
#include "game/screens/title/PanelAttend.h"

#include <exception>

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/shop/PanelRewardAttend.h"
#include "game/screens/title/TitleWidgets.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "services/ads/AdsManager.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"

namespace {

namespace Make = engine::ui::Make;
constexpr int kWidth = 680, kHeight = 1000;
constexpr int kCellStep = 150, kRowStep = 220;

std::vector<ChestProduct> Chests(const GameService::Json* list) {
  std::vector<ChestProduct> out;
  // A list that cannot be parsed and a list without rewards both come out empty, so callers need
  // only test for emptiness.
  if (auto read = DReward::ParseRewards(list))
    for (const DReward& r : *read) out.push_back(r.ToChestProduct());
  return out;
}

}  // namespace

PanelAttend* PanelAttend::Create(engine::Transform* parent) {
  PanelAttend* panel = PopupLayout::Create<PanelAttend>(parent, "vask_Attend", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@attend.title");
  panel->btnClose =
      Make::At(Make::Button(frame, "btnClose", "Button_Close", nullptr), kWidth / 2 - 50, kHeight / 2 - 50);
  const float statY = kHeight / 2.0f - 150;
  Make::At(Make::Sprite(frame, "sprCoin", "SkillCoin", {48, 48}), -200, statY);
  panel->lblCoinStat = Make::At(Make::Label(frame, "lblCoinStat", "0", 32), -120, statY);
  Make::At(Make::Sprite(frame, "sprRuby", "SkillGem", {48, 48}), 80, statY);
  panel->lblRubyStat = Make::At(Make::Label(frame, "lblRubyStat", "0", 32), 160, statY);
  panel->lblCoinStat->color = ScreenText::kInk;  // dark ink on the light frame
  panel->lblRubyStat->color = ScreenText::kInk;
  // Four days on the first row, three on the second.
  for (int i = 0; i < kDays; ++i) {
    // The column is counted from the middle of its row. Day 1 (i = 0) lands at x = (0 - 1.5) * 150
    // = -225, y = 150; day 5 (i = 4) starts the second row of three at x = (0 - 1) * 150 = -150, y
    // = -70.
    const int row = i / 4, col = i % 4, inRow = row == 0 ? 4 : kDays - 4;
    const float x = (col - (inRow - 1) / 2.0f) * kCellStep, y = 150 - row * kRowStep;
    panel->items.emplace_back(Make::At(AttendItemCol::Create(frame, "Day" + std::to_string(i + 1)), x, y));
  }
  panel->widClaim = Make::Child(frame, "widClaim");
  panel->btnClaim = TitleWidgets::KeyedButtonRow(frame, {{"btnClaim", "@attend.claim", nullptr, "Button_Green"}},
                                                 panel->widClaim.get())[0];
  // The countdown stands above the claim button's place: until the answer
  // says which of the two to show, neither is.
  panel->widClaim->SetActive(false);
  // Half the height is 500, so the group sits at y = -310, with its caption 24 above that and the
  // clock 24 below.
  panel->widRemain = Make::At(Make::Child(frame, "widRemain"), 0, -kHeight / 2.0f + 190);
  panel->widRemain->SetActive(false);
  Make::At(TitleWidgets::KeyedLabel(panel->widRemain.get(), "lblRemain", "@attend.next", 28), 0, 24)->color =
      ScreenText::kInk;
  engine::ui::UILabel* clock = Make::At(Make::Label(panel->widRemain.get(), "widRemainTimer", "", 36), 0, -24);
  clock->color = ScreenText::kInk;
  panel->widRemainTimer = clock->gameObject()->AddComponent<WidgetRemainTimer>();
  panel->widRemainTimer->lblRemainTime = clock;
  return panel;
}

void PanelAttend::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelAttend::OnClick_Close);
  if (btnClaim) engine::ui::EventDelegate::Bind(btnClaim->onClick, this, &PanelAttend::OnClick_Claim);
}

void PanelAttend::Open(Action onFinishOpening, Action onClose) {
  ShowBalances();
  FlowStart_FetchData();
  PopupBase::Open(std::move(onFinishOpening), std::move(onClose));
}

void PanelAttend::ShowBalances() {
  // Reads the balances held locally, so amounts still held back from the answer do not appear
  // until they are collected and this runs again.
  if (lblCoinStat) lblCoinStat->SetText(Korvi::Format("{0}", GameData::instance().GetCoin()));
  if (lblRubyStat) lblRubyStat->SetText(Korvi::Format("{0}", GameData::instance().GetRuby()));
}

void PanelAttend::FlowStart_FetchData() {
  engine::Ref<PanelAttend> self(this);
  TitleWidgets::Fetch(
      *this, popupType, GameService::GetAttend,
      [self](const GameService::Json& body) {
        if (self->ReadReply(body)) return true;
        // Not kept: the next opening asks the backend again.
        GameService::ClearCache(GameService::API_EP_ATTEND);
        return false;
      },
      engine::ui::WeakCall(this, &PanelAttend::FlowStart_LazyInit),
      engine::ui::WeakCall(this, &PanelAttend::FlowStart_FetchData));
}

bool PanelAttend::ReadReply(const GameService::Json& body) {
  if (!body.is_object() || !body.contains("list") || !body.contains("rewards") || !body.contains("curr")) return false;
  const GameService::Json& list = body["list"];
  const GameService::Json& curr = body["curr"];
  // The size limit keeps the index into items valid when the cells are drawn. A shorter list
  // passes: five days fill five cells and leave the last two as they were.
  if (!list.is_array() || !curr.is_object() || list.size() > items.size()) return false;
  try {
    // Everything is read into locals first, because a later value may still be refused or throw.
    std::vector<std::vector<ChestProduct>> days;
    for (const GameService::Json& day : list) {
      days.push_back(Chests(&day));
      // AttendItemCol::Init needs at least one reward per day, so one empty day refuses the whole
      // answer.
      if (days.back().empty()) return false;
    }
    std::vector<ChestProduct> today = Chests(&body["rewards"]);
    // Only the number 1 means that a reward waits; another value selects the countdown.
    const bool waiting = engine::JsonNumberOr<int>(curr, "reward", 0) == 1;
    if (waiting && today.empty()) return false;
    const int idx = engine::JsonNumberOr<int>(curr, "idx", 0);
    const int remain = engine::JsonNumberOr<int>(curr, "remainTime", 0);
    // No check follows from here on, so the fields change together or not at all.
    rewards = std::move(days);
    claimedRewards = today.empty() ? std::nullopt : std::optional(std::move(today));
    currIdx = idx;
    claimed = waiting;
    remainTime = remain;
    return true;
  } catch (const std::exception&) {
    return false;  // a value of the wrong kind
  }
}

void PanelAttend::FlowStart_LazyInit() {
  using State = AttendItemCol::AttendState;
  // With currIdx 3 and a reward waiting, days 1 to 3 are claimed, day 4 is open and days 5 to 7
  // are locked. With nothing waiting, day 4 counts as claimed too.
  for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
    const State state = i < currIdx   ? State::Claimed
                        : i > currIdx ? State::Locked
                        : claimed     ? State::Opened
                                      : State::Claimed;
    if (items[i]) items[i]->Init(i + 1, rewards[i], state);
  }
  // Both are hidden first, so a repeated fetch cannot leave the claim button and the countdown
  // showing together.
  if (widClaim) widClaim->SetActive(false);
  if (widRemain) widRemain->SetActive(false);
  if (claimed) {
    // An answer with a waiting reward must not be shown twice: dropping it makes the next opening
    // ask the backend instead of offering the same reward again.
    GameService::ClearCache(GameService::API_EP_ATTEND);
    if (widClaim) widClaim->SetActive(true);
  } else {
    if (widRemain) widRemain->SetActive(true);
    if (widRemainTimer) widRemainTimer->SetRemainTime(remainTime, engine::Time::realtimeSinceStartup(), nullptr);
  }
}

void PanelAttend::Close(bool tween) {
  // Closed without collecting: the balances still become what the backend holds.
  GameService::CollectAttendBalances();
  PopupBase::Close(tween);
}

void PanelAttend::OnClick_Close() {
  // The same test as CanClose, repeated because this handler goes to the GameManager itself.
  if (GameService::isBusy()) return;
  GameManager::instance()->ClosePopupWithoutTween(popupType);
  // Hidden again so that the next opening shows neither until its answer arrives. This touches the
  // panel after the close call, so that call must not destroy it at once.
  if (widClaim) widClaim->SetActive(false);
  if (widRemain) widRemain->SetActive(false);
}

void PanelAttend::OnClick_Claim() {
  UserStorage::SetAttendance(false);
  // Collected before the reward popup opens, but the labels are redrawn only in afterReward, so
  // the numbers on the calendar change once that popup is done.
  GameService::CollectAttendBalances();
  engine::Ref<PanelAttend> self(this);
  // Copied so that the closing step after the advertisement needs only the type and not a live
  // panel.
  const Korvi::PopupType type = popupType;
  auto afterReward = [self, type] {
    UserStorage::SetAttendanceReward(true);
    if (self) self->ShowBalances();
    // The advertisement's result is ignored: the calendar closes whichever value comes back.
    AdsManager::instance()->ShowInterstitial([type](bool) { TitleWidgets::CloseAction(type)(); });
  };
  // If the reward popup does not open, nothing would call afterReward, so it runs here directly;
  // otherwise the calendar would stay open.
  if (!PanelRewardAttend::Show(claimedRewards.value_or(std::vector<ChestProduct>{}), 1, afterReward)) afterReward();
}
