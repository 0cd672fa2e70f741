/*
 * Checks when the coin tutorial appears, where it stands and that it is shown only once. The
 * fixture builds a world camera, a UI root with its own camera, a one-block board, the coin
 * control and the tutorial overlay. A stage is built by setting the global level and puzzle and
 * dispatching CreatePuzzle, to which the coins and the overlay respond. The tests then read the
 * active coins, the overlay's state and the counted start and end events.
 */
#include "game/play/TutorialCoin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/math/MathUtil.h"
#include "framework/core/EventBus.h"
#include "game/art/CoinTemplates.h"
#include "game/art/TutorialTemplates.h"
#include "game/play/GameControllerBase.h"
#include "game/play/IngameCoinControl.h"
#include "platform/anim/AnimResources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using Korvi::EventBus;
using Korvi::GameEventType;

namespace {

class TutorialCoinTest : public EngineTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  // The main camera leaves this layer out of its mask: 1 << 5 is 32, and the inverted mask clears
  // just that bit. The overlay is then seen by the UI camera alone.
  static constexpr int kUILayer = 5;

  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterAnimationResources();
    CoinTemplates::Register();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->cullingMask = ~(1 << kUILayer);
    GameObject* uiRoot = engine::ui::UIRoot::CreateWithCamera(kUILayer);
    // A board whose only block is the cat on row 2, so cell 31 is free.
    GameControllerBase::GameBoard().emplace(
        std::vector<Block>{Block(BlockOrientation::Horizontal, Korvi::BlockType::player, 2, 0, 2)});
    // Every draw would place three coins where coins may lie.
    for (int ms = 0; ms < 1000; ms++) {
      // The draw depends on the clock, so the loop tries fixed times until one gives 3 and leaves
      // the clock standing there. A single coin on the tutorial stage then cannot be a lucky draw.
      Korvi::MathUtil::SetMillisecondClock([ms] { return ms; });
      if (Korvi::MathUtil::GetRandom(IngameCoinControl::kCoinCountWeights, 0) == 3) break;
    }
    coins = GameObject::Create("GameManager")->AddComponent<IngameCoinControl>();
    coins->Init();
    tutorial = TutorialTemplates::CreateTutorialCoin(uiRoot->transform());
    tutorial->Init();
    subscriptions.push_back(EventBus::Subscribe<GameEventType>(this, &TutorialCoinTest::Heard));
  }
  void TearDown() override {
    // The clock, the board and the templates are global and would otherwise carry over into the
    // next test.
    Korvi::MathUtil::SetMillisecondClock({});
    GameControllerBase::GameBoard().reset();
    engine::Templates::Clear();
    EngineTest::TearDown();
  }
  void Heard(GameEventType type) {
    if (type == GameEventType::Tutorial_Start) ++starts;
    if (type == GameEventType::Tutorial_End) ++ends;
  }

  // The globals are set before the dispatch because the listeners read them while the event runs.
  // CanPutCoin is switched on each time, so a stage without a tutorial is not quiet merely for
  // lack of permission to place coins.
  void Build(int level, int puzzle) {
    GlobalData::CurLevelID = level;
    GlobalData::CurPuzzleID = puzzle;
    GlobalData::CanPutCoin = true;
    EventBus::Dispatch(GameEventType::CreatePuzzle);
    StepFrames(1);
  }
  // The control keeps its coin objects and switches them on and off, so only the active ones count
  // as shown.
  std::vector<IngameCoin*> Shown() const {
    std::vector<IngameCoin*> out;
    for (auto& coin : coins->coins)
      if (coin->gameObject()->activeSelf()) out.push_back(coin.get());
    return out;
  }
  bool Up() const { return tutorial->gameObject()->activeSelf(); }

  IngameCoinControl* coins = nullptr;
  TutorialCoin* tutorial = nullptr;
  int starts = 0, ends = 0;
};

TEST_F(TutorialCoinTest, TheThirdStageOfTheFirstLevelShowsOneCoinOnItsCellAndPointsAtItOncePerInstall) {
  Build(1, 3);
  ASSERT_EQ(Shown().size(), 1u) << "no random coin on that stage: the tutorial's is the only one";
  IngameCoin* coin = Shown()[0];
  EXPECT_EQ(coin, coins->coins[0].get());
  // Row 5, column 1 is cell 5 * 6 + 1 = 31, which the fixture's board leaves free.
  EXPECT_EQ(coin->row, 5);
  EXPECT_EQ(coin->col, 1);
  EXPECT_TRUE(Up());
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(UserStorage::CoinTutorial());

  // The overlay stands over the coin on the screen.
  const engine::Vector3 coinOnScreen = engine::Camera::main()->WorldToScreenPoint(coin->transform()->position());
  engine::Camera* uiCamera = engine::ui::UICamera::FindCameraForLayer(kUILayer)->cachedCamera();
  const engine::Vector3 overlayOnScreen = uiCamera->WorldToScreenPoint(tutorial->transform()->position());
  EXPECT_NEAR(overlayOnScreen.x, coinOnScreen.x, 1.0f);
  EXPECT_NEAR(overlayOnScreen.y, coinOnScreen.y, 1.0f);

  tutorial->btnClose->OnClick();
  EXPECT_FALSE(Up());
  EXPECT_EQ(ends, 1);

  // Played again: no tutorial and, with no clear in between, no coin.
  GlobalData::CanPutCoin = false;
  // The event is dispatched by hand here, since Build would switch CanPutCoin on again.
  GlobalData::CurPuzzleID = 3;
  EventBus::Dispatch(GameEventType::CreatePuzzle);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Up());
  EXPECT_EQ(starts, 1);
}

// The stages differ from 1-3 in the puzzle or in the level alone. The stored flag must stay unset
// as well, or passing such a stage would use up the one showing.
TEST_F(TutorialCoinTest, OtherStagesNeverShowIt) {
  const struct { int level, puzzle; } stages[] = {{1, 1}, {1, 2}, {1, 4}, {2, 3}};
  for (const auto& s : stages) {
    SCOPED_TRACE(std::to_string(s.level) + "-" + std::to_string(s.puzzle));
    Build(s.level, s.puzzle);
    EXPECT_FALSE(Up());
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(UserStorage::CoinTutorial());
  }
}

TEST_F(TutorialCoinTest, WithoutAnActiveCoinTheOverlayKeepsItsPlace) {
  // A place other than the origin, so that a reset to zero would be noticed. No stage is built,
  // hence no coin is active, yet Show still sends its start event.
  tutorial->transform()->SetLocalPosition({40, 60, 0});
  tutorial->Show();
  EXPECT_EQ(tutorial->transform()->localPosition(), (engine::Vector3{40, 60, 0}));
  EXPECT_EQ(starts, 1);
}

}  // namespace
