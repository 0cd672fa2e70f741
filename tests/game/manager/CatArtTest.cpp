// The art the cats, cushions and items of the tables draw with: the sprites
// baked from assets/Resources/Art in this checkout, the templates that pick
// them, and what the camera makes of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "framework/storage/Constants.h"
#include "game/art/BlockTemplates.h"
#include "game/art/CatTemplates.h"
#include "game/manager/CatAssembly.h"
#include "platform/anim/AnimResources.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::SpriteAtlas;

namespace {

class CatArtTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterAnimationResources();
    TableCat::instance()->Init();
    TableCatItem::instance()->Init();
    game = SpriteAtlas::Load("Atlas/Game");
    ASSERT_NE(game, nullptr);
  }
  void TearDown() override {
    engine::Templates::Clear();
    SpriteAtlas::ClearCache();  // a test may have put its own atlas in the baked one's place
    EngineTest::TearDown();
  }

  static std::vector<int> ItemIds() {
    std::vector<int> ids = TableCatItem::instance()->GetItemIds_Prop();
    for (int id : TableCatItem::instance()->GetItemIds_Sticker()) ids.push_back(id);
    return ids;
  }
  static std::string CatPath(int id) { return Korvi::Format("Cat/Cat_{0:D3}", id); }
  static std::string ItemPath(int id) {
    const TableCatItem::Data& data = TableCatItem::instance()->GetData(id);
    return (data.Type == Korvi::Constants::ITEM_TYPE_BOX ? CatAssembly::kCushionRoot : CatAssembly::kItemRoot) +
           data.Resource;
  }
  // A template, the object in it that draws `picture`, and what that should show.
  struct Drawn {
    std::string path, picture, sprite;
    bool tinted;
  };
  static void ExpectDrawn(const std::vector<Drawn>& cases) {
    for (const Drawn& c : cases) {
      GameObject* root = engine::Templates::Instantiate(c.path);
      ASSERT_NE(root, nullptr) << c.path;
      const engine::SpriteRenderer* s = nullptr;
      for (auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (r->gameObject()->name() == c.picture) s = r;
      ASSERT_NE(s, nullptr) << c.path << " draws no " << c.picture;
      ASSERT_NE(s->sprite, nullptr) << c.path;
      EXPECT_EQ(s->sprite->name, c.sprite) << c.path;
      EXPECT_EQ(s->color != engine::Color::white(), c.tinted) << c.path;
      GameObject::DestroyImmediate(root);
    }
  }

  std::shared_ptr<SpriteAtlas> game;
};

TEST_F(CatArtTest, EveryCatCushionItemAndStickerOfTheTablesHasItsOwnSprites) {
  auto ui = SpriteAtlas::Load("Atlas/UI");
  ASSERT_NE(ui, nullptr);
  ASSERT_FALSE(TableCat::instance()->GetCatIds().empty());
  for (int id : TableCat::instance()->GetCatIds())
    for (const char* part : {"Body", "Head", "Tail"}) {
      const std::string name = Korvi::Format("Cat_{0:D3}_{1}", id, part);
      EXPECT_TRUE(game->HasSprite(name)) << "cat " << id << " lacks " << name;
    }
  ASSERT_FALSE(ItemIds().empty());
  for (int id : ItemIds()) {
    const TableCatItem::Data& data = TableCatItem::instance()->GetData(id);
    EXPECT_TRUE(game->HasSprite(data.Resource)) << "item " << id << " lacks its drawing " << data.Resource;
    // The lists and the shop show the item's icon from the UI atlas.
    const std::string icon = data.Type == Korvi::Constants::ITEM_TYPE_BOX
                                 ? Korvi::Format(Korvi::Constants::SPRITE_NAME_FORMAT_CUSHION, id)
                                 : data.Resource;
    EXPECT_TRUE(ui->HasSprite(icon)) << "item " << id << " lacks its icon " << icon;
  }
}

