#pragma once
// The cat screens on the headless UI: the shipped cat, cushion and item
// templates and tables, the cat screens' own templates, the basic cushion
// worn, and a player whose cats are set record by record.

#include <gtest/gtest.h>

#include "game/art/CatTemplates.h"
#include "game/screens/cats/CatScreenTemplates.h"
#include "platform/anim/AnimResources.h"
#include "platform/engine/Templates.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/storage/UserStorage.h"
#include "tests/platform/widgets/WidgetTestBase.h"

class CatScreenTest : public WidgetTest {
 public:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::RenderPipeline::SetEnabled(false);
    engine::RegisterAnimationResources();
    TableCat::instance()->Init();
    TableCatItem::instance()->Init();
    TableLevelPack::instance()->Init();
    CatTemplates::Register();
    CatScreenTemplates::Register();
    UserStorage::userData = {};
    UserStorage::SetCurCushion(26);
  }
  void TearDown() override {
    engine::Templates::Clear();
    WidgetTest::TearDown();
  }

  /// Gives cat `id` a record: it has appeared, with that friendship, owned or not, at a level.
  static UserStorage::CatData& Meet(int id, int friendShip = 0, bool owned = false, int level = 1) {
    UserStorage::SetCatAppearance(id);
    for (auto& cat : UserStorage::userData.catDatas)
      if (cat.id == id) {
        cat.friendShip = friendShip;
        cat.has = owned;
        cat.level = level;
        return cat;
      }
    throw std::logic_error("no record");
  }
};
