#include "shell/data/RewardType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

TEST(RewardTypeKeyTest, ProductIdRoutingListsHoldExactlyTheirGoods) {
  struct Case {
    std::int32_t id;
    bool catItem, level, coin, hint;
  };
  const Case cases[] = {
      {41025, true, false, false, false}, {41026, false, false, false, false},  // the basic cushion is never sold
      {41027, true, false, false, false}, {41000, true, false, false, false},
      {41076, true, false, false, false}, {41077, false, false, false, false},
      {42000, false, true, false, false}, {42001, false, false, false, false},
      {42100, false, false, false, false}, {42101, false, true, false, false},
      {42125, false, true, false, false}, {42126, false, false, false, false},
      {10106, false, false, true, false}, {10107, false, false, false, false},
      {20405, false, false, false, true}, {20406, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RewardTypeKey::RT_PROD_CATITEMS().contains(c.id), c.catItem) << c.id;
    EXPECT_EQ(RewardTypeKey::RT_LEVELS().contains(c.id), c.level) << c.id;
    EXPECT_EQ(RewardTypeKey::RT_COINS().contains(c.id), c.coin) << c.id;
    EXPECT_EQ(RewardTypeKey::RT_HINTS().contains(c.id), c.hint) << c.id;
  }
  EXPECT_EQ(RewardTypeKey::RT_PROD_CATITEMS().ids().size(), 76u);
  EXPECT_EQ(RewardTypeKey::RT_LEVELS().ids().size(), 26u);
  EXPECT_EQ(RewardTypeKey::RT_GAME_CONTINUES().ids().size(), 9u);
}

TEST(RewardTypeConversionTest, KindsMapBothWaysAndUnknownsFallBack) {
  EXPECT_EQ(RewardTypeExtension::ToProductItemType(RewardType::STAR), ProductItemType::hint);
  EXPECT_EQ(RewardTypeExtension::ToProductItemType(RewardType::HINT), ProductItemType::hint);
  EXPECT_EQ(RewardTypeExtension::ToProductItemType(static_cast<RewardType>(30200)), ProductItemType::reward);
  EXPECT_EQ(RewardTypeExtension::ToProductItemType(static_cast<RewardType>(41005)), ProductItemType::reward);
  EXPECT_EQ(ProductItemTypeExtension::ToRewardType(ProductItemType::hint), RewardType::HINT);
  for (int v : {0, 1, 6, 7, 10, 99, -5})
    EXPECT_EQ(ProductItemTypeExtension::ToRewardType(static_cast<ProductItemType>(v)), RewardType::UNKNOWN) << v;
  EXPECT_EQ(MoneyTypeExtension::ToProductItemType(MoneyType::ad), ProductItemType::reward);
  EXPECT_EQ(MoneyTypeExtension::ToProductItemType(MoneyType::none), ProductItemType::reward);
  EXPECT_EQ(static_cast<int>(MoneyTypeExtension::ToProductItemType(static_cast<MoneyType>(20100))), 4);
}

// A sprite name the atlas lacks is not an error on screen: the widget just
// keeps its old picture. So every name of the goods table must have its art.
TEST(ProductItemRowsTest, EverySpriteTheGoodsTableNamesHasItsArt) {
  const std::filesystem::path art = std::filesystem::path(CUSHION_TEST_ASSETS_DIR) / "Resources" / "Art" / "UI";
  std::set<ProductItemType> kinds;
  for (const ProductItemRow& row : kProductItemRows) {
    EXPECT_TRUE(kinds.insert(row.type).second) << "two rows for kind " << static_cast<int>(row.type);
    for (const std::string name : {row.shopSprite, row.rewardSprite})
      if (!name.empty()) EXPECT_TRUE(std::filesystem::exists(art / (name + ".svg"))) << name;
  }
  EXPECT_EQ(FindProductItemRow(ProductItemType::tket)->shopSprite, std::string("SkillTicket"));
  EXPECT_EQ(FindProductItemRow(ProductItemType::tket)->rewardSprite, std::string("SkillTket"));
  EXPECT_EQ(FindProductItemRow(ProductItemType::deco), nullptr);
}

}  // namespace
