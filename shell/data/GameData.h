#pragma once
// The client's in-memory mirror of the player's balances. The backend is the
// authority: the server records write the values in after every answer, and
// each value is also published under a fixed key of this data context so that
// bound widgets follow it. Nothing is stored on the device; a run starts from
// zero until the first answer. Balances live in masked values.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "framework/core/DataContext.h"
#include "framework/storage/SafeBool.h"
#include "framework/storage/SafeInt.h"
#include "shell/data/Money.h"

class GameData : public Korvi::DataContext<GameData> {
 public:
  void Init() override;

  int GetCoin() const { return coin.Get(); }
  int GetRuby() const { return ruby.Get(); }
  int GetHint() const { return hint.Get(); }
  int GetItemTket() const { return itemTket.Get(); }
  int GetLife() const { return life.Get(); }
  bool IsPurchasedNoAds() const { return noAds.Get(); }

  /// tket and hint: above 0; every other type false (coin too).
  bool HasItem(ProductItemType type) const;
  int GetItem(ProductItemType type) const;
  /// ad: the network is usable; coin, ruby, life: balance >= amount; none: false.
  bool CanBuy(const Money& price) const;

  void SetCoin(int amount, bool clearQueue);
  void SetRuby(int amount, bool clearQueue);
  void SetHint(int amount, bool clearQueue);
  void SetItemTket(int amount, bool clearQueue);
  /// Publishes "LIFE_TIME" only when remainTime >= 0.
  void SetLife(int amount, int remainTime);
  void SetSeason(int id, const std::string& dates, int level, int score);
  /// tket and hint only, and publishes nothing; returns the amount (0 for other types).
  int SetItem(ProductItemType type, int amount);
  /// Every call publishes, tells the ad control and dispatches ChangeNoAds, changed or not.
  void ToggleNoAds(bool purchased);
  void SetStickers(const std::vector<int>&) {}
  void SetDecos(const std::vector<int>&) {}

  /// A decrement larger than the balance (its queue not counted) is refused with false.
  bool IncrCoin(int amount, bool addToQueue);
  bool IncrRuby(int amount, bool addToQueue);
  bool IncrHint(int amount, bool addToQueue);
  bool IncrItemTket(int amount, bool addToQueue);
  bool IncrLife(int amount);
  bool IncrItem(ProductItemType type, int amount, bool addToQueue);
  bool UseItem(ProductItemType type);
  bool IncrMoney(const Money& money, bool addToQueue);
  bool DecrMoney(const Money& money);
  void ApplyMoneyQueue();
  void ApplyItemQueue();
  void ApplyRewardQueue();

  static bool IsSetTutorialFlag(const std::string& flag);
  static void SetTutorialFlag(const std::string& flag, int v);

  void MakeSnapshot() {}
  void CheckSecret() {}
  void UpdateSecret() {}
  void SetAllStageClear() {}
  void ClearStageScores() {}
  bool IsFirstAllStageClear() const { return false; }
  std::string MakeSecret() const { return ""; }

  /// The ad control's `SetNoAdsPurchased`, installed by the ads layer above.
  static void SetNoAdsHook(std::function<void(bool)> hook);

 private:
  friend class Korvi::DataContext<GameData>;
  GameData() = default;

  void Publish(const char* key, const Korvi::Value& value) { SetData(key, value); }
  bool Incr(Korvi::SafeInt& balance, Korvi::SafeInt& queue, int amount, bool addToQueue, const char* key,
            bool touchesEppm);
  static void ClearEppm();

  Korvi::SafeBool noAds;
  Korvi::SafeInt life;
  Korvi::SafeInt hint;
  Korvi::SafeInt hintQueue;
  Korvi::SafeInt itemTket;
  Korvi::SafeInt itemTketQueue;
  Korvi::SafeInt coin;
  Korvi::SafeInt coinQueue;
  Korvi::SafeInt ruby;
  Korvi::SafeInt rubyQueue;
};
