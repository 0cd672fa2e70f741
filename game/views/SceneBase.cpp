/*
 * Gives the lobby's views their common behaviour: visibility, event subscription, a delay counted
 * in frames and two popup shortcuts. The subscriptions made in Enter are kept in members so that
 * Exit can end them. The uiRoot calls are skipped when no root is set.
 */
#include "game/views/SceneBase.h"

#include "framework/core/EventBus.h"
#include "game/manager/AdsSeam.h"
#include "game/manager/GameManager.h"
#include "game/screens/shop/PanelShopCoin.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "game/screens/title/PanelOption.h"
#include "platform/engine/PlayerLoopTiming.h"
#include "platform/engine/Screen.h"
#include "platform/widgets/UIButton.h"

void SceneBase::Init() {
  if (uiRoot) uiRoot->SetActive(false);
  AdsSeam::FetchAll();
}

void SceneBase::Enter() {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  gameEvents_ = Korvi::EventBus::Subscribe(this, &SceneBase::OnGameEvent_NoParam);
  gameEventsWithParam_ = Korvi::EventBus::Subscribe(this, &SceneBase::OnGameEvent);
}

void SceneBase::Exit() {
  gameEvents_.End();
  gameEventsWithParam_.End();
}

void SceneBase::Show() {
  gameObject()->SetActive(true);
  if (uiRoot) uiRoot->SetActive(true);
}

void SceneBase::Hide() {
  gameObject()->SetActive(false);
  if (uiRoot) uiRoot->SetActive(false);
}

// The coroutine touches no member, so it does not need the view to outlive the wait; `next` must
// guard whatever it captures. With frame = 2 it waits twice.
engine::Task<> SceneBase::DelayCallAsync(std::function<void()> next, int frame) {
  for (int i = 0; i < frame; ++i) {
    engine::Task<> endOfFrame = engine::Task<>::Yield(engine::PlayerLoopTiming::EndOfFrame);
    co_await endOfFrame;
  }
  if (next) next();
}

void SceneBase::OpenCoinShop() { VPanelNotEnough::Show(Korvi::PopupType::vask_ShopCoin, false); }

void SceneBase::OpenOptionsWithoutLogin() { PanelOption::Show(false); }
