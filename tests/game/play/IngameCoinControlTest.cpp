#include "game/play/IngameCoinControl.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/math/MathUtil.h"
#include "framework/core/EventBus.h"
#include "framework/device/VibrationControl.h"
#include "game/art/BlockTemplates.h"
#include "game/art/CoinTemplates.h"
#include "game/play/GameControllerBase.h"
#include "platform/anim/AnimResources.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Collider.h"
#include "platform/audio/AudioResources.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIToolkit.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using Korvi::BlockType;
using Korvi::EventBus;
using Korvi::GameEventType;

namespace {

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

// The cat on row 2 and blocks covering 12 cells (the cat's two included):
//   row 0: V2 at col 0 (rows 0-1), H3 at cols 2-4
//   row 2: cat at cols 0-1
//   row 3: V3 at col 3 (rows 3-5)
//   row 5: H2 at cols 4-5
std::vector<Block> SampleBlocks() {
  return {Block(H, BlockType::player, 2, 0, 2), Block(V, BlockType::obstacle, 0, 0, 2),
          Block(H, BlockType::obstacle, 0, 2, 3), Block(V, BlockType::obstacle, 3, 3, 3),
          Block(H, BlockType::obstacle, 5, 4, 2)};
}

class IngameCoinControlTest : public EngineTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterAnimationResources();
    engine::RegisterAudioResources();
    CoinTemplates::Register();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->cullingMask = ~(1 << kUILayer);
    uiRoot = engine::ui::UIRoot::CreateWithCamera(kUILayer);
    Korvi::VibrationControl::SetHaptics([this](Korvi::VibrationStyle s) { ticks.push_back(s); });
    UserStorage::SetTaptic(true);
    SetBoard(SampleBlocks());
    GlobalData::CurLevelID = 2;
    GlobalData::CurPuzzleID = 7;

    control = GameObject::Create("GameManager")->AddComponent<IngameCoinControl>();
    control->coinPlusList = CoinTemplates::CreateCoinPlusLabels(uiRoot->transform());
    control->Init();
    subscriptions.push_back(EventBus::Subscribe<GameEventType>(this, &IngameCoinControlTest::Heard));
  }
  void TearDown() override {
    Korvi::MathUtil::SetMillisecondClock({});
    Korvi::VibrationControl::SetHaptics(nullptr);
    GameControllerBase::GameBoard().reset();
    engine::Templates::Clear();
    EngineTest::TearDown();
  }

  static constexpr int kUILayer = 5;

  void Heard(GameEventType type) {
    if (type == GameEventType::FinishPuttingCoinStep) ++finished;
  }

  static void SetBoard(std::vector<Block> blocks) { GameControllerBase::GameBoard().emplace(std::move(blocks)); }
  /// Moves block `index` of the current board to the column (horizontal) or row (vertical).
  static void Slide(int index, int value) { GameControllerBase::GameBoard()->AddNewValue(index, value); }

  /// A stage built with the draw seeded by `millisecond`.
  void Build(int millisecond) {
    Korvi::MathUtil::SetMillisecondClock([millisecond] { return millisecond; });
    EventBus::Dispatch(GameEventType::CreatePuzzle);
  }
  /// The first clock value whose draw gives `count` coins.
  static int MillisecondDrawing(int count) {
    for (int ms = 0; ms < 1000; ms++) {
      Korvi::MathUtil::SetMillisecondClock([ms] { return ms; });
      if (Korvi::MathUtil::GetRandom(IngameCoinControl::kCoinCountWeights, 0) == count) return ms;
    }
    ADD_FAILURE() << "no draw gives " << count;
    return 0;
  }

  std::vector<IngameCoin*> Shown() const {
    std::vector<IngameCoin*> out;
    for (auto& coin : control->coins)
      if (coin && coin->gameObject()->activeSelf()) out.push_back(coin.get());
    return out;
  }
  int ActingLabels() const {
    int n = 0;
    for (auto& plus : control->coinPlusList) n += plus->IsActing();
    return n;
  }
  /// A coin shown at `index` by the tutorial's request (the cell may be free).
  IngameCoin* PutAt(int index) {
    EventBus::Dispatch(GameEventType::RequestPutCoin, Korvi::Value(index));
    return control->coins[0].get();
  }

  GameObject* uiRoot = nullptr;
  IngameCoinControl* control = nullptr;
  std::vector<Korvi::VibrationStyle> ticks;
  int finished = 0;
};

