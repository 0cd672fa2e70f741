/*
 * Boots the app as a returning player, waits for the lobby, then checks what the lobby holds and
 * how the level view answers touches. The fixture repeats that start for each test, so a test
 * begins with a non-null manager. The level view tests enter the view, turn a widget's local
 * position into a screen point, inject a press there and step time before reading active flags,
 * label text or drawn pixels.
 */
#include "app/LobbyScene.h"

#include <gtest/gtest.h>

#include "app/Startup.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/PanelLoading.h"
#include "game/screens/common/PanelTransition.h"
#include "game/views/SceneSelectLevel.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/UIToolkit.h"
#include "shell/anim/CameraFieldOfViewModifier.h"
#include "shell/run/GlobalData.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

class LobbySceneTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    Boot();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with `manager`
    // still null.
    ASSERT_TRUE(Pump(&InLobby));
    StepSeconds(1);
    manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
  }
  using FlowTest::Tap;
  // Press and release get a frame each, so the widgets see a down and then an up. The
  // using-declaration above keeps the base overloads visible beside this one.
  void Tap(engine::Vector2 at) {
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    engine::Input::InjectPointerUp(at);
    StepFrames(1);
  }
  /// The level view as the lobby enters it for level 1.
  SceneSelectLevel* EnterLevelView() {
    manager->LazyEnter();
    // Set before the scene change, so the view is entered with level 1 already current.
    GlobalData::CurLevelID = 1;
    manager->ChangeTo(SceneType::SelectLevel);
    StepSeconds(1);
    // Null when another scene is current, so callers assert the result before using it.
    return dynamic_cast<SceneSelectLevel*>(manager->sceneChanger->curScene.get());
  }
  GameManager* manager = nullptr;
};

TEST_F(LobbySceneTest, TheLobbyHoldsItsViewsBySceneTypeItsCoversAndItsCameras) {
  const auto& scenes = manager->sceneChanger->scenes;
  // Fatal, because the loop below indexes four entries.
  ASSERT_EQ(scenes.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(scenes[i]->GetSceneType()), i);
  EXPECT_NE(dynamic_cast<PanelTransition*>(manager->popupControl->panels.at(PopupType::transition).get()), nullptr);
  EXPECT_NE(dynamic_cast<PanelLoading*>(manager->popupControl->panels.at(PopupType::loading).get()), nullptr);
  EXPECT_NE(manager->popupControl->block.get(), nullptr);
  // Looks only at the key; the panel stored under it may be null.
  EXPECT_EQ(manager->popupControl->panels.count(PopupType::exitGame), 1u) << "every type has an entry";
  engine::Camera* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject()->name(), "MainCamera");
  EXPECT_NE(main->gameObject()->GetComponent<CameraFieldOfViewModifier>(), nullptr);
  EXPECT_NE(manager->gameController.get(), nullptr);
}

TEST_F(LobbySceneTest, TheLevelViewsTabsAndBackButtonWork) {
  SceneSelectLevel* view = EnterLevelView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->levelTypeHome->activeSelf());
  const engine::Vector3 travelTab = view->uiRoot->transform()->Find("tabTravel")->localPosition();
  // Adding (360, 640) turns the local position into a screen point: a tab at (100, -50) is touched
  // at (460, 590).
  Tap({360 + travelTab.x, 640 + travelTab.y});
  EXPECT_TRUE(view->levelTypeTravel->activeSelf());
  EXPECT_FALSE(view->levelTypeHome->activeSelf());
  EXPECT_EQ(view->lblUnlockedLevelCount->text(), "0/2");

  const engine::Vector3 prev = view->btnPrev->transform()->localPosition();
  Tap({360 + prev.x, 640 + prev.y});
  StepSeconds(1);
  EXPECT_EQ(manager->GetCurSceneType(), SceneType::title);
}

TEST_F(LobbySceneTest, TheLevelViewShowsWhichOfItsTabsIsChosen) {
  SceneSelectLevel* view = EnterLevelView();
  ASSERT_NE(view, nullptr);
  auto atlas = engine::SpriteAtlas::Load("Atlas/UI");
  auto centreOf = [&atlas](const char* sprite) {
    const engine::Sprite* s = atlas->GetSprite(sprite);
    return atlas->texture->GetPixel32(static_cast<int>(s->rect.x + s->rect.width / 2),
                                      static_cast<int>(s->rect.y + s->rect.height / 2));
  };
  const engine::Color32 chosenLook = centreOf("Button_Orange"), otherLook = centreOf("Button_Grey");
  // Beside the caption, inside the tab.
  auto lookOf = [&](const char* tab) {
    const engine::Vector3 at = view->uiRoot->transform()->Find(tab)->localPosition();
    return engine::Display::frame().GetPixel32(static_cast<int>(360 + at.x + 115), static_cast<int>(640 + at.y));
  };
  auto near = [](engine::Color32 a, engine::Color32 b) {
    // Each channel may differ by up to 12, so 200 matches 212 but not 213; alpha is ignored.
    return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
  };
  struct Step {
    const char* tap;
    const char* other;
  };
  // The view opens on the home tab, so every tap here changes the choice, and both tabs are seen
  // lit and plain.
  for (const Step& step : {Step{"tabTravel", "tabHome"}, Step{"tabHome", "tabTravel"}, Step{"tabTravel", "tabHome"}}) {
    SCOPED_TRACE(step.tap);
    const engine::Vector3 at = view->uiRoot->transform()->Find(step.tap)->localPosition();
    Tap({360 + at.x, 640 + at.y});
    StepSeconds(0.5);
    EXPECT_TRUE(near(lookOf(step.tap), chosenLook)) << "the chosen tab is lit";
    EXPECT_TRUE(near(lookOf(step.other), otherLook)) << "the other tab is plain";
    // The std::string compares characters; two bare char pointers would compare addresses.
    EXPECT_EQ(view->levelTypeTravel->activeSelf(), std::string(step.tap) == "tabTravel");
  }
}

}  // namespace
