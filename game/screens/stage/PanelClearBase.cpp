/*
 * Carries the clear popup from its set-up to the choice of what comes next. SetBase stores the
 * callbacks, works out whether there is a next stage and hides the navigation until
 * OnOpeningActEnd shows it. From then on a click or the back key goes through NextTarget to the
 * stage-ready popup, and onClickNext fires once that popup reports a start. A reward video runs
 * beside this path and leaves its outcome in watchAds, which onClickNext receives. Callbacks that
 * may outlive the popup hold a weak reference and check it first.
 */
#include "game/screens/stage/PanelClearBase.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/storage/EnumUtil.h"
#include "game/ads/RewardAdClaim.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "game/screens/stage/VPanelStageReady.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "ui/localization/LocalizedText.h"

using Korvi::GameEventType;
using Korvi::PopupType;
using Korvi::PuzzleRewardType;

namespace {

struct ResultText {
  Korvi::GameClearResult result;
  const char* key;
};
constexpr ResultText kResultTexts[] = {
    {Korvi::GameClearResult::good, "QM_UI_0041"},
    {Korvi::GameClearResult::great, "QM_UI_0020"},
    {Korvi::GameClearResult::wonderful, "QM_UI_0067"},
    {Korvi::GameClearResult::perfect, "QM_UI_0042"},
};

// A null button is skipped, so a layout may leave one out. The handler checks the weak reference
// at each click, because the popup may be gone by then.
void Wire(engine::ui::UIButton* button, engine::Ref<PanelClearBase> self, void (PanelClearBase::*handler)()) {
  if (!button) return;
  engine::ui::EventDelegate::Set(button->onClick, [self, handler] {
    if (self) (self.get()->*handler)();
  });
}

}  // namespace

const char* PanelClearBase::ResultKey(Korvi::GameClearResult value) {
  for (const ResultText& r : kResultTexts)
    if (r.result == value) return r.key;
  return "";
}

// Every type other than Hint claims the coin product.
int PanelClearBase::RewardProductId(PuzzleRewardType type) {
  return type == PuzzleRewardType::Hint ? PID_REWARD_HINT : PID_REWARD_COIN;
}

void PanelClearBase::Init(PopupType type) {
  PopupBase::Init(type);
  engine::Ref<PanelClearBase> self(this);
  Wire(btnNext.get(), self, &PanelClearBase::OnClick_Next);
  Wire(btnActSkip.get(), self, &PanelClearBase::OnClick_ActSkip);
  if (btnInven)
    engine::ui::EventDelegate::Set(btnInven->onClick, [] {
      if (GameManager* manager = GameManager::instance()) manager->OpenPopup(PopupType::inventory);
    });
  if (btnReward) btnReward->Init(engine::ui::WeakCall(this, &PanelClearBase::OnClick_AD));
}

void PanelClearBase::Open(Action finishOpening, Action close) {
  PopupBase::Open(std::move(finishOpening), std::move(close));
  if (GameManager* manager = GameManager::instance()) manager->PauseBgm(0.1f);
  // Two subscriptions are needed because events come with or without a parameter. The member
  // pointers name virtual methods, so a subclass's override is the one that runs.
  gameEventsWithParam_ = Korvi::EventBus::Subscribe(this, &PanelClearBase::OnGameEvent);
  gameEvents_ = Korvi::EventBus::Subscribe(this, &PanelClearBase::OnGameEvent_NoParam);
}

void PanelClearBase::Close(bool tween) {
  PopupBase::Close(tween);
  gameEventsWithParam_.End();
  gameEvents_.End();
}

void PanelClearBase::SetBase(int totalMove, Korvi::GameClearResult clearResult, Action openingActEnd, OnClick next) {
  watchAds = false;
  result = clearResult;
  // An empty callback becomes a no-op, so onOpeningActEnd can be called whatever was passed in.
  onOpeningActEnd = openingActEnd ? std::move(openingActEnd) : [] {};
  onClickNext = std::move(next);
  // Has to come before SetButtonsActive below, which reads the lock to decide about the next
  // button.
  lockNextButton = IsNextLocked();
  // The enabled skip button also marks the act as running: the back key looks at it to choose
  // between skip and next.
  if (btnActSkip) btnActSkip->SetIsEnabled(true);
  SetButtonsActive(false);
  if (lblResult) {
    const std::string key = ResultKey(result);
    if (key.empty()) lblResult->SetText("");
    Korvi::Localized(lblResult.get(), key);
  }
  Korvi::Localized(lblMove.get(),
                   [totalMove] { return Korvi::Format("{0}: {1}", Korvi::TableText("QM_UI_0017"), totalMove); });
}

void PanelClearBase::SetButtonsActive(bool on) {
  if (btnInven) btnInven->gameObject()->SetActive(on);
  // A locked next button stays hidden even when the other buttons are shown.
  const bool next = lockNextButton ? false : on;
  if (btnNext) btnNext->gameObject()->SetActive(next);
  if (nextButtonDesc) nextButtonDesc->SetActive(next);
  // Shown in the opposite phase, while the navigation buttons are hidden.
  if (clearDesc) clearDesc->SetActive(!on);
}

void PanelClearBase::OnGameEvent(GameEventType type, const Korvi::Value&) {
  if (type == GameEventType::GetPlayerByCoin && btnBuyPlayer) btnBuyPlayer->gameObject()->SetActive(false);
}

