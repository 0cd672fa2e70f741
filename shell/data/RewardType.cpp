/*
 * Converts between the numbers of reward types, money types and item kinds, and builds the
 * product-id lists. Conversions from and to reward types search the shared table kProductItemRows,
 * so a kind added there converts both ways without a change here; money types use a switch of
 * their own. Each list is a function-local static, built on the first call and returned by
 * reference after that, which keeps it clear of initialisation order between source files.
 */
#include "shell/data/RewardType.h"

#include <algorithm>

namespace {

// Both ends are included: 10100 to 10106 gives seven ids. A first above last gives an empty list.
std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

}  // namespace

// The pointer leads into a constant table of static storage, so it stays valid and the caller does
// not own it.
const ProductItemRow* FindProductItemRow(ProductItemType type) {
  for (const ProductItemRow& row : kProductItemRows)
    if (row.type == type) return &row;
  return nullptr;
}

ProductItemType RewardTypeExtension::ToProductItemType(RewardType type) {
  // STAR shares its number with HINT, so it finds the hint's row.
  for (const ProductItemRow& row : kProductItemRows)
    if (row.reward == type) return row.type;
  return ProductItemType::reward;
}

RewardType ProductItemTypeExtension::ToRewardType(ProductItemType type) {
  const ProductItemRow* row = FindProductItemRow(type);
  return row ? row->reward : RewardType::UNKNOWN;
}

// A cast would not do: life is 20100 as a MoneyType but 4 as a ProductItemType.
ProductItemType MoneyTypeExtension::ToProductItemType(MoneyType type) {
  switch (type) {
    case MoneyType::coin: return ProductItemType::coin;
    case MoneyType::ruby: return ProductItemType::ruby;
    case MoneyType::life: return ProductItemType::life;
    default: return ProductItemType::reward;
  }
}

bool ProductIdList::contains(std::int32_t productId) const {
  return std::find(ids_.begin(), ids_.end(), productId) != ids_.end();
}

const std::string RewardTypeKey::COIN = "10100";
const std::string RewardTypeKey::RUBY = "10200";
const std::string RewardTypeKey::LIFE = "20100";
const std::string RewardTypeKey::TKET = "20200";
const std::string RewardTypeKey::HINT = "20400";
const std::string RewardTypeKey::MOVE = "20500";

const ProductIdList& RewardTypeKey::RT_COINS() {
  static const ProductIdList list(Range(10100, 10106));
  return list;
}
const ProductIdList& RewardTypeKey::RT_LIFES() {
  static const ProductIdList list(Range(20100, 20103));
  return list;
}
const ProductIdList& RewardTypeKey::RT_TKETS() {
  static const ProductIdList list(Range(20200, 20203));
  return list;
}
const ProductIdList& RewardTypeKey::RT_HINTS() {
  static const ProductIdList list(Range(20400, 20405));
  return list;
}
const ProductIdList& RewardTypeKey::RT_MOVE() {
  static const ProductIdList list(Range(20500, 20503));
  return list;
}
const ProductIdList& RewardTypeKey::RT_GAME_CONTINUES() {
  static const ProductIdList list({30200, 30210, 30211, 30212, 30220, 30221, 30222, 30230, 30240});
  return list;
}
const ProductIdList& RewardTypeKey::RT_GAME_CLEARS() {
  static const ProductIdList list(Range(30500, 30503));
  return list;
}
const ProductIdList& RewardTypeKey::RT_PROD_CATITEMS() {
  static const ProductIdList list = [] {
    std::vector<std::int32_t> ids = Range(41000, 41076);
    // erase needs an iterator to a real element, so 41026 has to stay inside the range above;
    // erasing end() is undefined. The 77 ids become 76.
    ids.erase(std::find(ids.begin(), ids.end(), 41026));
    return ProductIdList(std::move(ids));
  }();
  return list;
}
const ProductIdList& RewardTypeKey::RT_LEVELS() {
  static const ProductIdList list = [] {
    std::vector<std::int32_t> ids{42000};
    for (std::int32_t id : Range(42101, 42125)) ids.push_back(id);
    return ProductIdList(std::move(ids));
  }();
  return list;
}

const std::string MoneyTypeKey::FREE = "1";
const std::string MoneyTypeKey::COIN = "2";
const std::string MoneyTypeKey::RUBY = "3";
const std::string MoneyTypeKey::LIFE = "20100";
