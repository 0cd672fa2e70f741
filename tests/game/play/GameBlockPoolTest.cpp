// The block pool on the block templates the game ships: reuse, growth,
// re-theming, the obstacles, the ghosts and the cat, and how the blocks draw.
#include "game/play/GameBlockPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/art/BlockTemplates.h"
#include "game/art/CatTemplates.h"
#include "game/play/BlockMovement.h"
#include "game/play/BlockThemeInfos.h"
#include "game/play/GameControllerBase.h"
#include "platform/anim/AnimResources.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Transform;
using Korvi::BlockType;
using Korvi::GameEventType;
constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

namespace {

// Runs one pool on the registered block templates, with no board or lobby around it. Themes and
// obstacle types reach the pool through events, as they do in play.
class GameBlockPoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The templates must be registered before a theme is set, since the pool builds its objects
    // from them. The empty theme in Init leaves the lists empty until a test names one.
    BlockTemplates::Register();
    pool = GameObject::Create("Pool")->AddComponent<GameBlockPool>();
    pool->Init("");
  }
  void TearDown() override {
    // The template registry is global, so it is emptied here; otherwise cats or blocks registered
    // by one test would be there for the next.
    engine::Templates::Clear();
    EngineTest::TearDown();
  }

  static void Theme(const std::string& theme) {
    Korvi::EventBus::Dispatch(GameEventType::ChangeBlockTheme, Korvi::Value(theme));
  }
  static void Obstacle(const std::string& type) {
    Korvi::EventBus::Dispatch(GameEventType::ChangeFixedBlockTheme, Korvi::Value(type));
  }
  // Returns pointers to the live lists, so a later theme change shows through a fresh call.
  // Callers leave out the obstacles by comparing addresses with FixedList.
  std::vector<const GameBlockPool::ObjectList*> AllLists() const {
    return {&pool->List(H, 2), &pool->List(H, 3), &pool->List(V, 2), &pool->List(V, 3), &pool->FixedList()};
  }
  // Counts the blocks and obstacles in use. The ghosts and the cat are not in these lists and are
  // left out; the null check skips references whose object has been destroyed.
  int ActiveCount() const {
    int n = 0;
    for (auto* list : AllLists())
      for (auto& go : *list) n += go && go->activeSelf();
    return n;
  }
  bool HasError(const std::string& part) const {
    for (const auto& e : logs())
      if (e.type == engine::LogType::Error && e.message.find(part) != std::string::npos) return true;
    return false;
  }

  GameBlockPool* pool = nullptr;
};

TEST(BlockThemeInfosTest, PathsFollowThemeOrientationAndLength) {
  struct Case {
    std::string theme;
    BlockOrientation::Orientation orientation;
    int length;
    std::string path;
  };
  // The folder number is the text between the first character and the first underscore:
  // T12_Big_Wood gives 12, Ab_c gives b, and Xyz, having no underscore, gives yz. An empty theme
  // still makes a path. A length of 4 falls back to the template of length 3.
  const std::vector<Case> cases = {
      {"T1_Wood", H, 2, "Block/Theme_1/T1_Wood_H2"},   {"T2_Candy", V, 3, "Block/Theme_2/T2_Candy_V3"},
      {"T3_Stone", H, 3, "Block/Theme_3/T3_Stone_H3"}, {"T1_Wood", V, 4, "Block/Theme_1/T1_Wood_V3"},
      {"Ab_c", H, 2, "Block/Theme_b/Ab_c_H2"},         {"T12_Big_Wood", V, 2, "Block/Theme_12/T12_Big_Wood_V2"},
      {"Xyz", H, 2, "Block/Theme_yz/Xyz_H2"},          {"", H, 2, "Block/Theme_/_H2"},
  };
  for (const Case& c : cases) EXPECT_EQ(BlockThemeInfos::GetBlockPath(c.theme, c.orientation, c.length), c.path);
  EXPECT_EQ(BlockThemeInfos::GetObstacleFixedPath("Fixed_003"), "Block/Fixed/Fixed_003");
}

