#pragma once
// The long-lived records of the player that backend answers update, and their
// application in two steps (see ServerRecords): every key of an answer is read
// into a pending copy first, and only when all have been read are the copies
// made current and pushed into game data, in the order they were read.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "online/records/DRecords.h"
#include "online/service/ServerRecords.h"

class GameServerRecords : public ServerRecords {
 public:
  DUserMoney money;
  DUserItems items;
  DNoAds noads;
  DProduct freeCoinProd;
  DRecord record;
  DSeason season;
  DGame game;
  DGameResult result;

  /// The one set the backend client applies answers to, for the whole run.
  static GameServerRecords& Shared();

  void Prepare(std::string_view key, const RecordJson* object) override;
  void Commit() override;
  void Discard() override;

 private:
  struct Pending {
    std::optional<DUserMoney> money;
    std::optional<DUserItems> items;
    std::optional<DNoAds> noads;
    std::optional<DProduct> freeCoinProd;
    std::optional<DSeason> season;
    std::optional<DGame> game;
    std::optional<DGameResult> result;
    std::vector<std::function<void(GameServerRecords&)>> order;
  };
  Pending pending_;
};