TEST_F(IngameCoinControlTest, CoinsLieOnDistinctCoveredCellsAtTheirCentresInTheWeightedCounts) {
  ASSERT_EQ(control->coins.size(), 3u);
  EXPECT_EQ(control->coinPosList.size(), 36u);
  EXPECT_NEAR(control->coinPosList[0].x, -2.35f + 0.385f, 1e-4f);
  EXPECT_NEAR(control->coinPosList[0].y, 2.05f - 0.385f, 1e-4f);
  EXPECT_NEAR(control->coinPosList[31].x, -2.35f + 0.385f + 0.77f, 1e-4f) << "index 31 is column 1";
  EXPECT_NEAR(control->coinPosList[31].y, 2.05f - 0.385f - 5 * 0.77f, 1e-4f) << "index 31 is row 5";

  std::map<int, int> stagesWith;  // coin count -> stages
  for (int ms = 0; ms < 1000; ms++) {
    GlobalData::CanPutCoin = true;
    Build(ms);
    EXPECT_FALSE(GlobalData::CanPutCoin);
    std::set<int> cells;
    for (IngameCoin* coin : Shown()) {
      EXPECT_TRUE(GameControllerBase::GameBoard()->CheckBlock(coin->row, coin->col)) << "ms " << ms;
      cells.insert(coin->col + coin->row * 6);
      const engine::Vector3 at = coin->transform()->position();
      EXPECT_NEAR(at.x, control->coinPosList[coin->col + coin->row * 6].x, 1e-4f);
      EXPECT_NEAR(at.y, control->coinPosList[coin->col + coin->row * 6].y, 1e-4f);
      EXPECT_FALSE(coin->get);
    }
    EXPECT_EQ(cells.size(), Shown().size()) << "distinct cells, ms " << ms;
    ++stagesWith[static_cast<int>(Shown().size())];
  }
  EXPECT_EQ(finished, 1000) << "every build reports the end of the coin step";
  // The weights 50, 20, 20, 10 over the thousand seeds of the millisecond clock.
  EXPECT_NEAR(stagesWith[0], 500, 60);
  EXPECT_NEAR(stagesWith[1], 200, 50);
  EXPECT_NEAR(stagesWith[2], 200, 50);
  EXPECT_NEAR(stagesWith[3], 100, 40);
}

TEST_F(IngameCoinControlTest, CellCentresFollowTheBoardGeometryPublishedBeforeInit) {
  const engine::Vector2 origin = GameControllerBase::LeftTopPositon();
  const float box = GameControllerBase::BoxSize();
  GameControllerBase::LeftTopPositon() = {-2, 1.5f};
  GameControllerBase::BoxSize() = 100;
  auto* other = GameObject::Create("Other")->AddComponent<IngameCoinControl>();
  other->Init();
  GameControllerBase::LeftTopPositon() = origin;
  GameControllerBase::BoxSize() = box;
  EXPECT_NEAR(other->coinPosList[31].x, -2 + 0.5f + 1, 1e-4f);
  EXPECT_NEAR(other->coinPosList[31].y, 1.5f - 0.5f - 5, 1e-4f);
}

