/*
 * Draws the reward up front and then plays a spin that has no influence on it. Set stores the
 * maximum and the draw, and PlayAct starts an endless counter coroutine together with a delayed
 * call. OnActEnd, reached by that call or by the skip button, stops both, shows the stored draw
 * and dispatches it. The active state of `widClaim` doubles as the mark that the draw is out, so
 * Set has to hide it before a new act.
 */
#include "game/screens/stage/PanelMoveReward.h"

#include <algorithm>
#include <vector>

#include "foundation/data/Value.h"
#include "foundation/math/MathUtil.h"
#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/time/TaskUtil.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "platform/engine/Math.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/core/GameEventType.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

using engine::ui::Make::At;

void PanelMoveReward::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnSkip) engine::ui::EventDelegate::Bind(btnSkip->onClick, this, &PanelMoveReward::OnClick_Skip);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelMoveReward::OnClick_Close);
}

int PanelMoveReward::CalcMoveCount(int moveCount, float rate) {
  const float v = static_cast<float>(moveCount) * rate * 0.01f;
  const int rounded = engine::Mathf::RoundToInt(v);
  // 20 moves at 30 % give 6. Anything that rounds below 2 gives 1, even a move count of 0, so a
  // draw is never empty.
  return rounded < 2 ? 1 : rounded;
}

int PanelMoveReward::GetRewardMoveCount(int curMove) const {
  static const std::vector<int> weights = {35, 30, 20, 10, 5};
  const int index = Korvi::MathUtil::GetRandom(weights, 0);
  // Maps the drawn index to its rate: index 0, with weight 35, gives 10 %, and index 4, with
  // weight 5, gives 50 %.
  const float rate = 10.0f * static_cast<float>(index) + 10.0f;
  return std::min(CalcMoveCount(curMove, rate), maxRewardMoveCount);
}

void PanelMoveReward::Set(int curMoveCount) {
  // Comes before the draw, which is capped by this field; with its initial 0 the draw would come
  // out as 0.
  maxRewardMoveCount = CalcMoveCount(curMoveCount, MAX_REWARD_RATE);
  rewardMoveCount = GetRewardMoveCount(curMoveCount);
  if (btnSkip) btnSkip->gameObject()->SetActive(true);
  if (widClaim) widClaim->SetActive(false);
  PlayAct();
}

bool PanelMoveReward::CanClose() { return widClaim && widClaim->activeSelf(); }

void PanelMoveReward::SetMoveCount(int moveCount) {
  if (!lblRewardMoveCount) return;
  lblRewardMoveCount->SetText(moveCount == 0 ? Korvi::Format("{0}", moveCount) : Korvi::Format("-{0}", moveCount));
}

void PanelMoveReward::PlayAct() {
  // Both halves of an earlier act are cancelled, or its delayed end would cut the new spin short.
  if (spinRoutine_) StopCoroutine(spinRoutine_);
  actEnd_.Stop();
  spinRoutine_ = StartCoroutine(Spin());
  actEnd_ = Korvi::TaskUtil::DelayCall(ACT_DURATION, engine::ui::WeakCall(this, &PanelMoveReward::OnActEnd));
}

// Never ends by itself; OnActEnd or a new PlayAct has to stop it. With a maximum of 3 it shows 0,
// 1, 2, 3 and starts again at 0, one step every 0.05 s.
engine::Routine PanelMoveReward::Spin() {
  int shown = 0;
  for (;;) {
    SetMoveCount(shown);
    if (GameManager* manager = GameManager::instance()) manager->PlaySound("SFX_SpinClick");
    co_await engine::WaitForSeconds{SPIN_STEP_SECONDS};
    shown = shown >= maxRewardMoveCount ? 0 : shown + 1;
  }
}

void PanelMoveReward::OnActEnd() {
  // Once per set-up: a skip and the scheduled end must not send the reward twice.
  if (widClaim && widClaim->activeSelf()) return;
  if (spinRoutine_) StopCoroutine(spinRoutine_);
  spinRoutine_ = {};
  actEnd_.Stop();
  if (GameManager* manager = GameManager::instance()) manager->PlaySound("SFX_SpinReward");
  if (btnSkip) btnSkip->gameObject()->SetActive(false);
  // Activated before the dispatch, so that a further OnActEnd, even one from within a handler,
  // returns at the top.
  if (widClaim) widClaim->SetActive(true);
  // Replaces whatever number the spin happened to stop on.
  if (lblRewardMoveCount) lblRewardMoveCount->SetText(Korvi::Format("-{0}", rewardMoveCount));
  Korvi::EventBus::Dispatch(Korvi::GameEventType::MoveReward, Korvi::Value(rewardMoveCount));
}

void PanelMoveReward::OnClick_Close() {
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
}

PanelMoveReward* PanelMoveReward::Create(engine::Transform* parent) {
  namespace Make = engine::ui::Make;
  auto* panel = PopupLayout::Create<PanelMoveReward>(parent, "PanelMoveReward", 560, 560);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@stage.move.title");
  panel->lblRewardMoveCount = At(Make::Label(frame, "lblRewardMoveCount", "0", 120), 0, 40);
  panel->lblRewardMoveCount->color = ScreenText::kInk;
  panel->btnSkip = ScreenText::KeyedButtonRow(frame, {{"btnSkip", "@stage.move.skip", nullptr, "Button_Blue"}})[0];
  // The claim row takes the skip button's place once the draw is shown.
  engine::GameObject* claim = Make::Child(frame, "widClaim");
  panel->widClaim = claim;
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "@stage.move.claim", nullptr, "Button_Green"}})[0];
  // The button keeps its local offsets under the new parent, which sits at the frame's origin, so
  // it stays where the row placed it and now shows and hides with `widClaim`.
  panel->btnClose->transform()->SetParent(claim->transform(), false);
  claim->SetActive(false);
  return panel;
}

PanelMoveReward* PanelMoveReward::Show(int curMoveCount) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelMoveReward>(Korvi::PopupType::moveReward) : nullptr;
  if (panel) panel->Set(curMoveCount);
  return panel;
}
