/*
 * Checks transform helpers that change one component of a position, scale or rotation, switch
 * objects on and off, and turn or scale an object about a point. Parents are moved or switched off
 * on purpose, so that local and world values, or own and inherited states, come apart. The
 * expected numbers follow from that set-up.
 */
#include "foundation/engine/TransformExtension.h"

#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;
using namespace foundation_test;
using engine::GameObject;
using engine::Vector3;

namespace {

class TransformExtensionTest : public SceneTest {};

TEST_F(TransformExtensionTest, ComponentSettersKeepTheOtherComponents) {
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* go = GameObject::Create("A", parent->transform());
  auto* tf = go->transform();
  tf->SetLocalPosition({3, 4, 5});
  TransformExtension::SetLocalPositionZ(tf, 100);
  // The local z is replaced and the rest kept; the parent's x of 10 shows in the world position
  // alone.
  EXPECT_EQ(tf->localPosition(), (Vector3{3, 4, 100}));
  EXPECT_EQ(tf->position(), (Vector3{13, 4, 100}));

  GameObject* b = GameObject::Create("B");
  TransformExtension::AddPosition(b->transform(), {1, 2, 3});
  EXPECT_EQ(b->transform()->position(), (Vector3{1, 2, 3}));
  TransformExtension::AddLocalScaleY(b->transform(), 1);
  TransformExtension::SetLocalScaleX(b->transform(), 4);
  // Add works on the current value, 1 + 1 = 2, and Set overwrites, so x is 4.
  EXPECT_EQ(b->transform()->localScale(), (Vector3{4, 2, 1}));

  b->transform()->SetEulerAngles({10, 20, 30});
  TransformExtension::SetRotationY(b->transform(), 90);
  EXPECT_TRUE(b->transform()->rotation() == engine::Quaternion::Euler(10, 90, 30));
}

TEST_F(TransformExtensionTest, ToggleActiveTestsTheHierarchyState) {
  struct Case {
    bool ownFlag, parentActive, target, ownAfter;
  };
  // The target is compared with the state in the hierarchy, not with the own flag. Under an
  // inactive parent a hide finds the object already inactive and leaves its flag on, so it will
  // show again with the parent. SceneObjectExtension::ToggleActive clears the flag in that case.
  const Case cases[] = {
      {true, true, false, false}, {true, true, true, true},   {false, true, false, false},
      {false, true, true, true},  {true, false, false, true},  // a hide under an inactive parent does nothing
      {true, false, true, true},  {false, false, true, true}, {false, false, false, false},
  };
  for (const auto& c : cases) {
    GameObject* parent = Make("P");
    GameObject* go = Make("C", parent);
    go->SetActive(c.ownFlag);
    parent->SetActive(c.parentActive);
    TransformExtension::ToggleActive(go->transform(), c.target);
    EXPECT_EQ(go->activeSelf(), c.ownAfter) << c.ownFlag << c.parentActive << c.target;
    engine::Object::DestroyImmediate(parent);
  }
}

TEST_F(TransformExtensionTest, FlushReEnablesAnActiveObjectOnce) {
  GameObject* parent = Make("P");
  GameObject* go = Make("C", parent);
  Counter* k = C(go);
  int e0 = k->enables;
  // The object ends as active as before, so just the counters show that it went off and on.
  TransformExtension::Flush(go->transform());
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_EQ(k->disables, 1);
  EXPECT_EQ(k->enables - e0, 1);

  go->SetActive(false);
  TransformExtension::Flush(go->transform());
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(TransformExtensionTest, PlacementHelpers) {
  GameObject* go = GameObject::Create("A");
  auto* tf = go->transform();
  // A short direction gives no turn at all, while a longer one along x turns the forward z axis by
  // 90 degrees about y.
  EXPECT_TRUE(TransformExtension::LookRotation(tf, {0.3f, 0, 0.1f}) == engine::Quaternion::identity());
  EXPECT_TRUE(TransformExtension::LookRotation(tf, {5, 0, 0}) == engine::Quaternion::Euler(0, 90, 0));

  tf->SetLocalPosition({3, 1, 0});
  tf->SetLocalScale({1, 1, 1});
  // The distance from the pivot grows by the ratio: x goes to 1 + (3 - 1) * 2 = 5, and y, level
  // with the pivot, stays at 1.
  TransformExtension::ScaleAround(tf, {1, 1, 0}, {2, 5, 1});  // the x ratio 2 on every axis
  EXPECT_EQ(tf->localPosition(), (Vector3{5, 1, 0}));
  EXPECT_EQ(tf->localScale(), (Vector3{2, 5, 1}));
  // An x scale of zero allows no ratio, as it would be a division by zero, and the position must
  // stay where it was.
  tf->SetLocalScale({0, 1, 1});
  TransformExtension::ScaleAround(tf, {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(tf->localPosition(), (Vector3{5, 1, 0}));
}

}  // namespace