TEST_F(IngameCoinControlTest, OnlyTheFirstBuildAfterStartUpOrAClearOutsideTheTutorialStagesGetsCoins) {
  const int three = MillisecondDrawing(3);
  struct Case {
    const char* name;
    int level, puzzle;
    bool canPutCoin;  // before the build
    size_t coins;
  } const cases[] = {
      {"first stage of level 1", 1, 1, true, 0}, {"second stage of level 1", 1, 2, true, 0},
      {"third stage of level 1", 1, 3, true, 0}, {"fourth stage of level 1", 1, 4, true, 3},
      {"first stage of level 2", 2, 1, true, 3}, {"a replay without a clear", 2, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalData::CurLevelID = c.level;
    GlobalData::CurPuzzleID = c.puzzle;
    GlobalData::CanPutCoin = c.canPutCoin;
    Build(three);
    EXPECT_EQ(Shown().size(), c.coins);
    EXPECT_FALSE(GlobalData::CanPutCoin) << "consumed by every build";
  }

  // The next build hides the coins of the last one, whether it places any or not.
  GlobalData::CanPutCoin = true;
  Build(three);
  ASSERT_EQ(Shown().size(), 3u);
  Build(three);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(IngameCoinControlTest, MoreCoinsDrawnThanCoveredCellsGetOneCoinPerCoveredCell) {
  SetBoard({Block(H, BlockType::player, 2, 1, 2)});
  GlobalData::CanPutCoin = true;
  Build(MillisecondDrawing(3));
  std::set<std::pair<int, int>> cells;
  for (IngameCoin* coin : Shown()) cells.insert({coin->row, coin->col});
  EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{2, 1}, {2, 2}}));
}

