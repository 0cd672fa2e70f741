/*
 * Defines the ready-made prices and turns currencies, item kinds and prices into text. Both
 * switches name each enumerator and have no default, which leaves the empty string for a value
 * outside the enum. The leading `::` reaches the free functions, because the member of the same
 * name hides them inside Money and ProductInfo.
 */
#include "shell/data/Money.h"

#include "foundation/text/CompositeFormat.h"

const Money Money::NOT_AVAILABLE{MoneyType::none, 0};
const Money Money::DEFAULT_PRICE_AD{MoneyType::ad, 0};
const Money Money::DEFAULT_PRICE_COIN{MoneyType::coin, 0};
const Money Money::DEFAULT_PRICE_LIFE{MoneyType::life, 0};
const Money Money::DEFAULT_PRICE_LIFE_1{MoneyType::life, 1};

const char* ToString(MoneyType type) {
  switch (type) {
    case MoneyType::none: return "none";
    case MoneyType::ad: return "ad";
    case MoneyType::coin: return "coin";
    case MoneyType::ruby: return "ruby";
    case MoneyType::life: return "life";
  }
  return "";
}

const char* ToString(ProductItemType type) {
  switch (type) {
    case ProductItemType::continueGame: return "continueGame";
    case ProductItemType::reward: return "reward";
    case ProductItemType::coin: return "coin";
    case ProductItemType::ruby: return "ruby";
    case ProductItemType::life: return "life";
    case ProductItemType::tket: return "tket";
    case ProductItemType::sticker: return "sticker";
    case ProductItemType::deco: return "deco";
    case ProductItemType::hint: return "hint";
    case ProductItemType::move: return "move";
  }
  return "";
}

std::string Money::ToString() const {
  // A life price of 1 gives "(Money)life:1"; a type outside the enum leaves the name blank, as in
  // "(Money):1".
  return Korvi::Format("(Money){0}:{1}", std::string(::ToString(type)), amount);
}

std::string ProductInfo::ToString() const { return ::ToString(type); }
