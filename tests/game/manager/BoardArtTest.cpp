// The board of every level background: its own cells and frame in the baked
// atlas, and the grid they draw lining up with the cells the blocks stand on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "foundation/text/CompositeFormat.h"
#include "game/art/ThemeBgTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteAtlas.h"
#include "puzzle/tables/TableLevelPack.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

// The cells' top-left corner and size, as the board puts its blocks.
constexpr float kLeft = -2.35f, kTop = 2.05f, kCell = 0.77f;

class BoardArtTest : public EngineTest {
 protected:
  void TearDown() override {
    engine::Templates::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(BoardArtTest, EveryBackgroundOfTheLevelTableHasItsOwnBoard) {
  TableLevelPack::instance()->Init();
  auto game = engine::SpriteAtlas::Load("Atlas/Game");
  ASSERT_NE(game, nullptr);
  std::set<int> backgrounds;
  for (const TableLevelPack::Data& level : TableLevelPack::instance()->GetAllDatas()) backgrounds.insert(level.BgID);
  ASSERT_FALSE(backgrounds.empty());
  for (int bg : backgrounds) {
    EXPECT_LE(bg, ThemeBgTemplates::kBackgrounds) << "background " << bg << " has no template";
    for (const char* part : {"Cells", "Frame"}) {
      const std::string name = Korvi::Format("Board_{0:D3}_{1}", bg, part);
      EXPECT_TRUE(game->HasSprite(name)) << "background " << bg << " lacks " << name;
    }
  }
}

// Set CUSHION_CAPTURE_DIR to keep each board as a PNG.
TEST_F(BoardArtTest, TheTiledCellsAlternateOnTheBlocksGridAndTheBackgroundsDiffer) {
  ThemeBgTemplates::Register();
  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({kLeft + 3 * kCell, kTop - 3 * kCell, -10});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->orthographicSize = 2.75f;  // the board and its frame, 5.5 units a side
  cam->backgroundColor = engine::Color(1, 1, 1, 1);
  constexpr int kPixels = 550;  // 100 pixels a unit
  auto pixelAt = [](float x, float y) {
    const float left = kLeft + 3 * kCell - 2.75f, bottom = kTop - 3 * kCell - 2.75f;
    return std::pair<int, int>{static_cast<int>((x - left) * 100), static_cast<int>((y - bottom) * 100)};
  };

  engine::Color32 firstLight;
  for (int bg : {1, 2}) {
    GameObject* board = engine::Templates::Instantiate(Korvi::Format("ThemeBg/ThemeBg_{0:D3}", bg));
    ASSERT_NE(board, nullptr);
    StepFrames(1);
    auto frame = engine::RenderPipeline::CaptureCamera(*cam, kPixels, kPixels);
    ASSERT_NE(frame, nullptr);
    if (const char* dir = std::getenv("CUSHION_CAPTURE_DIR"))
      frame->SavePNG(Korvi::Format("{0}/board_{1:D3}.png", std::string(dir), bg));

    const auto [lx, ly] = pixelAt(kLeft + kCell / 2, kTop - kCell / 2);
    const engine::Color32 light = frame->GetPixel32(lx, ly);
    const auto [dx, dy] = pixelAt(kLeft + 1.5f * kCell, kTop - kCell / 2);
    const engine::Color32 dark = frame->GetPixel32(dx, dy);
    ASSERT_NE(light, dark) << "background " << bg << ": the cells alternate";
    // Near the corners of every cell as well as in its middle, so that a tile out of step shows.
    for (int row = 0; row < 6; row++)
      for (int col = 0; col < 6; col++)
        for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, {0.1f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}}) {
          const auto [px, py] = pixelAt(kLeft + (col + fx) * kCell, kTop - (row + fy) * kCell);
          EXPECT_EQ(frame->GetPixel32(px, py), (row + col) % 2 == 0 ? light : dark)
              << "background " << bg << " cell " << row << "," << col << " at " << fx << "," << fy;
        }
    const auto [ex, ey] = pixelAt(kLeft - 0.08f, kTop - 3 * kCell);
    EXPECT_NE(frame->GetPixel32(ex, ey), engine::Color32(255, 255, 255, 255)) << "background " << bg << ": its frame";
    if (bg == 1)
      firstLight = light;
    else
      EXPECT_NE(light, firstLight) << "two backgrounds share their cells";
    GameObject::DestroyImmediate(board);
  }
}

}  // namespace
