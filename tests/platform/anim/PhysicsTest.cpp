// 3D picking colliders and ray casts through a camera.
#include <gtest/gtest.h>

#include "platform/anim/Physics.h"
#include "platform/anim/TriggerReceiver.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class PhysicsTest : public EngineTest {
 protected:
  // Creates an object at the position and layer with a single collider, a box by default, and
  // returns that collider. The query finds it without a frame being stepped first.
  template <class C = BoxCollider>
  C* Make(const char* name, Vector3 position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    return go->AddComponent<C>();
  }
  // Preserves the hit order, so a comparison also checks the sorting by distance.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->name());
    return names;
  }
};

TEST_F(PhysicsTest, RayMeetsBoxesAndSpheresNearestFirstWithinItsMaskAndLength) {
  Make("Far", {0, 0, 8});
  Make<SphereCollider>("Ball", {0, 0, 4});
  Make("UiOnly", {0, 0, 2}, 5);
  Make("Ignored", {0, 0, 1}, 2);
  Make("Elsewhere", {3, 0, 0});
  Ray ray({0, 0, -10}, {0, 0, 1});
  auto hits = Physics::RaycastAll(ray);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"UiOnly", "Ball", "Far"}));
  // These colliders have depth, so the near face counts: the box at z = 2 starts at 1.5, which is
  // 11.5 from the origin at -10. The sphere at 4 with radius 0.5 gives 13.5.
  EXPECT_NEAR(hits[0].distance, 11.5f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 13.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-5f);
  // Clearing bit 5 from the default mask removes UiOnly. The box on layer 2 is already left out by
  // that default.
  EXPECT_EQ(Names(Physics::RaycastAll(ray, Mathf::Infinity, Physics::DefaultRaycastLayers & ~(1 << 5))),
            (std::vector<std::string>{"Ball", "Far"}));
  // A ray of 12 ends at z = 2, past the face at 11.5 but short of the sphere at 13.5.
  EXPECT_EQ(Names(Physics::RaycastAll(ray, 12.0f)), std::vector<std::string>{"UiOnly"});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, -1}), hit));
}

TEST_F(PhysicsTest, BoxFollowsItsObjectsTurnScaleAndCentre) {
  auto* box = Make("Box", {1, 0, 0});
  box->size = {4, 1, 1};
  box->center = {0, 1, 0};
  // The turn also applies to the centre offset: (0, 1) becomes (-1, 0), and the object's x of 1
  // brings it back to 0. The box then covers x from -0.5 to 0.5 and y from -2 to 2, so the ray at
  // y = 1.5 hits for x = 0 and misses for x = 1.
  box->transform()->SetEulerAngles({0, 0, 90});  // long side now along y, centre moved to x = 0
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 1.5f, -5}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Ray({1, 1.5f, -5}, {0, 0, 1}), hit));
  // The bounds are those of the turned box in world space, so the long side of 4 shows up as a top
  // of y = 2.
  Bounds b = box->bounds();
  EXPECT_NEAR(b.min().x, -0.5f, 1e-4f);
  EXPECT_NEAR(b.max().y, 2.0f, 1e-4f);
  // Tripling the depth moves the near face from z = -0.5 to -1.5.
  box->transform()->SetLocalScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast(Ray({0, 1.5f, -5}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.point.z, -1.5f, 1e-4f);
}

// A ray reports a surface it enters from outside, so starting within the box gives no hit, not
// even on the way out. Disabling, enabling and destroying take effect on the next query with no
// frame between.
TEST_F(PhysicsTest, DisabledCollidersAndRaysFromInsideFindNothing) {
  auto* box = Make("Box", {0, 0, 0});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit)) << "the origin lies inside";
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
  Object::DestroyImmediate(box->gameObject());
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
}

TEST_F(PhysicsTest, ScreenPointRayOfACameraPicksWhatIsDrawnThere) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* camera = camObject->AddComponent<Camera>();
  auto* target = Make("Target", {0, 0, 0});
  Vector3 screen = camera->WorldToScreenPoint({0, 0, 0});
  RaycastHit hit;
  // Projecting a world point to the screen and casting back through that pixel must return to the
  // same place. The conversion to Vector2 drops the depth, which the ray does not need.
  ASSERT_TRUE(Physics::Raycast(Physics::ScreenPointToRay(*camera, Vector2(screen)), hit));
  EXPECT_EQ(hit.collider.get(), target);
  // Two units to the side is well past the box's half width of 0.5, so the ray through that pixel
  // passes it by.
  Vector3 aside = camera->WorldToScreenPoint({2, 0, 0});
  EXPECT_FALSE(Physics::Raycast(Physics::ScreenPointToRay(*camera, Vector2(aside)), hit));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The 3D counterpart of the log above any trigger check: contacts are recorded in order of
// arrival, and a null collider is tolerated on exit but not on enter.
class TriggerLog3D : public Behaviour, public TriggerReceiver {
 public:
  void OnTriggerEnter(Collider* other) override { events.push_back("enter " + other->name()); }
  void OnTriggerExit(Collider* other) override { events.push_back("exit " + (other ? other->name() : "?")); }
  std::vector<std::string> events;
};

class Physics3DTriggerTest : public EngineTest {};

// Neither object has a body; unlike the 2D colliders, one trigger flag is enough here.
TEST_F(Physics3DTriggerTest, ContactBeginsOnOverlapAndEndsWhenApartOrDisabled) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<BoxCollider>()->isTrigger = true;
  auto* log = zone->AddComponent<TriggerLog3D>();
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({5, 0, 0});
  auto* sphere = ball->AddComponent<SphereCollider>();
  StepFrames(1);
  EXPECT_TRUE(log->events.empty());
  // The box and the sphere each reach 0.5 from their centres, so they overlap while less than 1
  // apart. Two frames are run to show that a lasting overlap is reported once.
  ball->transform()->SetPosition({0.8f, 0, 0});
  StepFrames(2);
  EXPECT_EQ(log->events, std::vector<std::string>{"enter Ball"});
  ball->transform()->SetPosition({5, 0, 0});
  StepFrames(1);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  ball->transform()->SetPosition({0, 0, 0});
  StepFrames(1);
  // The fourth event, after a second enter, has to come from this call itself, as no frame follows
  // it.
  sphere->SetEnabled(false);
  EXPECT_EQ(log->events.back(), "exit Ball");
  EXPECT_EQ(log->events.size(), 4u);
}

// With isTrigger left off on both, a full overlap reports nothing.
TEST_F(Physics3DTriggerTest, TwoSolidCollidersNeverTrigger) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<BoxCollider>();
  auto* log = a->AddComponent<TriggerLog3D>();
  GameObject::Create("B")->AddComponent<BoxCollider>();
  StepFrames(2);
  EXPECT_TRUE(log->events.empty());
}

}  // namespace
}  // namespace engine