TEST_F(CatArtTest, TheTemplatesDrawEachRowWithItsOwnSpritesUntinted) {
  CatTemplates::Register();
  std::vector<Drawn> cases;  // own art is drawn as it is, untinted
  for (int id : TableCat::instance()->GetCatIds()) {
    const std::string own = Korvi::Format("Cat_{0:D3}", id);
    cases.push_back({CatPath(id), "_", own + "_Body", false});
    cases.push_back({CatPath(id), "Face", own + "_Head", false});
    cases.push_back({CatPath(id), "Tail", own + "_Tail", false});
  }
  for (int id : ItemIds()) {
    const TableCatItem::Data& data = TableCatItem::instance()->GetData(id);
    const std::string picture = data.Type == Korvi::Constants::ITEM_TYPE_BOX ? "_" : data.Resource;
    cases.push_back({ItemPath(id), picture, data.Resource, false});
  }
  ExpectDrawn(cases);
}

TEST_F(CatArtTest, ARowWithoutItsOwnArtFallsBackToTheNeutralPartUnderATint) {
  // The baked atlas without the second cat's parts and the second cushion.
  auto partial = std::make_shared<SpriteAtlas>();
  partial->name = "Game";
  partial->texture = game->texture;
  for (const std::string& name : game->GetSpriteNames())
    if (name.rfind("Cat_002_", 0) != 0 && name != "Box_002") partial->AddSprite(*game->GetSprite(name));
  SpriteAtlas::Register("Atlas/Game", partial);
  CatTemplates::Register();

  ExpectDrawn({
      {CatPath(2), "_", "CatPlain_Body", true},
      {CatPath(2), "Face", "CatPlain_Head", true},
      {CatPath(2), "Tail", "CatPlain_Tail", true},
      {CatPath(3), "_", "Cat_003_Body", false},
      {"Box/Box_002", "_", "Cushion_Plain", true},
      {"Box/Box_003", "_", "Box_003", false},
  });
  EXPECT_EQ(BlockTemplates::SpriteOrNeutral("Cat_002_Body", "CatPlain_Body"), "CatPlain_Body");
  EXPECT_EQ(BlockTemplates::SpriteOrNeutral("Cat_004_Body", "CatPlain_Body"), "Cat_004_Body");
}

// Set CUSHION_CAPTURE_DIR to keep every cat's frame as a PNG.
TEST_F(CatArtTest, EveryCatLooksDifferentOnTheScreen) {
  CatTemplates::Register();
  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({0.77f, -0.385f, -10});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->orthographicSize = 0.5f;
  cam->backgroundColor = engine::Color(1, 1, 1, 1);

  std::map<std::string, int> seen;  // a frame's bytes -> the cat that drew it
  for (int id : TableCat::instance()->GetCatIds()) {
    GameObject* cat = engine::Templates::Instantiate(CatPath(id));
    ASSERT_NE(cat, nullptr) << id;
    cat->GetComponent<engine::Animation>()->Stop();
    StepFrames(1);
    auto frame = engine::RenderPipeline::CaptureCamera(*cam, 200, 100);
    ASSERT_NE(frame, nullptr);
    if (const char* dir = std::getenv("CUSHION_CAPTURE_DIR"))
      frame->SavePNG(Korvi::Format("{0}/cat_{1:D3}.png", std::string(dir), id));
    // A white frame would make every missing cat look alike; one with a cat has ink in the middle.
    EXPECT_NE(frame->GetPixel32(60, 50), engine::Color32(255, 255, 255, 255)) << "cat " << id << " draws nothing";
    const std::vector<engine::Color32>& pixels = frame->GetPixels32();
    const std::string bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(engine::Color32));
    const auto [at, added] = seen.emplace(bytes, id);
    EXPECT_TRUE(added) << "cats " << at->second << " and " << id << " look the same";
    GameObject::DestroyImmediate(cat);
  }
}

}  // namespace
