/*
 * Writes the coin balance into the label on enable and again on each coin change event.
 */
#include "game/screens/common/CurCoinView.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "shell/data/GameData.h"

void CurCoinView::Awake() { lblCoin = GetComponentInChildren<engine::ui::UILabel>(true); }

void CurCoinView::OnEnable() {
  // The binding below ends on disable, so a change made while hidden is caught up here.
  SetCoin();
  Korvi::EventBusExtension::BindUntilDisable(this, &CurCoinView::OnGameEvent_NoParam);
}

void CurCoinView::SetCoin() {
  if (!lblCoin) return;
  lblCoin->SetText(Korvi::Format("{0:N0}", GameData::instance().GetCoin()));
}

void CurCoinView::OnGameEvent_NoParam(Korvi::GameEventType type) {
  if (type == Korvi::GameEventType::ChangeCoinCount) SetCoin();
}