TEST_F(GameBlockPoolTest, EveryShippedThemeAndObstacleHasItsTemplates) {
  for (const char* theme : {"T1_Wood", "T2_Candy", "T3_Stone"})
    for (auto orientation : {H, V})
      for (int length : {2, 3}) {
        auto path = BlockThemeInfos::GetBlockTemplate(theme, orientation, BlockType::obstacle, length);
        ASSERT_TRUE(path) << theme << length;
        GameObject* go = engine::Templates::Instantiate(*path);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<BlockMovement>(), nullptr) << *path;
        auto* box = go->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << *path;
        // Placed by the board (a vertical block's object is turned), the box
        // covers the block's cells along its axis.
        GameControllerBase::SetTransformBlock(go, Block(orientation, BlockType::obstacle, 1, 1, length));
        // Two opposite corners are taken to world space, so the object's turn and scale count. The
        // turn can swap the ends, hence the absolute difference: 1.54 for two cells and 2.31 for
        // three.
        const engine::Vector3 a = go->transform()->TransformPoint(box->center - box->size * 0.5f);
        const engine::Vector3 b = go->transform()->TransformPoint(box->center + box->size * 0.5f);
        const float across = orientation == H ? std::fabs(b.x - a.x) : std::fabs(b.y - a.y);
        EXPECT_NEAR(across, length * 0.77f, 1e-4) << *path;
        ASSERT_NE(go->transform()->Find("_"), nullptr) << *path;
        // The three states are alternatives, so exactly one may be active in a fresh block; two
        // would draw over each other and none would leave it unseen.
        int active = 0;
        for (const char* state : {"State_init", "State_move", "State_released"}) {
          Transform* t = go->transform()->Find(state);
          ASSERT_NE(t, nullptr) << *path << state;
          active += t->gameObject()->activeSelf();
        }
        EXPECT_EQ(active, 1) << *path;
      }
  for (int i = 1; i <= 4; i++) EXPECT_TRUE(engine::Templates::Exists("Block/Fixed/Fixed_00" + std::to_string(i)));
  // An unknown theme gives an empty result and not a path that cannot be instantiated.
  EXPECT_FALSE(BlockThemeInfos::GetBlockTemplate("T9_None", H, BlockType::obstacle, 2));
}

TEST_F(GameBlockPoolTest, ListsExistBeforeAnyThemeAndAMissingTemplateLogsItsPath) {
  // No theme yet: the lists are there, empty, and the block the theme lacks is named.
  for (auto* list : AllLists()) EXPECT_TRUE(list->empty());
  EXPECT_EQ(pool->GetBlock(H, BlockType::obstacle, 2), nullptr);
  EXPECT_TRUE(HasError("Block/Theme_/_H2"));
  // Setting a theme without templates is accepted; the failure shows when a block is asked for, as
  // a null result and a logged path.
  Theme("T9_None");
  EXPECT_EQ(pool->GetBlock(V, BlockType::obstacle, 3), nullptr);
  EXPECT_TRUE(HasError("Block/Theme_9/T9_None_V3"));
  EXPECT_EQ(pool->GetObstacleFixedBlock("Fixed_999"), nullptr);
  EXPECT_TRUE(HasError("Block/Fixed/Fixed_999"));
  for (auto* list : AllLists()) EXPECT_TRUE(list->empty()) << "nothing pooled for a missing template";
  pool->Clear();  // and nothing to trip over
}

TEST_F(GameBlockPoolTest, APuzzleInTheSameThemeReusesTheObjectsAndANewThemeRebuildsThem) {
  Theme("T1_Wood");
  // A theme fills the four block lists with five objects each. The obstacles have a theme event of
  // their own and are skipped.
  for (auto* list : AllLists())
    if (list != &pool->FixedList()) EXPECT_EQ(list->size(), 5u);
  std::set<GameObject*> first;
  // A block handed out becomes active, and that marks it as taken, so three calls give three
  // different objects.
  for (int i = 0; i < 3; i++) first.insert(pool->GetBlock(V, BlockType::obstacle, 2));
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(ActiveCount(), 3);

  // Clear deactivates the blocks and keeps them, which makes them free for the next puzzle.
  // Comparing sets then shows reuse without fixing the order.
  pool->Clear();
  EXPECT_EQ(ActiveCount(), 0);
  std::set<GameObject*> second;
  for (int i = 0; i < 3; i++) second.insert(pool->GetBlock(V, BlockType::obstacle, 2));
  EXPECT_EQ(first, second);
  EXPECT_EQ(pool->List(V, 2).size(), 5u);

  // References are kept because they turn false once their object is destroyed, where plain
  // pointers would dangle.
  std::vector<engine::Ref<GameObject>> old(pool->List(V, 2).begin(), pool->List(V, 2).end());
  Theme("T2_Candy");
  // Destruction takes effect with the frame, so the old references are tested after a step.
  StepFrames(1);
  for (auto& go : old) EXPECT_FALSE(go) << "the old theme's objects are destroyed";
  for (auto* list : AllLists())
    if (list != &pool->FixedList()) EXPECT_EQ(list->size(), 5u);
  GameObject* candy = pool->GetBlock(V, BlockType::obstacle, 2);
  ASSERT_NE(candy, nullptr);
  EXPECT_EQ(candy->name(), "T2_Candy_V2");
  EXPECT_EQ(pool->BlockTheme(), "T2_Candy");
}

