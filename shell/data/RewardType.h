#pragma once
// The backend's number space for goods. A reward or item kind is a RewardType,
// a product on sale has a product id from the same space, and a price names its
// currency by a MoneyType. The client shows goods by its own ProductItemType.

#include <cstdint>
#include <string>
#include <vector>

enum class RewardType : std::int32_t {
  UNKNOWN = -1,
  COIN = 10100,
  RUBY = 10200,
  LIFE = 20100,
  TKET = 20200,
  HINT = 20400,
  STAR = 20400,  // the same value as HINT, and it converts as a hint
  MOVE = 20500,
  GAME_START = 30100,
  GAME_START_MULTI = 30110,
  GAME_STAR5_TUTORIAL = 30190,
  GAME_NEXT = 30300,
  PROD_CATITEM = 41000,
  PROD_LEVEL = 42000,
};

/// The currency of a price. `life` is 20100, the number of RewardType::LIFE, not a small index.
enum class MoneyType : std::int32_t {
  none = 0,
  ad = 1,
  coin = 2,
  ruby = 3,
  life = 20100,
};

/// What a widget shows for a good. `coin` and `ruby` share their numbers with MoneyType; `life` does not.
enum class ProductItemType : std::int32_t {
  continueGame = 0,
  reward = 1,
  coin = 2,
  ruby = 3,
  life = 4,
  tket = 5,
  sticker = 6,
  deco = 7,
  hint = 8,
  move = 9,
};

/// The goods that have a kind of their own: the reward type each converts to
/// and from, and the atlas sprites that show it. Two screens draw goods: the
/// shop's product widget (`shopSprite`) and the reward rows of the attendance
/// and the season result (`rewardSprite`). They spell the ticket two ways,
/// which is why the art holds both names.
struct ProductItemRow {
  ProductItemType type;
  RewardType reward;
  const char* shopSprite;    // "" keeps whatever sprite the widget has
  const char* rewardSprite;  // "" likewise
};

inline constexpr ProductItemRow kProductItemRows[] = {
    {ProductItemType::coin, RewardType::COIN, "SkillCoin", "SkillCoin"},
    {ProductItemType::ruby, RewardType::RUBY, "SkillGem", "SkillGem"},
    {ProductItemType::life, RewardType::LIFE, "SkillHeart", "SkillHeart"},
    // The shop names the ticket in full, the reward rows by the backend's short
    // "TKET". Both names are the ones the screens were made with, so both stay,
    // and Art/UI/SkillTket.svg is SkillTicket.svg again under the short name:
    // the ticket looks the same wherever it is shown.
    {ProductItemType::tket, RewardType::TKET, "SkillTicket", "SkillTket"},
    {ProductItemType::hint, RewardType::HINT, "SkillHint", "SkillHint"},
    {ProductItemType::move, RewardType::MOVE, "", ""},
};

/// The row of `type`; null for the kinds without one (continueGame, reward,
/// sticker, deco) and for values out of range.
const ProductItemRow* FindProductItemRow(ProductItemType type);

struct RewardTypeExtension {
  /// COIN, RUBY, LIFE, TKET, 20400 and MOVE map to their own kinds; every other value is `reward`.
  static ProductItemType ToProductItemType(RewardType type);
};

struct ProductItemTypeExtension {
  /// The six currency-like kinds map to their reward type; every other value, in range or not, is UNKNOWN.
  static RewardType ToRewardType(ProductItemType type);
};

struct MoneyTypeExtension {
  /// coin, ruby and life map to their kinds; none, ad and any other value are `reward`.
  static ProductItemType ToProductItemType(MoneyType type);
};

/// One list of product ids, by which a purchase is routed to its backend call.
class ProductIdList {
 public:
  explicit ProductIdList(std::vector<std::int32_t> ids) : ids_(std::move(ids)) {}
  bool contains(std::int32_t productId) const;
  const std::vector<std::int32_t>& ids() const { return ids_; }

 private:
  std::vector<std::int32_t> ids_;
};

/// Key texts under which the backend sends item balances, and the product-id
/// lists, made once on first use and never changed.
struct RewardTypeKey {
  static const std::string COIN;
  static const std::string RUBY;
  static const std::string LIFE;
  static const std::string TKET;
  static const std::string HINT;
  static const std::string MOVE;

  static const ProductIdList& RT_COINS();
  static const ProductIdList& RT_LIFES();
  static const ProductIdList& RT_TKETS();
  static const ProductIdList& RT_HINTS();
  static const ProductIdList& RT_MOVE();
  static const ProductIdList& RT_GAME_CONTINUES();
  static const ProductIdList& RT_GAME_CLEARS();
  /// 41000 to 41076 without 41026: the basic cushion is never sold.
  static const ProductIdList& RT_PROD_CATITEMS();
  /// 42000, then 42101 to 42125.
  static const ProductIdList& RT_LEVELS();
};

/// Decimal texts of the money types; nothing else reads them.
struct MoneyTypeKey {
  static const std::string FREE;
  static const std::string COIN;
  static const std::string RUBY;
  static const std::string LIFE;
};
