/*
 * Keeps the player's balances and publishes their changes under string keys. Init registers the
 * keys, the Set methods overwrite a balance with an absolute amount, and gains and spends of coin,
 * ruby, hint and tket go through Incr, which refuses an overdraft. A gain can wait in a queue
 * beside its balance until one of the Apply methods adds it. Applied changes of coin and ruby made
 * through these paths also call ClearEppm, so new code that changes them should keep that step.
 */
#include "shell/data/GameData.h"

#include "framework/core/EventBus.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/engine/Hook.h"
#include "shell/core/GameEventType.h"
#include "shell/storage/StorageKeys.h"

using Korvi::Value;

namespace {

// One hook for the whole program, not one per GameData; ToggleNoAds calls it.
engine::Hook<void(bool)> noAdsHook{"GameData::SetNoAdsHook"};

void Register(GameData& data, const char* key, Value initial) {
  data.AddData(key, std::make_shared<Korvi::PropertyData<>>(std::move(initial)), true);
}

}  // namespace

void GameData::SetNoAdsHook(std::function<void(bool)> hook) { noAdsHook.Install(std::move(hook)); }

void GameData::ClearEppm() { Korvi::EncryptedPlayerPrefs::SetString(StorageKeys::Eppm, ""); }

// Sets every balance and queue back to 0, so calling it again drops rewards still queued.
void GameData::Init() {
  noAds.Reset(false);
  Register(*this, "NO_ADS", Value(false));

  coin.Reset(0);
  coinQueue.Reset(0);
  ruby.Reset(0);
  rubyQueue.Reset(0);
  Register(*this, "COIN", Value(0));
  Register(*this, "RUBY", Value(0));
  ApplyMoneyQueue();

  hint.Reset(0);
  hintQueue.Reset(0);
  itemTket.Reset(0);
  itemTketQueue.Reset(0);
  Register(*this, "HINT", Value(0));
  Register(*this, "ITEM_TKET", Value(0));
  ApplyItemQueue();

  life.Reset(0);
  Register(*this, "LIFE", Value(0));
  Register(*this, "LIFE_TIME", Value(0));
  Register(*this, "SEASON_ID", Value(0));
  Register(*this, "SEASON_DATES", Value(std::string()));
  Register(*this, "SEASON_SCORE", Value(0));
  Register(*this, "SEASON_LEVEL", Value(0));
}

bool GameData::HasItem(ProductItemType type) const {
  switch (type) {
    case ProductItemType::tket: return itemTket.Get() > 0;
    case ProductItemType::hint: return hint.Get() > 0;
    // Types without a stock here, coin among them, count as not held; GetItem likewise gives 0.
    default: return false;
  }
}

int GameData::GetItem(ProductItemType type) const {
  switch (type) {
    case ProductItemType::tket: return itemTket.Get();
    case ProductItemType::hint: return hint.Get();
    default: return 0;
  }
}

bool GameData::CanBuy(const Money& price) const {
  switch (price.type) {
    // An ad costs no balance, so price.amount is ignored and only the connection counts.
    case MoneyType::ad: return Korvi::EngineUtil::CanUseInternet();
    case MoneyType::coin: return coin.Get() >= price.amount;
    case MoneyType::ruby: return ruby.Get() >= price.amount;
    case MoneyType::life: return life.Get() >= price.amount;
    default: return false;
  }
}

void GameData::SetCoin(int amount, bool clearQueue) {
  // Without clearQueue, queued coins survive and are added later: setting 100 while 20 are queued
  // ends at 120 after ApplyMoneyQueue. The other setters with this flag work alike.
  if (clearQueue) coinQueue.Reset(0);
  coin.Reset(amount);
  Publish("COIN", Value(amount));
  ClearEppm();
}

void GameData::SetRuby(int amount, bool clearQueue) {
  if (clearQueue) rubyQueue.Reset(0);
  ruby.Reset(amount);
  Publish("RUBY", Value(amount));
  ClearEppm();
}

void GameData::SetHint(int amount, bool clearQueue) {
  if (clearQueue) hintQueue.Reset(0);
  hint.Reset(amount);
  Publish("HINT", Value(amount));
}

void GameData::SetItemTket(int amount, bool clearQueue) {
  if (clearQueue) itemTketQueue.Reset(0);
  itemTket.Reset(amount);
  Publish("ITEM_TKET", Value(amount));
}

void GameData::SetLife(int amount, int remainTime) {
  life.Reset(amount);
  Publish("LIFE", Value(amount));
  // A negative remainTime leaves the published LIFE_TIME as it was; 0 is a real value and is
  // published.
  if (remainTime >= 0) Publish("LIFE_TIME", Value(remainTime));
}

void GameData::SetSeason(int id, const std::string& dates, int level, int score) {
  Publish("SEASON_ID", Value(id));
  Publish("SEASON_DATES", Value(dates));
  Publish("SEASON_LEVEL", Value(level));
  Publish("SEASON_SCORE", Value(score));
}

int GameData::SetItem(ProductItemType type, int amount) {
  switch (type) {
    case ProductItemType::tket: itemTket.Reset(amount); return amount;
    case ProductItemType::hint: hint.Reset(amount); return amount;
    default: return 0;
  }
}

