// 2D colliders in a scene: ray casts, overlaps, sweeps, triggers and bodies.
#include <gtest/gtest.h>

#include "platform/anim/Physics2D.h"
#include "platform/anim/Rigidbody2D.h"
#include "platform/anim/TriggerReceiver.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class Physics2DTest : public EngineTest {
 protected:
  // Builds an object with one collider, a box unless another type is named, and returns the
  // collider. Position and layer are set before the collider is added; callers reach the object
  // through gameObject().
  template <class C = BoxCollider2D>
  C* Make(const char* name, Vector3 position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    return go->AddComponent<C>();
  }
  // Keeps the order of the hits, so comparing against a list of names checks both what was found
  // and how it was sorted. A hit without a collider must not be passed in.
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->name());
    return names;
  }
};

TEST_F(Physics2DTest, CameraRayMeetsOverlappingCollidersNearestFirstAndHonoursLayers) {
  // Three boxes stacked under one point at different depths; the camera looks along +z from z = -10.
  Make("Back", {0, 0, 5});
  // The sideways shifts of 0.2 are smaller than the half width of 0.5, so the ray along x = 0
  // still passes through these boxes, while the one at x = 5 is missed.
  Make("Front", {0.2f, 0, -1});
  Make("Middle", {-0.2f, 0, 2}, 8);
  Make("Aside", {5, 0, 0});
  Make("Ignored", {0, 0, 0}, 2);  // the ignore-ray-cast layer
  Ray ray({0, 0, -10}, {0, 0, 1});

  EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(ray)), (std::vector<std::string>{"Front", "Middle", "Back"}));
  EXPECT_EQ(Physics2D::GetRayIntersection(ray).collider->name(), "Front");
  // A 2D collider is flat and lies at its object's z, so the distance is the depth difference:
  // from -10 to -1 is 9.
  EXPECT_NEAR(Physics2D::GetRayIntersection(ray).distance, 9.0f, 1e-5f);
  // Bit 8 alone is set, so the layer 0 boxes are passed over although Front is nearer.
  EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(ray, Mathf::Infinity, 1 << 8)), std::vector<std::string>{"Middle"});
  EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(ray, Mathf::Infinity, Physics2D::AllLayers)),
            (std::vector<std::string>{"Front", "Ignored", "Middle", "Back"}));
  // A length of 10 reaches z = 0. Front is met at 9, while Middle would need 12 and Back 15.
  EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(ray, 10.0f)), std::vector<std::string>{"Front"}) << "too short";
  // An empty mask matches no layer, and a hit with no collider converts to false.
  EXPECT_FALSE(Physics2D::GetRayIntersection(ray, Mathf::Infinity, 0));
}

// No frame is stepped between the changes and the queries, so a ray cast has to see the current
// state at once. A is hidden through its own enabled flag and B through its object, which leaves
// B's flag untouched.
TEST_F(Physics2DTest, DisabledAndInactiveCollidersAreNotSeen) {
  auto* a = Make("A", {0, 0, 0});
  auto* b = Make("B", {0, 0, 1});
  Ray ray({0, 0, -10}, {0, 0, 1});
  a->SetEnabled(false);
  EXPECT_EQ(Physics2D::GetRayIntersection(ray).collider->name(), "B");
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics2D::GetRayIntersection(ray));
  a->SetEnabled(true);
  EXPECT_EQ(Physics2D::GetRayIntersection(ray).collider->name(), "A");
}