TEST_F(IngameCoinControlTest, ACoinIsFoundWhenTheMoveThatUncoversItEnds) {
  // Coins under the cat (row 2, column 1) and under the vertical block at column 0 (row 0).
  IngameCoin* underCat = control->coins[0].get();
  IngameCoin* underBlock = control->coins[1].get();
  control->PutCoin(underCat, 2, 1, control->coinPosList[13].x, control->coinPosList[13].y, 0);
  control->PutCoin(underBlock, 0, 0, control->coinPosList[0].x, control->coinPosList[0].y, 0);
  GlobalData::ResetGainedCoinInGame();

  EventBus::Dispatch(GameEventType::BlockMoveEnd);
  EXPECT_FALSE(underCat->get) << "still covered";
  EXPECT_FALSE(underBlock->get);

  // The vertical block slides down to rows 3-4 while dragged: nothing yet.
  Slide(1, 3);
  StepFrames(2);
  EXPECT_FALSE(underBlock->get) << "not found while the block is still being dragged";
  EventBus::Dispatch(GameEventType::BlockMoveEnd);
  EXPECT_TRUE(underBlock->get);
  EXPECT_FALSE(underCat->get);
  EXPECT_EQ(GlobalData::GetSearchedCoin(), 1);
  EXPECT_EQ(ticks, std::vector<Korvi::VibrationStyle>{Korvi::VibrationStyle::SELECTION});
  EXPECT_TRUE(engine::SoundKit::Shared().IsPlaying("SFX_Coin"));
  EXPECT_TRUE(underBlock->anim->IsPlaying("LAniCoin_Get"));
  EXPECT_TRUE(underBlock->states[1]->activeSelf());
  EXPECT_FALSE(underBlock->states[0]->activeSelf());
  EXPECT_FALSE(underBlock->coll->enabled());
  EXPECT_EQ(ActingLabels(), 1);

  // A found coin is not found again; the cat thrown out along another row finds nothing.
  EventBus::Dispatch(GameEventType::BlockMoveEnd);
  EventBus::Dispatch(GameEventType::ClearLevelPreNotice, Korvi::Value(3));
  EXPECT_EQ(GlobalData::GetSearchedCoin(), 1);
  EXPECT_FALSE(underCat->get);
  // Thrown out along its row: the coin under it is found before any move ends.
  EventBus::Dispatch(GameEventType::ClearLevelPreNotice, Korvi::Value(2));
  EXPECT_TRUE(underCat->get);
  EXPECT_EQ(GlobalData::GetSearchedCoin(), 2);
  EXPECT_TRUE(underCat->gameObject()->activeSelf()) << "a found coin stays shown until the next stage";

  control->Clear();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(IngameCoinControlTest, EachFindOfOneMoveHasItsOwnLabelWhileOneIsFree) {
  // Three coins under the H3 block of row 0; moving it away frees all three cells.
  SetBoard({Block(H, BlockType::player, 2, 0, 2), Block(H, BlockType::obstacle, 0, 0, 3)});
  for (int k = 0; k < 3; k++)
    control->PutCoin(control->coins[k].get(), 0, k, control->coinPosList[k].x, control->coinPosList[k].y, 0);
  GlobalData::ResetGainedCoinInGame();
  // Two labels only: the third find counts without one.
  control->coinPlusList.pop_back();
  Slide(1, 3);
  EventBus::Dispatch(GameEventType::BlockMoveEnd);
  EXPECT_EQ(GlobalData::GetSearchedCoin(), 3);
  EXPECT_EQ(ActingLabels(), 2);
  EXPECT_EQ(ticks.size(), 3u);

  // Each label stands over its coin on the widget layer, reads "+1" and rises 200 as it fades.
  auto& first = control->coinPlusList[0];
  EXPECT_EQ(first->lblDesc->text(), "+1");
  const engine::Vector3 start = first->transform()->localPosition();
  const engine::Vector3 screenCoin =
      engine::Camera::main()->WorldToScreenPoint(control->coins[0]->transform()->position());
  const engine::Vector3 screenLabel = first->uiCamera->WorldToScreenPoint(first->transform()->position());
  EXPECT_NEAR(screenLabel.x, screenCoin.x, 1.0f);
  EXPECT_NEAR(screenLabel.y, screenCoin.y, 1.0f);
  StepSeconds(1.0);
  EXPECT_EQ(ActingLabels(), 0) << "free again once faded";
  EXPECT_NEAR(first->transform()->localPosition().y - start.y, IngameCoinPlus::MOVE_DISTANCE, 0.5f);
  EXPECT_NEAR(first->transform()->localPosition().x, start.x, 0.5f);
}

TEST_F(IngameCoinControlTest, RequestedCoinLiesOnItsCellCoveredOrNotAndHiddenCoinsHearNothing) {
  IngameCoin* coin = PutAt(31);
  EXPECT_EQ(coin->row, 5);
  EXPECT_EQ(coin->col, 1);
  EXPECT_NEAR(coin->transform()->position().x, control->coinPosList[31].x, 1e-4f);
  EXPECT_NEAR(coin->transform()->position().y, control->coinPosList[31].y, 1e-4f);
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(coin->coll->enabled());
  EXPECT_EQ(GameObject::FindWithTag("Coin"), coin->gameObject());

  // Out-of-range requests are refused rather than read past the cell list.
  control->Clear();
  PutAt(36);
  PutAt(-1);
  EXPECT_TRUE(Shown().empty());

  // A hidden coin over a free cell is not found by a move end.
  GlobalData::ResetGainedCoinInGame();
  EventBus::Dispatch(GameEventType::BlockMoveEnd);
  EventBus::Dispatch(GameEventType::ClearLevelPreNotice, Korvi::Value(5));
  EXPECT_EQ(GlobalData::GetSearchedCoin(), 0);
}

TEST_F(IngameCoinControlTest, ACoveredCoinIsDrawnUnderItsBlock) {
  engine::ui::UIToolkit::Install(true);  // frames are drawn
  BlockTemplates::Register();
  // A block whose first cell is row 0, column 0 stands at the board origin.
  GameObject* block = engine::Templates::Instantiate("Block/Theme_1/T1_Wood_H2");
  ASSERT_NE(block, nullptr);
  block->transform()->SetPosition({-2.35f, 2.05f, 0});
  IngameCoin* coin = PutAt(0);
  const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(coin->transform()->position());
  // Off the coin's centre line, on its plain face.
  auto pixel = [&] {
    StepFrames(1);
    return engine::Display::frame().GetPixel32(static_cast<int>(at.x) + 6, static_cast<int>(at.y) + 6);
  };

  const engine::Color32 covered = pixel();
  coin->gameObject()->SetActive(false);
  EXPECT_EQ(pixel(), covered) << "the coin does not show through its block";
  block->SetActive(false);
  const engine::Color32 empty = pixel();
  coin->gameObject()->SetActive(true);
  EXPECT_NE(pixel(), empty) << "an uncovered coin is seen";
}

}  // namespace
