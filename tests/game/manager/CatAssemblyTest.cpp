// Cats, cushions and items as the game manager assembles them, on the
// templates the game ships, and as the camera draws them.
#include "game/manager/CatAssembly.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "game/art/CatTemplates.h"
#include "game/play/BlockMovement.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "platform/anim/AnimResources.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Collider.h"
#include "platform/audio/AudioResources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Transform;

namespace {

// Each test gets the shipped templates, the item table and a pivot that is moved and scaled. With
// the pivot at (1, 2, 0) and scale 2, a local position of 0 and a local scale of 1 show that the
// assembly resets values relative to the parent, not to the world. TearDown clears the templates
// so that none a test registers, such as Cat_900, reaches the next one.
class CatAssemblyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterAnimationResources();
    CatTemplates::Register();
    TableCatItem::instance()->Init();
    // CreatePlayer takes its cushion from this stored id, so it is set before any cat is made.
    UserStorage::SetCurCushion(26);
    pivot = GameObject::Create("Pivot")->transform();
    pivot->SetLocalPosition({1, 2, 0});
    pivot->SetLocalScale({2, 2, 2});
  }
  void TearDown() override {
    engine::Templates::Clear();
    EngineTest::TearDown();
  }

  // Inactive objects are visited too, so a hidden cushion is still counted. The visitor returns
  // true to keep walking, and the const_cast is there because it is handed const objects while the
  // tests need to change them.
  static std::vector<GameObject*> Tagged(Transform* root, const std::string& tag) {
    std::vector<GameObject*> out;
    root->gameObject()->VisitTree(true, [&](const GameObject* go) {
      if (go->CompareTag(tag)) out.push_back(const_cast<GameObject*>(go));
      return true;
    });
    return out;
  }
  // Gives the orders in the sequence of the component search, hidden sprites included, so two
  // lists compare element by element only if both trees have the same shape.
  static std::vector<int> Orders(GameObject* go) {
    std::vector<int> out;
    for (auto* s : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) out.push_back(s->sortingOrder);
    return out;
  }

  Transform* pivot = nullptr;
};

TEST_F(CatAssemblyTest, EveryCatAndItemOfTheTablesHasItsTemplate) {
  // The anchors come from the Position of every sticker row, so a new position in the table is at
  // once demanded of each cat. Repeated names only repeat the check.
  std::vector<std::string> anchors;
  for (int id : TableCatItem::instance()->GetItemIds_Sticker())
    anchors.push_back(TableCatItem::instance()->GetData(id).Position);
  // The fixture loads the item table only, so the cat table is loaded here.
  TableCat::instance()->Init();
  ASSERT_FALSE(TableCat::instance()->GetCatIds().empty());
  for (int catId : TableCat::instance()->GetCatIds()) {
    const std::string path = Korvi::Format("Cat/Cat_{0:D3}", catId);
    GameObject* cat = engine::Templates::Instantiate(path);
    ASSERT_NE(cat, nullptr) << path;
    EXPECT_NE(cat->GetComponent<engine::BoxCollider>(), nullptr) << path;
    EXPECT_NE(cat->GetComponent<BlockMovement>(), nullptr) << path;
    for (const char* part : {"_", "Head", "Tail"}) {
      Transform* child = cat->transform()->Find(part);
      ASSERT_NE(child, nullptr) << path << " lacks " << part;
      EXPECT_EQ(child->parent(), cat->transform()) << part << " must be a direct child";
    }
    EXPECT_NE(cat->transform()->Find("_")->GetComponent<engine::SpriteRenderer>(), nullptr);
    for (const std::string& anchor : anchors) {
      bool found = false;
      // `found` is overwritten at each object, so the walk has to end at the match: returning
      // false does that, and a later object with another name cannot reset the result.
      cat->VisitTree(true, [&](const GameObject* go) { return !(found = go->name() == anchor); });
      EXPECT_TRUE(found) << path << " lacks the anchor " << anchor;
    }
  }
  for (int id : TableCatItem::instance()->GetItemIds_Prop()) {
    GameObject* box = engine::Templates::Instantiate("Box/" + TableCatItem::instance()->GetResourceName(id));
    ASSERT_NE(box, nullptr) << id;
    // Tagged finds cushions by this tag, so a template without it would escape the one-cushion
    // checks below.
    EXPECT_TRUE(box->CompareTag("Box")) << id;
  }
  for (int id : TableCatItem::instance()->GetItemIds_Sticker()) {
    const TableCatItem::Data& data = TableCatItem::instance()->GetData(id);
    GameObject* item = engine::Templates::Instantiate("Items/" + data.Resource);
    ASSERT_NE(item, nullptr) << id;
    // Rows of type "Sticker" carry a ProfileSticker and the other rows of this list a
    // ProfileItemSticker. CreateStickerForUI hands out the first kind and refuses an item such as
    // 12.
    if (data.Type == "Sticker")
      EXPECT_NE(item->GetComponent<ProfileSticker>(), nullptr) << id;
    else
      EXPECT_NE(item->GetComponent<ProfileItemSticker>(), nullptr) << id;
  }
}

