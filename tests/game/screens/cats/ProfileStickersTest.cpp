// Touches on colliders, dragged stickers kept on the profile background, and
// the selection frame with its delete corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/manager/CatAssembly.h"
#include "game/screens/cats/ColliderTouchChecker.h"
#include "game/screens/cats/PanelProfile.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "game/screens/cats/ProfileStickerBorder.h"
#include "platform/anim/Collider.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "shell/core/GameEventType.h"
#include "tests/game/screens/cats/CatScreenFixture.h"

using namespace engine;
using namespace engine::ui;
using Korvi::GameEventType;

namespace {

// A stage under the UI root at 100 pixels a unit, in front of the camera, where sprite objects stand as in the editor.
class StickerTest : public CatScreenTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  Transform* stage = nullptr;
  std::vector<std::pair<GameEventType, int>> events;

  void SetUp() override {
    CatScreenTest::SetUp();
    // In front of the UI camera, which casts from its own plane.
    stage = Child("Stage", root, {0, 0, 10})->transform();
    stage->SetLocalScale({100, 100, 1});
    // The anchors the items hang under.
    for (const char* anchor : {"Pivot_Sticker", "Pivot_Face"}) Child(anchor, stage->gameObject());
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(this, &StickerTest::OnEvent));
  }
  void TearDown() override {
    Korvi::EventBus::Unsubscribe<GameEventType>(this, &StickerTest::OnEvent);
    CatScreenTest::TearDown();
  }
  void OnEvent(GameEventType type, const Korvi::Value& param) {
    if (const int* id = param.TryGet<int>()) events.emplace_back(type, *id);
  }

  /// A box collider of `size` pixels at a UI position.
  BoxCollider* Box(const std::string& name, float x, float y, float size = 40) {
    GameObject* go = Child(name, stage->gameObject(), {x / 100, y / 100, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {size / 100, size / 100, 0.2f};
    return box;
  }
  /// The UI position of a world point.
  Vector2 UIPos(Vector3 world) const {
    Vector3 local = root->transform()->InverseTransformPoint(world);
    return {local.x, local.y};
  }
};

TEST_F(StickerTest, TouchesStartOnTheColliderUnderTheFingerAndFollowItUntilRelease) {
  ColliderTouchChecker* checker = ColliderTouchChecker::instance();
  std::vector<std::string> calls;
  BoxCollider* a = Box("A", 0, 0);
  BoxCollider* downOnly = Box("DownOnly", 200, 0);
  checker->AddListener_TouchStart(a, [&](Vector2) { calls.push_back("start A"); });
  checker->AddListener_TouchStart(a, [&](Vector2) { calls.push_back("second A"); });  // the first stays
  checker->AddListener_TouchDown(a, [&](Vector2) { calls.push_back("down A"); });
  checker->AddListener_TouchDown(downOnly, [&](Vector2) { calls.push_back("down D"); });

  Press(-200, 0);  // empty space
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(checker->touchTarget);
  MoveTo(0, 0);     // slides onto A: its touch starts
  MoveTo(-300, 0);  // leaves A: still A's touch
  Release(-300, 0);
  StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start A", "down A"}));
  EXPECT_FALSE(checker->touchTarget);

  calls.clear();
  Press(200, 0);  // only a touch-down action: the target, without a start call
  EXPECT_EQ(checker->touchTarget.get(), downOnly);
  MoveTo(210, 0);
  Release(210, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"down D"}));

  // A collider destroyed under the finger ends the touch; nothing below is picked until it lifts.
  calls.clear();
  BoxCollider* b = Box("B", 0, 0, 20);
  b->transform()->SetLocalPosition({0, 0, -0.5f});  // in front of A
  checker->AddListener_TouchStart(b, [&](Vector2) { calls.push_back("start B"); });
  Press(0, 0);
  Object::DestroyImmediate(b->gameObject());
  StepFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"start B"}));
  EXPECT_FALSE(checker->touchTarget);
  Release(0, 0);
  checker->RemoveListener_TouchStart(a);
  checker->RemoveListener_TouchDown(a);
  EXPECT_FALSE(checker->HasListener_TouchStart(a));
}

class StickerDragTest : public StickerTest {
 public:
  PanelProfile* profile = nullptr;
  ProfileSticker* sticker = nullptr;

  void SetUp() override {
    StickerTest::SetUp();
    GameObject* panel = Child("Profile", root);
    profile = panel->AddComponent<PanelProfile>();
    profile->profileBg = Make::Child(panel, "Bg")->AddComponent<UITexture>();
    profile->profileBg->SetDimensions(400, 300);  // x -200..200, y -150..150
    sticker = CatAssembly::CreateStickerForUI(41, 20, stage);
    ASSERT_NE(sticker, nullptr);
    sticker->profile = profile;
  }
  float HalfWidth() const { return sticker->StickerBounds().extents.x; }
};