TEST_F(GameBlockPoolTest, ABoardNeedingMoreThanThePoolGrowsItAndKeepsTheExtra) {
  Theme("T3_Stone");
  std::set<GameObject*> taken;
  // The pool starts with five of a kind; the sixth request finds none free and adds one, leaving
  // the list at six.
  for (int i = 0; i < 6; i++) taken.insert(pool->GetBlock(H, BlockType::obstacle, 2));
  EXPECT_EQ(taken.size(), 6u);
  EXPECT_EQ(pool->List(H, 2).size(), 6u);
  EXPECT_EQ(pool->List(H, 3).size(), 5u) << "other lists untouched";
  // Length 4 counts as 3.
  GameObject* long3 = pool->GetBlock(H, BlockType::obstacle, 4);
  ASSERT_NE(long3, nullptr);
  EXPECT_EQ(long3->name(), "T3_Stone_H3");

  pool->Clear();
  std::set<GameObject*> again;
  for (int i = 0; i < 6; i++) again.insert(pool->GetBlock(H, BlockType::obstacle, 2));
  EXPECT_EQ(again, taken) << "the sixth stays in the pool";
  EXPECT_EQ(pool->List(H, 2).size(), 6u);
}

TEST_F(GameBlockPoolTest, ObstaclesChangeOnlyWithANewNonEmptyType) {
  EXPECT_TRUE(pool->FixedList().empty());
  Obstacle("Fixed_001");
  ASSERT_EQ(pool->FixedList().size(), 5u);
  const std::vector<engine::Ref<GameObject>> first(pool->FixedList().begin(), pool->FixedList().end());
  // An empty type and the current type are both ignored, so the list must hold the very same
  // objects afterwards.
  for (const char* same : {"", "Fixed_001"}) {
    Obstacle(same);
    StepFrames(1);
    EXPECT_EQ(pool->FixedList(), first) << "'" << same << "' keeps the obstacles";
  }
  // All obstacles are still free, so the first one is handed out although it was built as
  // Fixed_001 and another type is asked for. Changing the look takes the theme event below.
  GameObject* reused = pool->GetObstacleFixedBlock("Fixed_002");
  EXPECT_EQ(reused, first[0].get()) << "a free obstacle is reused whatever its type";
  Obstacle("Fixed_004");
  StepFrames(1);
  for (auto& go : first) EXPECT_FALSE(go);
  ASSERT_EQ(pool->FixedList().size(), 5u);
  EXPECT_EQ(pool->FixedList()[0]->name(), "Fixed_004");
  EXPECT_EQ(pool->ObstacleFixedType(), "Fixed_004");
}

TEST_F(GameBlockPoolTest, ClearSendsTheGhostsAwayAndHidesEverything) {
  Theme("T1_Wood");
  Obstacle("Fixed_002");
  GameObject* ghost2 = pool->GetHintBlock_2();
  GameObject* ghost3 = pool->GetHintBlock_3();
  ASSERT_NE(ghost2, nullptr);
  ASSERT_NE(ghost3, nullptr);
  // An order of -1 draws the ghost beneath sprites of order 0 and above.
  EXPECT_EQ(ghost2->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder, -1);
  // Moved onto the board first, so that the position checked after Clear can only come from Clear.
  ghost2->transform()->SetPosition({1, 1, 0});
  ghost3->transform()->SetPosition({2, 2, 0});
  pool->GetBlock(H, BlockType::obstacle, 3);
  pool->GetObstacleFixedBlock("Fixed_002");
  pool->GetObstacleFixedBlock("Fixed_002");
  // One block of three cells and two obstacles; the two ghosts are not counted.
  EXPECT_EQ(ActiveCount(), 3);

  pool->Clear();
  EXPECT_EQ(ActiveCount(), 0);
  // The ghosts are not in the pooled lists, so their leaving is checked by position: Clear parks
  // them far outside the board.
  for (GameObject* ghost : {ghost2, ghost3}) {
    const engine::Vector3 p = ghost->transform()->position();
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(p.y, 500);
    EXPECT_EQ(p.z, 1);
  }
}

