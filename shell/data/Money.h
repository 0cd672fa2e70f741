#pragma once
// A price in one currency, and the description of a good that product widgets
// and reward popups show.

#include <string>

#include "shell/data/RewardType.h"

struct Money {
  MoneyType type = MoneyType::none;
  int amount = 0;

  static const Money NOT_AVAILABLE;
  static const Money DEFAULT_PRICE_AD;
  static const Money DEFAULT_PRICE_COIN;
  static const Money DEFAULT_PRICE_LIFE;
  /// The price of starting, replaying or restarting a stage of a normal level.
  static const Money DEFAULT_PRICE_LIFE_1;

  /// "(Money){type name}:{amount}", as "(Money)coin:100".
  std::string ToString() const;
  friend bool operator==(const Money&, const Money&) = default;
};

struct ProductInfo {
  ProductItemType type = ProductItemType::reward;
  int id = 0;
  int amount = 0;
  Money price;

  /// The name of `type`.
  std::string ToString() const;
};

const char* ToString(MoneyType type);
const char* ToString(ProductItemType type);
