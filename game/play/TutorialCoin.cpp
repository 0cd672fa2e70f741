/*
 * Waits for the event that ends coin placement, then requests a coin and opens the overlay over
 * it.
 */
#include "game/play/TutorialCoin.h"

#include "framework/core/EventBus.h"
#include "framework/storage/Constants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "ui/widgets/WidgetKitUtil.h"

using Korvi::GameEventType;

void TutorialCoin::CheckTutorialPlaying() { UserStorage::SetCoinTutorial(true); }

bool TutorialCoin::IsCoinTutorialStage() {
  return GlobalData::CurLevelID == Korvi::Constants::LEVEL_ID_BEGIN && GlobalData::CurPuzzleID == 3;
}

void TutorialCoin::OnGameEvent_NoParam(GameEventType type) {
  if (type != GameEventType::FinishPuttingCoinStep) return;
  // Show sets this flag through CheckTutorialPlaying, so a repeated event asks for no second coin.
  if (!IsCoinTutorialStage() || UserStorage::CoinTutorial()) return;
  // The request goes out before Show, because SetPosition looks for an object tagged "Coin".
  Korvi::EventBus::Dispatch(GameEventType::RequestPutCoin, Korvi::Value(COIN_INDEX));
  Show();
}

void TutorialCoin::SetPosition() {
  if (engine::GameObject* coin = engine::GameObject::FindWithTag("Coin"))
    transform()->SetPosition(Korvi::WidgetKitUtil::Convert3DTo2D(coin->transform(), transform()));
}
