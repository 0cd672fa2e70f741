/*
 * Stages the records of a backend answer and then publishes them together. Prepare parses one
 * named record into a pending copy, Commit assigns the pending copies and then runs the queued
 * Apply calls, and Discard drops them. If Prepare throws, records staged earlier stay pending, so
 * the caller must discard them before starting another answer.
 */
#include "online/records/GameServerRecords.h"

#include <stdexcept>
#include <string>

GameServerRecords& GameServerRecords::Shared() {
  static GameServerRecords records;
  return records;
}

void GameServerRecords::Prepare(std::string_view key, const RecordJson* object) {
  Pending& p = pending_;
  if (key == "money") {
    // A key prepared twice in one batch continues from its pending copy, not from the published
    // record.
    DUserMoney m = p.money.value_or(money);
    m.Read(object);
    p.money = m;
    p.order.push_back([](GameServerRecords& r) { r.money.Apply(); });
  } else if (key == "items") {
    DUserItems i = p.items.value_or(items);
    i.Read(object);
    p.items = i;
    p.order.push_back([](GameServerRecords& r) { r.items.Apply(); });
  } else if (key == "noads") {
    DNoAds n = p.noads.value_or(noads);
    n.Read(object);
    p.noads = n;
    p.order.push_back([](GameServerRecords& r) { r.noads.Apply(); });
  } else if (key == "freeCoin") {
    if (!object) throw std::invalid_argument("freeCoin is not an object");
    DProduct f = p.freeCoinProd.value_or(freeCoinProd);
    f.Update(object);
    p.freeCoinProd = f;
  } else if (key == "record") {
    record.Update(object);  // accepted and ignored
  } else if (key == "season") {
    DSeason s = p.season.value_or(season);
    s.Read(object);
    p.season = s;
    p.order.push_back([](GameServerRecords& r) { r.season.Apply(); });
  } else if (key == "game") {
    DGame g = p.game.value_or(game);
    g.Update(object);
    p.game = g;
  } else if (key == "result") {
    DGameResult g = p.result.value_or(result);
    g.Update(object);
    p.result = g;
  } else {
    throw std::invalid_argument("unknown record \"" + std::string(key) + "\"");
  }
}

void GameServerRecords::Commit() {
  // Emptied before any Apply runs, so a handler of an event raised there can prepare a new batch
  // without disturbing this one.
  Pending p = std::move(pending_);
  pending_ = Pending{};
  if (p.money) money = *p.money;
  if (p.items) items = *p.items;
  if (p.noads) noads = *p.noads;
  if (p.freeCoinProd) freeCoinProd = *p.freeCoinProd;
  if (p.season) season = *p.season;
  if (p.game) game = *p.game;
  if (p.result) result = *p.result;
  // Runs in Prepare order, after every assignment, so event handlers already see the whole answer
  // in these records.
  for (auto& apply : p.order) apply(*this);
}

void GameServerRecords::Discard() { pending_ = Pending{}; }