void PanelClearBase::OnGameEvent_NoParam(GameEventType type) {
  if (type == GameEventType::OnShowAD) StopAllSound();
}

void PanelClearBase::ClickByAndroidBackButton() {
  if (btnActSkip && btnActSkip->isEnabled())
    OnClick_ActSkip();
  else
    OnClick_Next();
}

void PanelClearBase::OnClick_ActSkip() {
  if (GameService::isBusy()) return;
  // Cancelled before the skip, so that a delayed end still pending cannot fire in addition to the
  // skipped one.
  CancelOpeningActEnd();
  SkipAct();
}

void PanelClearBase::OnOpeningActEnd() {
  if (btnActSkip) btnActSkip->SetIsEnabled(false);
  SetButtonsActive(true);
  if (GameManager* manager = GameManager::instance()) manager->UnpauseBgm(3);
  // Calls a copy, so the function stays alive even if the callback replaces onOpeningActEnd or
  // closes the popup.
  if (Action act = onOpeningActEnd) act();
}

void PanelClearBase::OnClick_PlayerSelect() {
  if (GameService::isBusy() || IsButtonsDisabled()) return;
  if (GameManager* manager = GameManager::instance()) manager->OpenPopup(PopupType::inventory);
}

bool PanelClearBase::IsLastPuzzleOfPack(int level, int puzzle) {
  const int pack = TableLevelPack::instance()->GetData(level).DbPack;
  const TablePuzzle* puzzles = TablePuzzle::instance();
  // With a start of 100 and a count of 20, the last puzzle is 119: 100 + 20 == 119 + 1.
  return puzzles->GetStartPuzzleID(pack) + puzzles->GetPuzzelCount(pack) == puzzle + 1;
}

// Within a pack the stage simply goes up by one; after its last puzzle the target is the first
// puzzle of the next level's pack. With 10 levels, 8 leads to 9, while 9 returns false. On false
// the outputs are left untouched.
bool PanelClearBase::NextTarget(int& level, int& stage) {
  const int L = GlobalData::CurLevelID, P = GlobalData::CurPuzzleID;
  if (!IsLastPuzzleOfPack(L, P)) {
    level = L;
    stage = P + 1;
    return true;
  }
  if (!Korvi::EnumUtil::IsLevel(L) || L + 1 >= Korvi::EnumUtil::GetLevelCount()) return false;
  level = L + 1;
  stage = TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetData(level).DbPack);
  return true;
}

void PanelClearBase::OnClick_Next() {
  // The lock is tested here as well as hiding the button, since the back key gets here without it.
  if (GameService::isBusy() || IsButtonsDisabled() || lockNextButton) return;
  int level = 0, stage = 0;
  if (!NextTarget(level, stage)) return;
  if (TableStage::instance()->IsLocked(level, stage)) return;
  ProcGameNext(level, stage);
}

void PanelClearBase::ProcGameNext(int level, int stage) {
  if (GameService::isBusy()) return;
  engine::Ref<PanelClearBase> self(this);
  VPanelStageReady::Show(level, stage, VPanelStageReady::Mode::Next, [self](bool started) {
    if (!started || !self) return;
    if (OnClick next = self->onClickNext) next(self->popupType, self->watchAds);
  });
}

void PanelClearBase::OnClick_AD(PuzzleRewardType rewardType) {
  if (GameService::isBusy()) return;
  // Hidden before the claim starts, so a second tap cannot start another one.
  if (btnReward) btnReward->gameObject()->SetActive(false);
  const std::string location = Korvi::Format("clear_{0}", Korvi::ToString(rewardType));
  Korvi::EventBus::Dispatch(GameEventType::CLICK_AD, Korvi::Value(location));
  const GameData& data = GameData::instance();
  // The balance before the claim; OnRewardClaimed subtracts it to find the amount granted.
  const int before = rewardType == PuzzleRewardType::Hint ? data.GetHint() : data.GetCoin();
  engine::Ref<PanelClearBase> self(this);
  // The reward is the backend's: the video is verified and the product bought before anything is shown.
  RewardAdClaim::ClaimProduct(
      RewardProductId(rewardType), {},
      [self, rewardType, before](bool granted, ResponseState failed, const nlohmann::ordered_json&) {
        // A failure is reported even when the popup has closed meanwhile; only the reward step
        // needs the popup alive.
        if (failed != ResponseState::OK) BackendFlow::ActionFailed(failed, BackendFlow::Routing::start, nullptr);
        if (self) self->OnRewardClaimed(rewardType, granted, before);
      });
}

void PanelClearBase::OnRewardClaimed(PuzzleRewardType type, bool granted, int before) {
  watchAds = granted;
  if (!granted) return;
  UserStorage::SetClearRewardPassed(0);
  Korvi::EventBus::Dispatch(GameEventType::AD_END, Korvi::Value(Korvi::Format("clear_{0}", Korvi::ToString(type))));
  const GameData& data = GameData::instance();
  // The amount shown is the change in the balance: 120 coins before and 150 now give 30.
  const int amount = (type == PuzzleRewardType::Hint ? data.GetHint() : data.GetCoin()) - before;
  PanelHintStageReward::Show(type, amount, PanelHintStageReward::Mode::Bonus);
}