TEST_F(StickerDragTest, ADraggedStickerStaysOnTheBackgroundAndFollowsTheFingerBack) {
  const Vector3 ext = sticker->StickerBounds().extents;
  const float ex = UIPos(ext).x - UIPos({}).x, ey = UIPos(ext).y - UIPos({}).y;
  Press(0, 0);
  EXPECT_EQ(events, (std::vector<std::pair<GameEventType, int>>{{GameEventType::OnTouchStart_Sticker, 41}}));
  struct Step {
    float fingerX, fingerY;
    float x, y;  // where the sticker stands
  } steps[] = {
      {50, 20, 50, 20},
      {-400, 20, -200 + ex, 20},         // against the left edge
      {-390, 20, -190 + ex, 20},         // back by 10: moves at once
      {-390, 400, -190 + ex, 150 - ey},  // against the top
      {-390, -600, -190 + ex, -150 + ey},
  };
  for (const auto& s : steps) {
    MoveTo(s.fingerX, s.fingerY);
    Vector2 at = UIPos(sticker->transform()->position());
    EXPECT_NEAR(at.x, s.x, 0.05f) << s.fingerX << "," << s.fingerY;
    EXPECT_NEAR(at.y, s.y, 0.05f) << s.fingerX << "," << s.fingerY;
  }
  Release(-390, -600);
  // Wider and taller than the background: right and bottom limits win.
  sticker->transform()->SetLocalScale({20, 20, 1});
  Press(-190 + ex, -150 + ey);
  MoveTo(-180 + ex, -140 + ey);
  const Vector3 big = sticker->StickerBounds().extents;
  const Bounds bg = profile->GetProfileBgBounds();
  EXPECT_NEAR(sticker->transform()->position().x, bg.max().x - big.x, 1e-4f);
  EXPECT_NEAR(sticker->transform()->position().y, bg.min().y + big.y, 1e-4f);
  Release(0, 0);
}

TEST_F(StickerDragTest, WithoutAnEditorAStickerNeitherDispatchesNorMovesButAnItemDoes) {
  sticker->profile = nullptr;
  const Vector3 before = sticker->transform()->position();
  Press(0, 0);
  MoveTo(80, 0);
  Release(80, 0);
  EXPECT_EQ(sticker->transform()->position(), before);
  EXPECT_TRUE(events.empty());
  GameObject* item = CatAssembly::CreateItemForUI(10, stage);
  ASSERT_NE(item, nullptr);
  item->transform()->SetLocalPosition({1.5f, 0, 0});
  Tap(150, 0);
  EXPECT_EQ(events, (std::vector<std::pair<GameEventType, int>>{{GameEventType::OnTouchStart_Item, 10}}));
  // Hidden, it no longer takes touches.
  events.clear();
  item->SetActive(false);
  Tap(150, 0);
  EXPECT_TRUE(events.empty());
}

class BorderTest : public StickerTest {
 public:
  ProfileStickerBorder* border = nullptr;
  void SetUp() override {
    StickerTest::SetUp();
    GameObject* go = Templates::Instantiate(ProfileStickerBorder::kTemplate, stage);
    ASSERT_NE(go, nullptr);
    border = go->GetComponent<ProfileStickerBorder>();
    ASSERT_NE(border, nullptr);
    border->Hide();
  }
  static SpriteRenderer* Gizmo(ProfileStickerBase* item) {
    for (auto* s : item->GetComponentsInChildren<SpriteRenderer>(true))
      if (s->gameObject()->CompareTag("Gizmo")) return s;
    return nullptr;
  }
};

TEST_F(BorderTest, TheFrameSpansTheUnrotatedGizmoFollowsStickersAndItsCornerDeletes) {
  struct Case {
    int id;
    bool sticker;
    GameEventType deletes;
  } cases[] = {{41, true, GameEventType::OnTouch_DeleteSticker}, {10, false, GameEventType::OnTouch_DeleteItem}};
  for (const auto& c : cases) {
    ProfileStickerBase* item = c.sticker
                                   ? static_cast<ProfileStickerBase*>(CatAssembly::CreateStickerForUI(c.id, 20, stage))
                                   : CatAssembly::CreateItemForUI(c.id, stage)->GetComponent<ProfileItemSticker>();
    ASSERT_NE(item, nullptr);
    item->transform()->SetLocalPosition({-1, 1, 0});
    item->transform()->SetLocalEulerAngles({0, 0, 30});  // rotated: the frame keeps the unrotated size
    SpriteRenderer* gizmo = Gizmo(item);
    ASSERT_NE(gizmo, nullptr) << c.id;
    const Quaternion rotation = gizmo->transform()->rotation();
    border->Attach(item, c.id);
    EXPECT_TRUE(border->gameObject()->activeSelf());
    EXPECT_EQ(gizmo->transform()->rotation(), rotation);
    item->transform()->SetLocalEulerAngles({});
    const Vector3 unrotated = gizmo->bounds().size();
    EXPECT_NEAR(border->spBorderBg->bounds().size().x, unrotated.x, 1e-4f) << c.id;
    EXPECT_NEAR(border->spBorderBg->bounds().size().y, unrotated.y, 1e-4f) << c.id;
    EXPECT_EQ(border->spBorderBg->sortingOrder, item->sp->sortingOrder + 10);
    EXPECT_EQ(border->spCloseBg->sortingOrder, item->sp->sortingOrder + 11);
    EXPECT_EQ(static_cast<bool>(border->followTarget), c.sticker);
    item->transform()->SetLocalPosition({0.5f, -0.5f, 0});
    StepFrames(1);
    const Vector3 at = border->transform()->position(), target = gizmo->transform()->position();
    EXPECT_EQ(std::abs(at.x - target.x) < 1e-4f, c.sticker) << "follows stickers only";
    // The corner sits at the frame's top right; a touch on it asks for the delete.
    const Bounds frame = border->spBorderBg->bounds();
    Vector2 corner = UIPos(frame.max());
    EXPECT_NEAR(border->spCloseBg->transform()->position().x, frame.max().x, 1e-4f);
    events.clear();
    Tap(corner.x, corner.y);
    EXPECT_EQ(events, (std::vector<std::pair<GameEventType, int>>{{c.deletes, c.id}})) << c.id;
    border->Detach();
    EXPECT_FALSE(border->gameObject()->activeSelf());
    events.clear();
    Tap(corner.x, corner.y);  // hidden: its corner takes no touch
    for (const auto& e : events) EXPECT_NE(e.first, c.deletes);
    Object::DestroyImmediate(item->gameObject());
  }
}

}  // namespace