void GameData::ToggleNoAds(bool purchased) {
  // The field changes first, so the hook and the event's listeners already read the new state from
  // noAds.
  noAds.Reset(purchased);
  Publish("NO_ADS", Value(purchased));
  noAdsHook(purchased);
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeNoAds);
}

// Shared by the four queued balances. A spend above the balance returns false and changes nothing:
// balance 5 refuses -7, while -5 leaves 0.
bool GameData::Incr(Korvi::SafeInt& balance, Korvi::SafeInt& queue, int amount, bool addToQueue, const char* key,
                    bool touchesEppm) {
  // Compared in 64 bits: -amount of INT_MIN has no int.
  if (amount < 0 && static_cast<long long>(balance.Get()) < -static_cast<long long>(amount)) return false;
  // A queued amount leaves balance and published value alone, so true here means accepted, not yet
  // visible.
  if (addToQueue) {
    queue.Incr(amount);
    return true;
  }
  Publish(key, Value(balance.Incr(amount)));
  if (touchesEppm) ClearEppm();
  return true;
}

bool GameData::IncrCoin(int amount, bool addToQueue) { return Incr(coin, coinQueue, amount, addToQueue, "COIN", true); }
bool GameData::IncrRuby(int amount, bool addToQueue) { return Incr(ruby, rubyQueue, amount, addToQueue, "RUBY", true); }
bool GameData::IncrHint(int amount, bool addToQueue) {
  return Incr(hint, hintQueue, amount, addToQueue, "HINT", false);
}
bool GameData::IncrItemTket(int amount, bool addToQueue) {
  return Incr(itemTket, itemTketQueue, amount, addToQueue, "ITEM_TKET", false);
}

// Life has no queue: the change is published at once, with the same overdraft rule as Incr.
// LIFE_TIME is not touched.
bool GameData::IncrLife(int amount) {
  if (amount < 0 && static_cast<long long>(life.Get()) < -static_cast<long long>(amount)) return false;
  Publish("LIFE", Value(life.Incr(amount)));
  return true;
}

bool GameData::IncrItem(ProductItemType type, int amount, bool addToQueue) {
  switch (type) {
    case ProductItemType::coin: return IncrCoin(amount, addToQueue);
    case ProductItemType::tket: return IncrItemTket(amount, addToQueue);
    case ProductItemType::hint: return IncrHint(amount, addToQueue);
    default: return false;
  }
}

// Spends one at once, without the queue. With a stock of 0 the overdraft check refuses -1, so the
// result tells whether an item was really used.
bool GameData::UseItem(ProductItemType type) {
  switch (type) {
    case ProductItemType::tket: return IncrItemTket(-1, false);
    case ProductItemType::hint: return IncrHint(-1, false);
    default: return false;
  }
}

bool GameData::IncrMoney(const Money& money, bool addToQueue) {
  switch (money.type) {
    case MoneyType::coin: return IncrCoin(money.amount, addToQueue);
    case MoneyType::ruby: return IncrRuby(money.amount, addToQueue);
    // addToQueue has no effect for life, which is added immediately.
    case MoneyType::life: return IncrLife(money.amount);
    default: return false;
  }
}

// Spends by adding the negated amount, so the overdraft check also guards prices: 30 against a
// balance of 20 returns false and takes nothing. An ad price has no balance and returns false as
// well.
bool GameData::DecrMoney(const Money& money) {
  switch (money.type) {
    case MoneyType::coin: return IncrCoin(-money.amount, false);
    case MoneyType::ruby: return IncrRuby(-money.amount, false);
    case MoneyType::life: return IncrLife(-money.amount);
    default: return false;
  }
}

void GameData::ApplyMoneyQueue() {
  bool applied = false;
  // The queue is read into the balance before it is reset; the other order would add 0. Balance
  // 100 with 20 queued publishes 120. An empty queue publishes nothing.
  if (coinQueue.Get() > 0) {
    Publish("COIN", Value(coin.Incr(coinQueue.Get())));
    coinQueue.Reset(0);
    applied = true;
  }
  if (rubyQueue.Get() > 0) {
    Publish("RUBY", Value(ruby.Incr(rubyQueue.Get())));
    rubyQueue.Reset(0);
    applied = true;
  }
  // Called once, even when both coin and ruby were applied.
  if (applied) ClearEppm();
}

// Works like ApplyMoneyQueue but without ClearEppm, matching the false that IncrHint and
// IncrItemTket pass to Incr.
void GameData::ApplyItemQueue() {
  if (hintQueue.Get() > 0) {
    Publish("HINT", Value(hint.Incr(hintQueue.Get())));
    hintQueue.Reset(0);
  }
  if (itemTketQueue.Get() > 0) {
    Publish("ITEM_TKET", Value(itemTket.Incr(itemTketQueue.Get())));
    itemTketQueue.Reset(0);
  }
}

void GameData::ApplyRewardQueue() {
  ApplyItemQueue();
  ApplyMoneyQueue();
}

bool GameData::IsSetTutorialFlag(const std::string& flag) {
  // Only a stored 1 counts as set. A flag never stored reads as 0, and SetTutorialFlag with any
  // other number unsets it.
  return Korvi::EncryptedPlayerPrefs::GetInt(StorageKeys::TutorialPrefix + flag, 0) == 1;
}

void GameData::SetTutorialFlag(const std::string& flag, int v) {
  Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::TutorialPrefix + flag, v);
}