TEST_F(CatAssemblyTest, CreatePlayerMakesAPictureOfTheCatOnTheCurrentCushion) {
  // Differs from the fixture's 26, so the cushion found below shows that the stored id is read
  // when the cat is made.
  UserStorage::SetCurCushion(27);
  // An untouched instance of the same template records the orders before the assembly raises them.
  const std::vector<int> templateOrders = Orders(engine::Templates::Instantiate("Cat/Cat_003"));

  GameObject* cat = CatAssembly::CreatePlayer(3, pivot);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->transform()->parent(), pivot);
  EXPECT_EQ(cat->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(cat->transform()->localScale(), engine::Vector3(1, 1, 1));
  // The cat is a picture here and not a block in play, so it must neither take touches nor move.
  EXPECT_FALSE(cat->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(cat->GetComponent<BlockMovement>()->enabled());
  const std::vector<GameObject*> cushions = Tagged(cat->transform(), "Box");
  ASSERT_EQ(cushions.size(), 1u);
  // The id is not the template number: the table turns 27 into the resource Box_002.
  EXPECT_EQ(cushions[0]->templatePath(), "Box/Box_002");
  EXPECT_EQ(cushions[0]->transform()->parent(), cat->transform());
  EXPECT_EQ(cushions[0]->layer(), 0);

  // Every sprite one order higher, the cushion's included (the cushion template draws at 0).
  std::vector<int> expected;
  // For example, a sprite at order 4 in the template is expected at 5, which keeps the cat's parts
  // in the same order among themselves.
  for (int order : templateOrders) expected.push_back(order + 1);
  std::vector<int> catOrders;
  for (auto* s : cat->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (!s->gameObject()->transform()->IsChildOf(cushions[0]->transform())) catOrders.push_back(s->sortingOrder);
  EXPECT_EQ(catOrders, expected);
  EXPECT_EQ(Orders(cushions[0]), std::vector<int>{1});
}

TEST_F(CatAssemblyTest, TheUIFormMovesTheWholeCatInactivePartsIncludedOntoTheUILayer) {
  // A cat whose part starts hidden: shown later, it must still be drawn by the widget camera.
  engine::Templates::Register("Cat/Cat_900", [](GameObject& root) {
    // The assembly switches off a cat's collider and movement, so this stand-alone template
    // carries both, like the shipped ones.
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<BlockMovement>();
    GameObject::Create("_", root.transform())->AddComponent<engine::SpriteRenderer>()->sortingOrder = 4;
    GameObject* hidden = GameObject::Create("Hidden", root.transform());
    hidden->AddComponent<engine::SpriteRenderer>()->sortingOrder = 7;
    hidden->SetActive(false);
  });
  GameObject* cat = CatAssembly::CreatePlayerForUI(900, pivot);
  ASSERT_NE(cat, nullptr);
  const int ui = engine::LayerMask::NameToLayer("UI");
  cat->VisitTree(true, [&](const GameObject* go) {
    EXPECT_EQ(go->layer(), ui) << go->name();
    return true;
  });
  // The shown part goes from 4 to 5 and the hidden one from 7 to 8, so the raise reaches inactive
  // sprites as well.
  EXPECT_EQ(cat->transform()->Find("_")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);
  EXPECT_EQ(cat->transform()->Find("Hidden")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 8);
  EXPECT_EQ(pivot->gameObject()->layer(), 0) << "the pivot is not the cat's";
}

TEST_F(CatAssemblyTest, ACatWearsOneCushionHoweverOftenItIsReplaced) {
  GameObject* cat = CatAssembly::CreatePlayer(1, pivot);
  ASSERT_NE(cat, nullptr);
  GameObject* first = Tagged(cat->transform(), "Box").at(0);
  first->SetActive(false);  // hidden cushions count too
  // The parent passed is the cat itself, since the old cushion is looked for under it.
  GameObject* second = CatAssembly::CreateCushion(28, cat->transform());
  GameObject* third = CatAssembly::CreateCushionForUI(29, cat->transform());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  const std::vector<GameObject*> cushions = Tagged(cat->transform(), "Box");
  ASSERT_EQ(cushions.size(), 1u) << "the old ones go at once, before the frame ends";
  // The earlier cushions are destroyed by now, so `first` and `second` must not be dereferenced;
  // only `third` may be read.
  EXPECT_EQ(cushions[0], third);
  EXPECT_EQ(third->templatePath(), "Box/Box_004");
  EXPECT_EQ(third->layer(), engine::LayerMask::NameToLayer("UI"));
}

TEST_F(CatAssemblyTest, ItemsHangUnderTheFirstActiveAnchorTheirPositionNames) {
  GameObject* cat = CatAssembly::CreatePlayer(2, pivot);
  ASSERT_NE(cat, nullptr);
  // Hides the one anchor that item 18 names, which sets up the last case.
  cat->transform()->Find("Head/Pivot_Glass")->gameObject()->SetActive(false);
  struct Case {
    int id;
    const char* rootPath;
    const char* parent;  // null: no parent at all
  } cases[] = {
      {1, "Items/", "Pivot_Body"},      // Body
      {10, "Items/", "Pivot_Face"},     // Face, under the head
      {41, "Items/", "Pivot_Sticker"},  // Sticker
      {30, "Box/", "Cat_002"},          // a cushion has no Position: the pivot itself
      {18, "Items/", nullptr},          // Glass, whose anchor is hidden
  };
  for (const Case& c : cases) {
    GameObject* item = CatAssembly::CreateCatItem(c.id, c.rootPath, cat->transform());
    ASSERT_NE(item, nullptr) << c.id;
    Transform* parent = item->transform()->parent();
    // With no active anchor the item is still created and returned, only without a parent. A
    // caller therefore cannot take a non-null result as proof that the item hangs on the cat.
    if (c.parent == nullptr) {
      EXPECT_EQ(parent, nullptr) << c.id;
    } else {
      ASSERT_NE(parent, nullptr) << c.id;
      EXPECT_EQ(parent->gameObject()->name(), c.parent) << c.id;
    }
    EXPECT_EQ(item->transform()->localPosition(), engine::Vector3(0, 0, 0)) << c.id;
    EXPECT_EQ(item->transform()->localRotation(), engine::Quaternion::identity()) << c.id;
    EXPECT_EQ(item->transform()->localScale(), engine::Vector3(1, 1, 1)) << c.id;
  }
}

TEST_F(CatAssemblyTest, UnknownCatsAndItemsAreLoggedAndGiveNothing) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, which lets different
    // creation calls share one table; the pivot is passed in for that reason.
    GameObject* (*make)(Transform*);
    const char* log;
  } cases[] = {
      {"cat without template", [](Transform* p) { return CatAssembly::CreatePlayer(999, p); }, "cat 999"},
      {"cat for the UI", [](Transform* p) { return CatAssembly::CreatePlayerForUI(0, p); }, "cat 0"},
      {"item not in the table", [](Transform* p) { return CatAssembly::CreateItem(9999, p); }, "item 9999"},
      {"cushion not in the table", [](Transform* p) { return CatAssembly::CreateCushion(-1, p); }, "item -1"},
      {"item for the UI", [](Transform* p) { return CatAssembly::CreateItemForUI(777, p); }, "item 777"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count of 1 belongs to this call alone: a failure is logged
    // once, neither silently nor twice.
    ClearLogs();
    EXPECT_EQ(c.make(pivot), nullptr) << c.what;
    EXPECT_EQ(CountLogs(c.log, engine::LogType::Error), 1) << c.what;
  }
  // A table row whose template is missing: the engine names the path.
  engine::Templates::Clear();
  ClearLogs();
  EXPECT_EQ(CatAssembly::CreateItem(1, pivot), nullptr);
  EXPECT_EQ(CountLogs("Items/Body_001", engine::LogType::Error), 1);
  // Item 41 is a sticker row, so this call gets past the table and fails at the missing template.
  EXPECT_EQ(CatAssembly::CreateStickerForUI(41, 3, pivot), nullptr);
  // None of the failed calls above may leave a half-built object under the pivot.
  EXPECT_EQ(pivot->childCount(), 0);
}

TEST_F(CatAssemblyTest, UIItemsAndStickersAreInitialisedWithTheirIds) {
  GameObject* cat = CatAssembly::CreatePlayerForUI(4, pivot);
  ASSERT_NE(cat, nullptr);
  GameObject* item = CatAssembly::CreateItemForUI(12, cat->transform());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->layer(), engine::LayerMask::NameToLayer("UI"));
  ASSERT_NE(item->GetComponent<ProfileItemSticker>(), nullptr);
  // The id and the collider are filled in during creation, so the component is ready for use as
  // soon as the call returns.
  EXPECT_EQ(item->GetComponent<ProfileItemSticker>()->ID, 12);
  EXPECT_EQ(item->GetComponent<ProfileItemSticker>()->stickerCollider.get(), item->GetComponent<engine::BoxCollider>());

  // The second argument is the depth, which becomes the sorting order too, and the last is the
  // local position.
  ProfileSticker* sticker = CatAssembly::CreateStickerForUI(45, 30, cat->transform(), {0.25f, -0.5f, 0});
  ASSERT_NE(sticker, nullptr);
  EXPECT_EQ(sticker->ID, 45);
  EXPECT_EQ(sticker->Depth(), 30);
  EXPECT_EQ(sticker->GetComponent<engine::SpriteRenderer>()->sortingOrder, 30);
  EXPECT_EQ(sticker->transform()->localPosition(), engine::Vector3(0.25f, -0.5f, 0));
  EXPECT_EQ(sticker->gameObject()->layer(), engine::LayerMask::NameToLayer("UI"));

  ClearLogs();
  // Item 12 was created without trouble above, so the refusal comes from its kind and not from a
  // missing row or template.
  EXPECT_EQ(CatAssembly::CreateStickerForUI(12, 30, cat->transform()), nullptr) << "a worn item is no sticker";
  EXPECT_EQ(CountLogs("not a sticker", engine::LogType::Error), 1);
}