TEST_F(GameBlockPoolTest, TheCatIsRebuiltOnItsCushionAndHiddenByClear) {
  engine::RegisterAnimationResources();
  CatTemplates::Register();
  // The animations, the cat templates, the item table and the chosen cat and cushion are all in
  // place before UpdatePlayer, which builds the cat from them.
  TableCatItem::instance()->Init();
  UserStorage::SetCurPlayer(2);
  UserStorage::SetCurCushion(26);
  EXPECT_EQ(pool->GetPlayerBlock(), nullptr);
  pool->UpdatePlayer();
  // Held as a reference, so that the destruction of this cat can be seen after the second
  // UpdatePlayer.
  engine::Ref<GameObject> cat = pool->GetPlayerBlock();
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->name(), "Cat_002");
  EXPECT_TRUE(cat->activeSelf());
  bool cushion = false;
  // The cushion is recognised by its tag anywhere in the cat's tree. Returning true lets the visit
  // go on.
  cat->VisitTree(true, [&](const GameObject* go) {
    cushion = cushion || go->CompareTag("Box");
    return true;
  });
  EXPECT_TRUE(cushion);
  pool->Clear();
  EXPECT_FALSE(cat->activeSelf());

  pool->UpdatePlayer();
  StepFrames(1);
  EXPECT_FALSE(cat) << "the old cat is destroyed";
  ASSERT_NE(pool->GetPlayerBlock(), nullptr);
}

// Set CUSHION_CAPTURE_DIR to keep the frame as a PNG.
TEST_F(GameBlockPoolTest, BlocksOfEachThemeDrawOnTheirCells) {
  // One row per theme: an H2 at column 0, a V2 at column 3, an H3 ... laid on a 6-wide grid.
  const float cell = 0.77f;
  const char* themes[] = {"T1_Wood", "T2_Candy", "T3_Stone"};
  for (int t = 0; t < 3; t++) {
    Theme(themes[t]);
    // Each theme takes two rows of cells, so the tops lie at 0, -1.54 and -3.08.
    const float top = -t * 2 * cell;
    pool->GetBlock(H, BlockType::obstacle, 2)->transform()->SetPosition({0, top, 0});
    // A vertical block stands turned, as the board places it (origin at 0, 0 here).
    GameControllerBase::LeftTopPositon() = {0, 0};
    // Stands in column 2 and covers rows 2t and 2t + 1, between the two horizontal blocks of the
    // same theme.
    GameControllerBase::SetTransformBlock(pool->GetBlock(V, BlockType::obstacle, 2),
                                          Block(V, BlockType::obstacle, 2 * t, 2, 2));
    pool->GetBlock(H, BlockType::obstacle, 3)->transform()->SetPosition({3 * cell, top, 0});
    // Keep this theme's objects: the next theme destroys the lists, not what
    // the test took out of them.
    for (auto* list : AllLists()) const_cast<GameBlockPool::ObjectList*>(list)->clear();
  }
  Obstacle("Fixed_001");
  pool->GetObstacleFixedBlock("Fixed_001")->transform()->SetPosition({3 * cell, -cell, 0});

  GameObject* camGo = GameObject::Create("Camera");
  // Centred three cells right and three down, with a half height of three cells, the camera sees
  // exactly columns 0 to 5 and rows 0 to 5.
  camGo->transform()->SetPosition({3 * cell, -3 * cell, -10});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->orthographicSize = 3 * cell;
  cam->backgroundColor = engine::Color(1, 1, 1, 1);
  StepFrames(1);
  // 600 x 600 pixels over 6 x 6 cells: 100 pixels a cell, rows counted from the bottom.
  auto frame = engine::RenderPipeline::CaptureCamera(*cam, 600, 600);
  ASSERT_NE(frame, nullptr);
  if (const char* dir = std::getenv("CUSHION_CAPTURE_DIR")) frame->SavePNG(std::string(dir) + "/block_themes.png");
  const engine::Color32 background(255, 255, 255, 255);
  for (int t = 0; t < 3; t++) {
    // The centre of row 2t counted from the bottom: 550 for the first theme, 350 for the second,
    // 150 for the third. The x values 100 and 450 are the middles of the horizontal blocks, and
    // going 50 lower reaches the middle of the vertical one.
    const int y = 600 - (t * 200 + 50);
    EXPECT_NE(frame->GetPixel32(100, y), background) << themes[t] << " H2";
    EXPECT_NE(frame->GetPixel32(250, y - 50), background) << themes[t] << " V2";
    EXPECT_NE(frame->GetPixel32(450, y), background) << themes[t] << " H3";
  }
  EXPECT_NE(frame->GetPixel32(350, 600 - 150), background) << "the obstacle";
  // Column 5 of row 1 holds nothing. This pixel proves that the frame is not simply filled, which
  // would let the checks above pass without any block drawn.
  EXPECT_EQ(frame->GetPixel32(550, 600 - 150), background) << "nothing beside it";
}

}  // namespace
