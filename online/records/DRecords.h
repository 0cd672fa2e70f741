#pragma once
// The backend's records of the player and of what it sells, each read out of
// one parsed JSON object.
//
// Reading is kept apart from applying: `Read` only parses (and throws on a bad
// value, leaving the record as it was), while `Apply` pushes what was read into
// game data and raises the change events. `Update` is the two in a row. The
// backend client reads every record of an answer before it applies any, so a
// malformed record never leaves an answer half applied.
//
// Main thread only.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/service/GameFinishFields.h"
#include "shell/data/Money.h"
#include "shell/data/RewardType.h"

using RecordJson = nlohmann::ordered_json;

struct DUserMoney {
  int coin = 0;
  int ruby = 0;

  void Read(const RecordJson* object);
  /// Writes both balances every time; on a coin change raises ChangeCoinCount and updates the deco guide.
  void Apply() const;
  void Update(const RecordJson* object) {
    Read(object);
    Apply();
  }
  RecordJson ToJSON() const;
};

struct DItem {
  RewardType type = RewardType::UNKNOWN;
  int amount = 0;
  int remainTime = 0;
  float updateTime = 0;

  DItem() = default;
  explicit DItem(RewardType t) : type(t) {}
  /// Takes type from "rt" and amount from "ra", when "rt" is present.
  explicit DItem(const RecordJson& object);
  /// "remainTime" missing or "" reads as 0; stamps the real-time clock.
  void Update(const RecordJson* object);
  RecordJson ToJSON() const;
};

struct DUserItems {
  DItem life{RewardType::LIFE};
  DItem tket{RewardType::TKET};
  DItem hint{RewardType::HINT};

  /// Only the kinds whose key is present change; each must be an object.
  void Read(const RecordJson* object);
  /// Pushes the kinds that the last Read saw into game data; ChangeHintCount when the hint count moved.
  void Apply() const;
  void Update(const RecordJson* object) {
    Read(object);
    Apply();
  }
  RecordJson ToJSON() const;

 private:
  bool hasLife_ = false, hasTket_ = false, hasHint_ = false;
};

struct DNoAds {
  bool isPurchased = false;
  int remainTime = 0;
  float updateTime = 0;

  void Read(const RecordJson* object);
  /// Toggles game data's state only when it differs.
  void Apply() const;
  void Update(const RecordJson* object) {
    Read(object);
    Apply();
  }
  RecordJson ToJSON() const;
};

struct ChestProduct {
  ProductItemType type = ProductItemType::reward;
  int amount = 0;
};

struct DReward {
  RewardType type = RewardType::UNKNOWN;
  int amount = 0;
  int info = 0;

  DReward() = default;
  DReward(RewardType t, int a, int i) : type(t), amount(a), info(i) {}
  explicit DReward(const RecordJson& object);

  ChestProduct ToChestProduct() const;
  ProductInfo ToProductInfo() const;
  /// No list (nullopt) for a missing, non-list or empty value; every element must be an object.
  static std::optional<std::vector<DReward>> ParseRewards(const RecordJson* list);
};

struct DProduct {
  int pid = 0;
  int amount = 0;
  int remainTime = 0;
  Money cost;
  std::optional<std::vector<DReward>> rewards;

  static constexpr int kUnlimited = 99999;

  DProduct() = default;
  explicit DProduct(const RecordJson& object) { Update(&object); }
  DProduct(int pid_, int amount_, int remainTime_, Money cost_, std::vector<DReward> rewards_)
      : pid(pid_), amount(amount_), remainTime(remainTime_), cost(cost_), rewards(std::move(rewards_)) {}

  /// Without "rs", the product object itself is its one reward ("rt", "ra", "ri").
  void Update(const RecordJson* object);
  void SetUnlimited() { amount = kUnlimited; }
  /// From the first reward; a product without rewards shows as a plain reward of 0.
  ProductInfo ToProductInfo() const;
  std::string ToString() const;
  static std::optional<std::vector<DProduct>> ParseProducts(const RecordJson* list);
};

struct DRank {
  int rank = 0;
  int score = 0;
  std::string nick;
  std::string country;
  int level = 0;
  bool me = false;
  std::optional<DReward> reward;

  explicit DRank(const RecordJson& object);
  static std::optional<std::vector<DRank>> ParseRanks(const RecordJson* list);
};

struct DSeason {
  int id = 0;
  std::string dates;
  int level = 0;
  int score = 0;
  int rank = 0;

  bool isExist() const { return level > 0 || score > 0 || rank > 0; }
  void Read(const RecordJson* object);
  void Apply() const;
  void Update(const RecordJson* object) {
    Read(object);
    Apply();
  }
  RecordJson ToJSON() const;
};

struct DSeasonResult {
  int id = 0;
  std::string dates;
  int level = 0;
  int score = 0;
  int rank = 0;
  std::optional<DReward> reward;

  explicit DSeasonResult(const RecordJson& object);
};

struct DGame {
  std::string tx;
  int season = 0;
  bool seasonEnded = false;
  int start = 0;
  int count = 0;
  int retry = 0;  // answer key "continue"
  std::string seed;
  int level = 0;
  bool tutorial = false;
  std::vector<int> blocks;
  std::string board;

  bool isEmpty() const { return seed.empty(); }
  /// An absent or empty object, or one without "seed", clears only `seed`.
  void Update(const RecordJson* object);
  void Reset() { seed.clear(); }
  void SetSeasonEnd() { seasonEnded = true; }
  RecordJson ToJSON() const;
};

struct DGameResult {
  int level = 0;
  int score = 0;  // -1: empty
  int recordLevel = 0;
  int recordScore = 0;
  int seasonLevel = 0;
  int seasonScore = 0;
  bool seasonEnded = false;

  bool isEmpty() const { return score < 0; }
  /// An absent or empty object, or one without "resultScore", only sets score to -1.
  void Update(const RecordJson* object);
  void Reset() { score = -1; }
  RecordJson ToJSON() const;
};

/// The game controller's record of a finished stage: the finish call's own fields.
using DReqGameResult = GameFinishFields;

struct DUserDecos {
  std::vector<int> ids;
  /// ids := 0 first, then every element as an integer.
  void Update(const RecordJson& list);
  RecordJson ToJSON() const { return RecordJson{{"ids", ids}}; }
};

struct DUserStickers {
  std::vector<int> ids;
  void Update(const RecordJson& list);
  RecordJson ToJSON() const { return RecordJson{{"ids", ids}}; }
};

struct DRecord {
  std::map<int, int> ss;
  void Update(const RecordJson*) {}
  RecordJson ToJSON() const { return RecordJson::object(); }
};

struct DUserProgress {
  int level = 0;
  int score = 0;
  int total = 0;
  void Update(const RecordJson* object);
  RecordJson ToJSON() const { return RecordJson{{"level", level}, {"score", score}, {"total", total}}; }
};