TEST_F(CatAssemblyTest, CatLevelTextsFollowTheSettingsMaximum) {
  struct Case {
    int levelUps;
    const char* text;
  } cases[] = {{0, "LV.1"}, {8, "LV.9"}, {9, "Lv.Max"}, {10, "Lv.Max"}};
  int catId = 5;
  for (const Case& c : cases) {
    // Each case takes a fresh cat, 6 to 9, so level-ups do not add up across cases. A new cat
    // shows LV.1, eight level-ups give LV.9 and the ninth gives Lv.Max; a tenth leaves the text as
    // it is.
    UserStorage::AddMyCat(++catId);
    for (int i = 0; i < c.levelUps; i++) UserStorage::LevelUpCat(catId);
    EXPECT_EQ(CatAssembly::GetString_CatLevel(catId), c.text) << c.levelUps;
  }
}

// Set CUSHION_CAPTURE_DIR to keep the frame as a PNG.
TEST_F(CatAssemblyTest, ACatIsDrawnOnItsCushionWearingItsItems) {
  UserStorage::SetCurCushion(27);
  // Undoes the fixture's offset and scale, because the camera position and the pixels below assume
  // a cat of natural size at the origin.
  pivot->SetLocalPosition({0, 0, 0});
  pivot->SetLocalScale({1, 1, 1});
  GameObject* cat = CatAssembly::CreatePlayer(2, pivot);
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(CatAssembly::CreateItem(18, cat->transform()), nullptr);  // glasses
  ASSERT_NE(CatAssembly::CreateItem(10, cat->transform()), nullptr);  // a bow
  ASSERT_NE(CatAssembly::CreateItem(1, cat->transform()), nullptr);   // a scarf
  // A running animation could shift the parts between runs and move them off the sampled pixels.
  cat->GetComponent<engine::Animation>()->Stop();

  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({0.77f, -0.385f, -10});
  auto* cam = camGo->AddComponent<engine::Camera>();
  // Half the height of the view, so 1 unit is 400 pixels. The cat covers 1.54 by 0.77 units around
  // the camera's centre, which leaves (2 - 1.54) / 2 * 400 = 92 pixels at each side and (1 - 0.77)
  // / 2 * 400 = 46 above and below.
  cam->orthographicSize = 0.5f;
  cam->backgroundColor = engine::Color(1, 1, 1, 1);
  StepFrames(1);
  // 800 x 400 pixels over 2 x 1 world units: the cat's two cells from x 92 to 708, y 46 to 354.
  auto frame = engine::RenderPipeline::CaptureCamera(*cam, 800, 400);
  ASSERT_NE(frame, nullptr);
  if (const char* dir = std::getenv("CUSHION_CAPTURE_DIR")) frame->SavePNG(std::string(dir) + "/cat_on_cushion.png");

  const engine::Color32 background(255, 255, 255, 255);
  // Texture rows count from the bottom: y 46 is just above the cells' bottom edge.
  EXPECT_NE(frame->GetPixel32(400, 60), background) << "the cushion fills the bottom of the cells";
  // Pixel (260, 250) is world x -0.23 + 260 / 400 = 0.42 and y -0.885 + 250 / 400 = -0.26, in the
  // left cell.
  EXPECT_NE(frame->GetPixel32(260, 250), background) << "the head";
  // Without this check, a frame filled with any other colour would pass the two above.
  EXPECT_EQ(frame->GetPixel32(10, 390), background) << "nothing outside the cat";
}

}  // namespace
