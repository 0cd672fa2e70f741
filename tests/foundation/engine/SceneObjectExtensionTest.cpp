/*
 * Checks helpers that switch objects on and off, name and find them, search for components, and
 * read tags and layer masks. Tests build small trees with Make, which puts a Counter on what it
 * creates; the enable and disable counts then show whether a switch reached the engine, where the
 * flags alone would not. Several tests go on changing one tree, so later expectations depend on
 * the states left by earlier steps.
 */
#include "foundation/engine/SceneObjectExtension.h"

#include "foundation/engine/TransformExtension.h"
#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;
using namespace foundation_test;
using engine::GameObject;

namespace {

class SceneObjectExtensionTest : public SceneTest {};

TEST_F(SceneObjectExtensionTest, ToggleActiveTouchesOnlyTheOwnFlagAndOnlyOnChange) {
  // ownFlag and parentActive set up the child and its parent, target is what the helper is asked
  // for, and ownAfter is the child's own flag afterwards. The counts can stay at zero although the
  // flag changed: with the parent off, neither fourth nor fifth case alters the state in the
  // hierarchy, so no callback runs.
  struct Case {
    bool ownFlag, parentActive, target;
    bool ownAfter;
    int enables, disables;  // counted after set-up
  };
  const Case cases[] = {
      {true, true, true, true, 0, 0},     // already on: no engine call, no enable
      {true, true, false, false, 0, 1},   //
      {false, true, true, true, 1, 0},    //
      {true, false, false, false, 0, 0},  // switched off under an inactive parent
      {false, false, true, true, 0, 0},   // switched on, still inactive in the hierarchy
  };
  for (const auto& c : cases) {
    GameObject* parent = Make("Parent");
    GameObject* go = Make("Child", parent);
    go->SetActive(c.ownFlag);
    parent->SetActive(c.parentActive);
    Counter* k = C(go);
    // Creation and the two SetActive calls above already move the counters, so the baseline is
    // taken here and the expectations compare differences. In the third case set-up has disabled
    // the child once, and that must not count.
    int e0 = k->enables, d0 = k->disables;
    SceneObjectExtension::ToggleActive(go, c.target);
    EXPECT_EQ(go->activeSelf(), c.ownAfter);
    EXPECT_EQ(k->enables - e0, c.enables);
    EXPECT_EQ(k->disables - d0, c.disables);
    engine::Object::DestroyImmediate(parent);
  }
}

// An active object goes off and on again, giving one disable and one enable, while an inactive one
// just ends up on. The disable count is compared without a baseline because nothing has switched
// the object off before the first Flush.
TEST_F(SceneObjectExtensionTest, FlushPassesThroughInactiveOnceOrSwitchesOn) {
  GameObject* go = Make("A");
  Counter* k = C(go);
  int e0 = k->enables;
  SceneObjectExtension::Flush(go);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(k->enables - e0, 1);
  EXPECT_EQ(k->disables, 1);

  go->SetActive(false);
  SceneObjectExtension::Flush(go);
  EXPECT_TRUE(go->activeSelf());
  // Called without a target on an object that is on, the helper switches it off.
  SceneObjectExtension::ToggleActive(go);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_THROW(SceneObjectExtension::Flush(nullptr), NullReferenceError);
}

// With index 2 of five items, onlyOne picks item 2 alone, and without it the run 0 to 2 is picked.
// reversed gives the complement, so the last case leaves items 3 and 4 on. The items are not reset
// between cases, so a call has to switch items both on and off to match.
TEST_F(SceneObjectExtensionTest, ToggleItemsModesOverFiveItems) {
  struct Case {
    bool onlyOne, reversed;
    std::vector<bool> active;
  };
  const Case cases[] = {{true, false, {false, false, true, false, false}},
                        {true, true, {true, true, false, true, true}},
                        {false, false, {true, true, true, false, false}},
                        {false, true, {false, false, false, true, true}}};
  std::vector<GameObject*> items;
  for (int i = 0; i < 5; i++) items.push_back(Make("Item"));
  for (const auto& c : cases) {
    SceneObjectExtension::ToggleItems(items, 2, c.onlyOne, c.reversed);
    for (int i = 0; i < 5; i++) EXPECT_EQ(items[i]->activeSelf(), c.active[i]) << i;
  }
  std::vector<Counter*> behaviours;
  for (auto* go : items) behaviours.push_back(C(go));
  // The behaviour version acts on the game objects that own the components. The last case left
  // item 0 off, so its being on now comes from this call.
  BehaviourExtension::ToggleItems(behaviours, 0, true, false);
  EXPECT_TRUE(items[0]->activeSelf());
  EXPECT_FALSE(items[1]->activeSelf());
}

TEST_F(SceneObjectExtensionTest, NamesPathsAndLayers) {
  GameObject* root = Make("Root");
  GameObject* panel = Make("Panel", root);
  GameObject* button = Make("Button", panel);
  GameObject* hidden = Make("Hidden", panel);
  hidden->SetActive(false);
  EXPECT_EQ(SceneObjectExtension::GetFullName(root), "Root");
  // Names run from the root down, joined by slashes, and include the object itself.
  EXPECT_EQ(SceneObjectExtension::GetFullName(button), "Root/Panel/Button");
  EXPECT_EQ(TransformExtension::GetFullName(button->transform()), "Root/Panel/Button");

  EXPECT_EQ(SceneObjectExtension::FindSceneObject(root, "Panel/Button"), button);
  EXPECT_EQ(SceneObjectExtension::FindSceneObject(root, "Button"), button);  // by the children search
  // The starting object can be found by its own name, so a search is not limited to descendants.
  EXPECT_EQ(SceneObjectExtension::FindSceneObject(root, "Root"), root);
  EXPECT_EQ(SceneObjectExtension::FindSceneObject(root, "Nothing"), nullptr);

  SceneObjectExtension::SetLayer(root, 5);
  EXPECT_EQ(button->layer(), 5);
  EXPECT_EQ(hidden->layer(), 0);  // inactive descendants keep their layer
}

TEST_F(SceneObjectExtensionTest, ComponentQueriesSearchInTheirOrder) {
  // The root gets no Counter, unlike the objects from Make, so a search starting here has to go
  // down to its children.
  GameObject* root = GameObject::Create("Root");
  GameObject* a = Make("A", root);
  GameObject* b = Make("B", root);
  GameObject* a1 = Make("A1", a);
  EXPECT_EQ(SceneObjectExtension::GetFirst<Counter>(root), C(a));  // first child, depth first
  a->SetActive(false);
  EXPECT_EQ(SceneObjectExtension::GetFirst<Counter>(root), C(b));  // inactive ones skipped
  a->SetActive(true);

  // The predicate turns down A's counter, and the search goes on to A1 before B because it
  // finishes a branch before moving to the next sibling.
  EXPECT_EQ(SceneObjectExtension::GetFirst<Counter>(root, std::function<bool(Counter*)>(
                                                              [&](Counter* c) { return c != C(a); })),
            C(a1));
  auto all = SceneObjectExtension::GetAll<Counter>(a);
  EXPECT_EQ(all, (std::vector<Counter*>{C(a), C(a1)}));  // its own component once
  EXPECT_EQ(ComponentExtension::GetAll<Counter>(root->transform()).size(), 3u);

  // Without the second argument just the object itself is looked at. With true the parents are
  // searched too, beginning with the object: A1 gets its own Counter although A has one as well,
  // and the Marker is found two levels up.
  EXPECT_EQ(SceneObjectExtension::Get<Counter>(root), nullptr);
  EXPECT_EQ(SceneObjectExtension::Get<Counter>(a1, true), C(a1));
  root->AddComponent<Marker>();
  EXPECT_EQ(SceneObjectExtension::Get<Marker>(a1, true), root->GetComponent<Marker>());
  root->SetActive(false);
  // The flag decides whether inactive objects count. With the root off, its Marker is found when
  // the flag is true and passed over when it is false.
  EXPECT_EQ(SceneObjectExtension::GetComponentInParent<Marker>(a1, false), nullptr);
  EXPECT_EQ(SceneObjectExtension::GetComponentInParent<Marker>(a1, true), root->GetComponent<Marker>());
  root->SetActive(true);

  EXPECT_TRUE(SceneObjectExtension::Has<Marker>(root));
  // An existing component is returned as it is; a new one is added when there is none, as the last
  // line of the test shows.
  Marker* m = SceneObjectExtension::GetOrAddComponent<Marker>(root);
  EXPECT_EQ(m, root->GetComponent<Marker>());
  SceneObjectExtension::SafeDestroyComponent<Marker>(root);
  EXPECT_FALSE(SceneObjectExtension::Has<Marker>(root));
  SceneObjectExtension::SafeDestroyComponent<Marker>(root);  // none left: nothing
  EXPECT_NE(SceneObjectExtension::GetOrAddComponent<Marker>(root), nullptr);
}

TEST_F(SceneObjectExtensionTest, ActiveTestsAreNullSafe) {
  GameObject* parent = Make("P");
  GameObject* go = Make("C", parent);
  EXPECT_TRUE(SceneObjectUtil::GetActive(go));
  EXPECT_TRUE(SceneObjectUtil::GetActive(C(go)));
  // For a behaviour both its own enabled flag and the state of its object matter. Here the object
  // is still active, so the disabled flag alone gives false.
  C(go)->SetEnabled(false);
  EXPECT_FALSE(SceneObjectUtil::GetActive(C(go)));
  parent->SetActive(false);
  // The child's own flag is still on; the inactive parent makes the answer false.
  EXPECT_FALSE(SceneObjectUtil::GetActive(go->transform()));
  // The casts choose the overload, since a bare nullptr would not say which pointer type is meant.
  EXPECT_FALSE(SceneObjectUtil::GetActive(static_cast<GameObject*>(nullptr)));
  EXPECT_FALSE(SceneObjectUtil::GetActive(static_cast<engine::Behaviour*>(nullptr)));
}

TEST_F(SceneObjectExtensionTest, TagsAndLayerMasks) {
  GameObject* parent = Make("P");
  GameObject* x = Make("X", parent);
  GameObject* y = Make("Y");
  GameObject* z = Make("Z", parent);
  for (auto* go : {x, y, z}) go->SetTag("Coin");
  z->SetActive(false);
  // Three objects carry the tag, but Z is inactive, which leaves X and Y. Limiting the search to
  // the parent then drops Y, which is a root.
  EXPECT_EQ(Finder::GetTransformWithTag("Coin").size(), 2u);
  EXPECT_EQ(Finder::GetTransformWithTag("Coin", parent->transform()),
            (std::vector<engine::Transform*>{x->transform()}));

  // Layer numbers wrap at 32, so 33 tests bit 1: it is set in 0b10 and clear in 0b01.
  EXPECT_TRUE(LayerExtension::Contains(0b10, 33));
  EXPECT_FALSE(LayerExtension::Contains(0b01, 33));
  // Bit 31 is the sign bit and makes the mask negative, so the test has to be for non-zero, not
  // for greater than zero.
  EXPECT_TRUE(LayerExtension::Contains(1 << 31, 31));
  x->SetLayer(4);
  EXPECT_TRUE(LayerExtension::Contains(1 << 4, x));
  EXPECT_TRUE(LayerExtension::Contains(1 << 4, C(x)));
}

}  // namespace
