#include "game/screens/common/CurCoinView.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "shell/data/GameData.h"

void CurCoinView::Awake() { lblCoin = GetComponentInChildren<engine::ui::UILabel>(true); }

void CurCoinView::OnEnable() {
  SetCoin();
  Korvi::EventBus::Subscribe(this, &CurCoinView::OnGameEvent_NoParam);
}

void CurCoinView::OnDisable() { Korvi::EventBus::Unsubscribe(this, &CurCoinView::OnGameEvent_NoParam); }

void CurCoinView::SetCoin() {
  if (!lblCoin) return;
  lblCoin->SetText(Korvi::Format("{0:N0}", GameData::instance().GetCoin()));
}

void CurCoinView::OnGameEvent_NoParam(Korvi::GameEventType type) {
  if (type == Korvi::GameEventType::ChangeCoinCount) SetCoin();
}
