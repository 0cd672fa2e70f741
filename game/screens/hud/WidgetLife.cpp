/*
 * Compares the backend's life record with the pair last shown on each frame; a difference goes to
 * `Reset`, which redraws and cancels the pending pings, otherwise a due retry goes to `Ping`. The
 * countdown's end comes in through `OnEnded`, which arms those retries.
 */
#include "game/screens/hud/WidgetLife.h"

#include "game/manager/GameManager.h"
#include "online/records/GameServerRecords.h"
#include "online/service/GameService.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"

void WidgetLife::Update() {
  if (!GameService::isInitialized) return;
  const DItem& life = GameServerRecords::Shared().items.life;
  // A record stamps its arrival; none has arrived before the first answer with items.
  if (life.updateTime <= 0) return;
  if (life.amount != amount || life.remainTime != remainTime)
    return Reset(life.amount, life.remainTime, life.updateTime);
  if (pingDue_ && engine::Time::realtimeSinceStartupAsDouble() >= nextPingAt_) Ping();
}

void WidgetLife::Reset(int newAmount, int newRemainTime, float updateTime) {
  pingDue_ = false;
  if (!remainTimer) return;
  amount = newAmount;
  remainTime = newRemainTime;
  remainTimer->gameObject()->SetActive(false);
  if (widMax) widMax->SetActive(false);
  if (amount >= FULL_LIVES) {
    if (widMax) widMax->SetActive(true);
    return;
  }
  remainTimer->gameObject()->SetActive(true);
  // One second is added so that the clock does not end early: for 30 seconds measured at 100, the
  // rounded time left reaches 0 at 130.5 instead of 129.5.
  remainTimer->SetRemainTime(remainTime + 1, updateTime, engine::ui::WeakCall(this, &WidgetLife::OnEnded));
}

void WidgetLife::OnEnded() {
  pingDue_ = true;
  nextPingAt_ = engine::Time::realtimeSinceStartupAsDouble();
  Ping();
}

void WidgetLife::Ping() {
  // The next try is booked before the busy check, so a refused ping waits its turn too instead of
  // repeating on every frame.
  nextPingAt_ = engine::Time::realtimeSinceStartupAsDouble() + PING_RETRY_SECONDS;
  if (GameService::isBusy()) return;
  GameService::Ping([](const GameService::Json*) {},
                    [](ResponseState state) {
                      if (state != ResponseState::ACCESS_DENIED) return;
                      if (GameManager* manager = GameManager::instance()) manager->ChangeTo(Korvi::SceneType::title);
                    });
}
