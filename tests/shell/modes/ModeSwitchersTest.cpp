#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "platform/engine/GameObject.h"
#include "shell/core/GameEventType.h"
#include "shell/modes/GameModeControl.h"
#include "shell/modes/IngameThemeControl.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class ModeSwitchersTest : public EngineTest {
 protected:
  GameObject* Obj(const std::string& name) {
    auto* go = GameObject::Create(name);
    all.push_back(go);
    return go;
  }
  /// Names of the objects made by Obj that are active, in making order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (auto* go : all)
      if (go->activeSelf()) out.push_back(go->name());
    return out;
  }
  static void ChangeLevel(int id) { Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeCurLevelID, Korvi::Value(id)); }
  std::vector<GameObject*> all;
};

TEST_F(ModeSwitchersTest, AModeShowsOnlyItsObjectsAndStartsItsMusicOnce) {
  auto* control = GameObject::Create("Modes")->AddComponent<GameModeControl>();
  GameModeControl::ModeInfo a;
  a.modeType = 1;
  a.bgmName = "BGM_Home";
  a.objs = {Obj("a1"), Obj("a2")};
  a.price = 100;
  a.obstacleFixed = Korvi::ObstacleFixedType::Fixed_003;
  GameModeControl::ModeInfo b;
  b.modeType = 2;
  b.bgmName = "BGM_Home";
  b.objs = {Obj("b1")};
  GameModeControl::ModeInfo c;
  c.modeType = 3;
  c.bgmName = "BGM_Travel";
  c.objs = {Obj("c1")};
  control->modeInfos = {a, b, c};

  struct Step {
    int level;
    std::vector<std::string> shown;
    std::string cur, old;
  };
  const Step steps[] = {
      {1, {"a1", "a2"}, "BGM_Home", ""},
      {2, {"b1"}, "BGM_Home", ""},  // the same music is not restarted
      {3, {"c1"}, "BGM_Travel", "BGM_Home"},
      {9, {}, "BGM_Travel", "BGM_Home"},  // no entry: everything hidden, reported
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    control->SetMode(s.level);
    EXPECT_EQ(control->modeType, s.level);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(control->curBGM, s.cur);
    EXPECT_EQ(control->oldBGM, s.old);
  }
  EXPECT_TRUE(LogContains("no mode 9"));
  EXPECT_EQ(control->GetModePrice(1), 100);
  EXPECT_EQ(control->GetObstacleFixedType(1), Korvi::ObstacleFixedType::Fixed_003);
  EXPECT_EQ(control->GetObstacleFixedType(2), Korvi::ObstacleFixedType::none);
  EXPECT_THROW(control->GetModeInfo(9), std::out_of_range);
  EXPECT_EQ(control->GetLabel_BestMove(), nullptr);
}

TEST_F(ModeSwitchersTest, BothSwitchersFollowTheCurrentLevelOnceStarted) {
  auto* modes = GameObject::Create("Modes")->AddComponent<GameModeControl>();
  GameModeControl::ModeInfo m1, m2;
  m1.modeType = UserStorage::CurLevelID();
  m1.objs = {Obj("mode-start")};
  m2.modeType = 7;
  m2.objs = {Obj("mode-7")};
  modes->modeInfos = {m1, m2};
  auto* themes = GameObject::Create("Themes")->AddComponent<IngameThemeControl>();
  IngameThemeControl::ThemeInfo t1;
  t1.stageType = 7;
  t1.objs = {Obj("theme-7")};
  themes->themeInfos = {t1};

  ChangeLevel(7);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mode-start", "mode-7", "theme-7"})) << "idle until Init";

  modes->Init();
  themes->Init();
  EXPECT_EQ(Shown(), std::vector<std::string>{"mode-start"});
  EXPECT_EQ(themes->stageType, UserStorage::CurLevelID());
  ChangeLevel(7);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mode-7", "theme-7"}));
  EXPECT_EQ(themes->GetThemeInfo(7), &themes->themeInfos[0]);
  EXPECT_EQ(themes->GetThemeInfo(8), nullptr);

  engine::Object::DestroyImmediate(modes->gameObject());
  engine::Object::DestroyImmediate(themes->gameObject());
  ChangeLevel(1);  // nobody left to call
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mode-7", "theme-7"}));
}

TEST(BlockThemeTest, NumbersAreFixed) {
  EXPECT_EQ(static_cast<int>(Korvi::BlockTheme::theme_level_count), 3);
  EXPECT_EQ(static_cast<int>(Korvi::BlockTheme::theme_101), 4);
  EXPECT_EQ(static_cast<int>(Korvi::BlockTheme::theme_117), 20);
  EXPECT_EQ(static_cast<int>(Korvi::ObstacleFixedType::Fixed_018), 17);
}

}  // namespace