TEST_F(Physics2DTest, PlaneRayHitsEachShapeAtItsOutline) {
  auto* box = Make("Box", {3, 0, 0});
  box->size = {2, 2};
  auto* circle = Make<CircleCollider2D>("Circle", {6, 0, 0});
  circle->radius = 1;
  auto* poly = Make<PolygonCollider2D>("Poly", {10, 0, 0});
  // The points are relative to the object, so this diamond's left corner is at x = 9, and the ray
  // along y = 0 meets it exactly at that corner.
  poly->points = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Box", "Circle", "Poly"}));
  // Distances run to the near edge and not to the centre: 3 - 1 = 2 for the box, 6 - 1 = 5 for the
  // circle. The normal points back towards the ray's start.
  EXPECT_NEAR(hits[0].distance, 2.0f, 1e-5f);
  EXPECT_NEAR(hits[1].distance, 5.0f, 1e-5f);
  EXPECT_NEAR(hits[2].distance, 9.0f, 1e-5f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
  auto limited = Physics2D::Raycast({0, 0}, {1, 0}, 4.0f);
  // The fraction is the hit distance over the cast length, 2 / 4.
  EXPECT_NEAR(limited.fraction, 0.5f, 1e-5f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

TEST_F(Physics2DTest, CollidersFollowTheirObjectsTurnAndScale) {
  auto* box = Make("Box", {0, 0, 0});
  box->size = {4, 1};
  // After a quarter turn the 4 by 1 box reaches 2 units up and down but 0.5 to each side, so 1.8
  // is inside along y and outside along x.
  box->transform()->SetEulerAngles({0, 0, 90});
  EXPECT_TRUE(box->OverlapPoint({0, 1.8f}));
  EXPECT_FALSE(box->OverlapPoint({1.8f, 0}));
  auto* circle = Make<CircleCollider2D>("Circle", {10, 0, 0});
  circle->transform()->SetLocalScale({3, 1, 1});
  // The point is 1.4 from the centre, so the circle has to grow with the x scale of 3 although the
  // y scale stays at 1.
  EXPECT_TRUE(circle->OverlapPoint({11.4f, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({11.4f, 0}), circle);
  // The query covers x from 1 to 9. The turned box ends at 0.5, and the scaled circle reaches in
  // from the right, so one result is expected.
  EXPECT_EQ(Physics2D::OverlapCircleAll({5, 0}, 4.0f).size(), 1u);
}

TEST_F(Physics2DTest, ShapeCastFindsWhatLiesAheadAndSkipsItsOwnBody) {
  auto* mover = Make("Mover", {0, 0, 0});
  mover->gameObject()->AddComponent<Rigidbody2D>();
  // The child has no body of its own, so it belongs to the mover's. It sits right on top of the
  // mover and would be the first hit if the cast did not skip its own body.
  auto* sameBody = GameObject::Create("Part", mover->transform())->AddComponent<BoxCollider2D>();
  (void)sameBody;
  Make("Wall", {5, 0, 0});
  auto* ball = Make<CircleCollider2D>("Ball", {3, 3, 0});
  ball->radius = 0.5f;
  std::vector<RaycastHit2D> hits;
  mover->Cast({1, 0}, hits, 10.0f);
  ASSERT_EQ(Names(hits), std::vector<std::string>{"Wall"});
  // Both boxes are 1 wide, so the gap between their faces is 5 - 0.5 - 0.5 = 4. The ball's lowest
  // point is y = 2.5, above the path of this cast.
  EXPECT_NEAR(hits[0].distance, 4.0f, 1e-4f);
  // The same vector is passed again and its contents are replaced, not added to, so index 0
  // belongs to this cast.
  mover->Cast(Vector2(1, 1).normalized(), hits, 10.0f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].collider->name(), "Ball");
  RaycastHit2D one[1];
  // The array form returns the number of hits written, limited by the capacity of 1; here the
  // length of 0.5 falls short of the gap of 4.
  EXPECT_EQ(mover->Cast({1, 0}, one, 1, 0.5f), 0) << "too short to reach the wall";
}

// Being a Behaviour lets it be attached to an object, and the receiver interface delivers the
// contacts. Events are stored in the order they arrive. The exit handler accepts a null collider
// and logs it as "?", while the enter handler needs a real one.
class TriggerLog : public Behaviour, public TriggerReceiver2D {
 public:
  void OnTriggerEnter2D(Collider2D* other) override { events.push_back("enter " + other->name()); }
  void OnTriggerExit2D(Collider2D* other) override { events.push_back("exit " + (other ? other->name() : "?")); }
  std::vector<std::string> events;
};

TEST_F(Physics2DTest, TriggerContactsBeginAndEndOnceAsABodyPassesThrough) {
  auto* zone = Make("Zone", {0, 0, 0});
  zone->isTrigger = true;
  auto* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
  auto* ball = Make<CircleCollider2D>("Ball", {-3, 0, 0});
  auto* body = ball->gameObject()->AddComponent<Rigidbody2D>();
  // Without gravity the ball stays at y = 0, and one second at speed 6 carries it the 6 units from
  // one side of the zone to the other.
  body->gravityScale = 0;
  body->velocity = {6, 0};
  auto* ballLog = ball->gameObject()->AddComponent<TriggerLog>();
  StepSeconds(1.0);  // from x = -3 to x = 3 through the zone
  // One body, on the ball, is enough for both objects to be told. Staying inside over many frames
  // must not repeat the enter event.
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(Physics2DTest, DisablingAColliderEndsItsContactAtOnce) {
  auto* zone = Make("Zone", {0, 0, 0});
  zone->isTrigger = true;
  auto* log = zone->gameObject()->AddComponent<TriggerLog>();
  auto* ball = Make<CircleCollider2D>("Ball", {0, 0, 0});
  // A kinematic body does not fall, so the ball is still in the zone when it is disabled.
  ball->gameObject()->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  StepFrames(1);
  ball->SetEnabled(false);
  // Read before another frame runs, so the exit has to be sent from within SetEnabled. The two
  // frames that follow must not report it a second time.
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  StepFrames(2);
  EXPECT_EQ(log->events.size(), 2u);
}

// The two overlap from the start and one is a trigger, so the missing Rigidbody2D is what keeps
// the log empty.
TEST_F(Physics2DTest, TwoCollidersWithoutABodyNeverTrigger) {
  auto* zone = Make("Zone", {0, 0, 0});
  zone->isTrigger = true;
  auto* log = zone->gameObject()->AddComponent<TriggerLog>();
  Make("Static", {0, 0, 0});
  StepFrames(3);
  EXPECT_TRUE(log->events.empty());
}

TEST_F(Physics2DTest, RigidBodyIntegratesForcesImpulsesAndGravity) {
  struct Case {
    RigidbodyType2D type;
    Vector2 force;
    ForceMode2D mode;
    float gravityScale;
    Vector2 velocityAfterOneSecond;
  };
  // An impulse changes the velocity by force over mass, 2 / 2 = 1, and is not repeated by later
  // steps. Gravity ignores the mass, giving -9.81 after one second. A kinematic body responds to
  // neither.
  const Case cases[] = {
      {RigidbodyType2D::Dynamic, {2, 0}, ForceMode2D::Impulse, 0, {1, 0}},  // mass 2
      {RigidbodyType2D::Dynamic, {0, 0}, ForceMode2D::Force, 1, {0, -9.81f}},
      {RigidbodyType2D::Kinematic, {2, 0}, ForceMode2D::Impulse, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Body");
    auto* body = go->AddComponent<Rigidbody2D>();
    body->bodyType = c.type;
    body->mass = 2;
    body->gravityScale = c.gravityScale;
    body->AddForce(c.force, c.mode);
    // Calls the simulation directly, so the elapsed time is exactly 100 steps of 0.01 s and does
    // not depend on frames.
    for (int i = 0; i < 100; ++i) Physics2D::Simulate(0.01f);
    EXPECT_NEAR(body->velocity.x, c.velocityAfterOneSecond.x, 1e-3f);
    EXPECT_NEAR(body->velocity.y, c.velocityAfterOneSecond.y, 1e-3f);
    Object::DestroyImmediate(go);
  }
  // A force lasts for one step only: 4 N on 2 kg for 0.5 s.
  auto* body = GameObject::Create("Pushed")->AddComponent<Rigidbody2D>();
  body->gravityScale = 0;
  body->mass = 2;
  body->AddForce({4, 0});
  // The first step gives 4 / 2 * 0.5 = 1 unit of speed, and the force is then used up, so the
  // second adds nothing. Each step moves the body by its updated velocity, 0.5 + 0.5 = 1; moving
  // by the old velocity would end at 0.5.
  Physics2D::Simulate(0.5f);
  Physics2D::Simulate(0.5f);
  EXPECT_NEAR(body->velocity.x, 1.0f, 1e-5f);
  EXPECT_NEAR(body->position().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
