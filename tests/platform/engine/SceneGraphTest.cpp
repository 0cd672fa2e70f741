// Objects, transforms, weak handles, destruction, finding and scenes.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SceneGraphTest : public EngineTest {};

struct Marker : Behaviour {};
struct OtherMarker : Behaviour {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(SceneGraphTest, ARefReadsNullOnceItsObjectIsDestroyed) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  Ref<Marker> component(go->AddComponent<Marker>());
  Object::Destroy(go);
  EXPECT_EQ(ref.get(), go) << "deferred: still there for the rest of the frame";
  EXPECT_TRUE(go->IsDestroying());
  StepFrames(1);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_TRUE(ref.expired());
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->name(), MissingReferenceError);

  GameObject* now = GameObject::Create("B");
  Ref<GameObject> immediate(now);
  Object::DestroyImmediate(now);
  EXPECT_EQ(immediate, nullptr);
}

TEST_F(SceneGraphTest, DestroyingAComponentLeavesTheObjectAndATransformCannotBeDestroyed) {
  GameObject* go = GameObject::Create("A");
  auto* m = go->AddComponent<Marker>();
  Ref<Marker> ref(m);
  Object::DestroyImmediate(m);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  Object::DestroyImmediate(go->transform());
  EXPECT_TRUE(LogContains("not permitted"));
  EXPECT_NE(go->transform(), nullptr);
}

TEST_F(SceneGraphTest, DelayedDestroyWaitsForScaledTime) {
  Ref<GameObject> ref(GameObject::Create("A"));
  Object::Destroy(ref.get(), 0.5f);
  StepSeconds(0.4);
  EXPECT_TRUE(ref);
  StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(SceneGraphTest, FindsByTypeNamePathAndTagActiveOnlyOrIncludingInactive) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* button = GameObject::Create("Button", panel->transform());
  button->SetTag("Box");
  button->AddComponent<Marker>();
  GameObject* hidden = GameObject::Create("Hidden", root->transform());
  hidden->SetTag("Box");
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);

  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr) << "a path starts at a top-level object";
  EXPECT_EQ(root->transform()->Find("Hidden"), hidden->transform()) << "child lookup includes inactive";
  EXPECT_EQ(root->transform()->Find("Panel/Nope"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Box"), button);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Box").size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(Object::FindObjectOfType<OtherMarker>(true), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), button->GetComponent<Marker>());
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(button->GetComponentInParent<Transform>(), button->transform());
  EXPECT_EQ(hidden->GetComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInParent<Marker>(true), hidden->GetComponent<Marker>());
}

TEST_F(SceneGraphTest, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
  GameObject* a = GameObject::Create("A");
  a->transform()->SetLocalPosition({10, 0, 0});
  a->transform()->SetLocalScale({2, 2, 2});
  a->transform()->SetLocalEulerAngles({0, 0, 90});
  GameObject* b = GameObject::Create("B");
  b->transform()->SetLocalPosition({10, 2, 0});

  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->position(), {10, 2, 0});
  ExpectNear(b->transform()->localPosition(), {1, 0, 0});  // 2 up in the world is 1 along A's rotated, doubled x
  ExpectNear(b->transform()->lossyScale(), {1, 1, 1});

  GameObject* c = GameObject::Create("C");
  c->transform()->SetLocalPosition({1, 0, 0});
  c->transform()->SetParent(a->transform(), false);
  ExpectNear(c->transform()->localPosition(), {1, 0, 0});
  ExpectNear(c->transform()->position(), {10, 2, 0});

  // A cycle is refused.
  a->transform()->SetParent(c->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_TRUE(LogContains("SetParent refused"));
}

TEST_F(SceneGraphTest, ChildrenKeepTheirOrderAndSiblingMovesClamp) {
  GameObject* p = GameObject::Create("P");
  std::vector<GameObject*> kids;
  for (const char* n : {"a", "b", "c"}) kids.push_back(GameObject::Create(n, p->transform()));
  auto order = [&] {
    std::string s;
    for (int i = 0; i < p->transform()->childCount(); ++i) s += p->transform()->GetChild(i)->name();
    return s;
  };
  EXPECT_EQ(order(), "abc");
  kids[0]->transform()->SetAsLastSibling();
  EXPECT_EQ(order(), "bca");
  kids[0]->transform()->SetSiblingIndex(-5);
  EXPECT_EQ(order(), "abc");
  kids[2]->transform()->SetSiblingIndex(1);
  EXPECT_EQ(order(), "acb");
  EXPECT_EQ(kids[2]->transform()->GetSiblingIndex(), 1);
  EXPECT_THROW(p->transform()->GetChild(3), std::out_of_range);
  kids[1]->transform()->SetParent(nullptr);
  EXPECT_EQ(order(), "ac");
}

TEST_F(SceneGraphTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
  GameObject* sleeping = GameObject::Create("Sleeping");
  sleeping->SetActive(false);
  GameObject* child = GameObject::Create("Child");
  struct Counter : Behaviour {
    int disables = 0;
    void OnDisable() override { ++disables; }
  };
  auto* c = child->AddComponent<Counter>();
  child->transform()->SetParent(sleeping->transform());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(c->disables, 1);
}

TEST_F(SceneGraphTest, LoadingASceneKeepsOnlyObjectsMarkedToStay) {
  int built = 0;
  SceneManager::RegisterScene("Lobby", [&] {
    ++built;
    GameObject::Create("LobbyRoot");
  });
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject* keptChild = GameObject::Create("KeptChild", keeper->transform());
  Object::DontDestroyOnLoad(keptChild);  // marks the root
  Ref<GameObject> leaver(GameObject::Create("Leaver"));
  Ref<GameObject> kept(keeper);

  SceneManager::LoadScene("Lobby");  // between frames: at once
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(leaver);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lobby");
  EXPECT_EQ(keeper->scene().name, "DontDestroyOnLoad");
  EXPECT_NE(GameObject::Find("LobbyRoot"), nullptr);

  SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(LogContains("'Nowhere' couldn't be loaded"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lobby");
}

TEST_F(SceneGraphTest, ALeadingSlashFindsOnlyTopLevelObjects) {
  // A child named like its top-level parent is what a slip in the path walk
  // would find instead of the parent.
  GameObject* root = GameObject::Create("Canvas");
  GameObject* sameName = GameObject::Create("Canvas", root->transform());
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* nested = GameObject::Create("Panel", sameName->transform());

  EXPECT_EQ(GameObject::Find("/Canvas"), root);
  EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
  EXPECT_EQ(GameObject::Find("/Canvas/Canvas/Panel"), nested);
  EXPECT_EQ(GameObject::Find("/Panel"), nullptr) << "Panel is no top-level object";
  root->SetActive(false);
  EXPECT_EQ(GameObject::Find("/Canvas"), nullptr) << "inactive objects are not found";
}

TEST_F(SceneGraphTest, ASceneLoadAskedDuringAFrameHappensAtItsEnd) {
  SceneManager::RegisterScene("Next", [] { GameObject::Create("NextRoot"); });
  struct Loader : Behaviour {
    bool sawOldSceneAfterAsking = false;
    void Update() override {
      SceneManager::LoadScene("Next");
      sawOldSceneAfterAsking = SceneManager::GetActiveScene().name != "Next";
    }
  };
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  Ref<Loader> ref(loader);
  bool asyncDone = false;
  StepFrames(1);
  EXPECT_FALSE(ref) << "the old scene's objects are gone";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
  auto again = [&]() -> Task<> {
    co_await SceneManager::LoadSceneAsync("Next");
    asyncDone = true;
  };
  again().Forget();
  EXPECT_FALSE(asyncDone);
  StepFrames(1);
  EXPECT_TRUE(asyncDone);
}

TEST_F(SceneGraphTest, InstanceIdsAreUniqueAndStable) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  int id = a->GetInstanceID();
  EXPECT_NE(id, b->GetInstanceID());
  EXPECT_NE(a->transform()->GetInstanceID(), id);
  a->SetName("Renamed");
  EXPECT_EQ(a->GetInstanceID(), id);
}

TEST_F(SceneGraphTest, WorldPlacementFollowsEveryChangeOfAnAncestor) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  GameObject* c = GameObject::Create("C", b->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  ExpectNear(c->transform()->position(), {1, 0, 0});  // computed, and cached
  a->transform()->SetLocalPosition({0, 10, 0});
  ExpectNear(c->transform()->position(), {1, 10, 0});
  b->transform()->SetLocalScale({3, 3, 3});
  ExpectNear(c->transform()->position(), {3, 10, 0});
  a->transform()->SetLocalEulerAngles({0, 0, 90});
  ExpectNear(c->transform()->position(), {0, 13, 0});
  GameObject* d = GameObject::Create("D");
  d->transform()->SetLocalPosition({100, 0, 0});
  b->transform()->SetParent(d->transform(), false);
  ExpectNear(c->transform()->position(), {103, 0, 0});
  c->transform()->SetPosition({0, 0, 0});
  ExpectNear(c->transform()->localPosition(), {-100.0f / 3, 0, 0});
}

namespace {
// Kinds of component found through a base at another place than the component's own: an
// interface beside it, and the component itself behind another base.
struct Listener {
  virtual ~Listener() = default;
  virtual int Heard() const = 0;
};
struct Padding {
  virtual ~Padding() = default;
  char bytes[40] = {};
};
struct Quiet : Behaviour {};
struct Hearing : Quiet, Listener {
  int Heard() const override { return 1; }
};
struct PaddedHearing : Padding, Behaviour, Listener {
  int Heard() const override { return 2; }
};
}  // namespace

TEST_F(SceneGraphTest, FindingAComponentByKindAnswersWhatADynamicCastAnswersEveryTime) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = GameObject::Create("o" + std::to_string(i));
    go->AddComponent<Quiet>();
    if (i != 1) go->AddComponent<Hearing>();
    go->AddComponent<PaddedHearing>();
    go->AddComponent<Marker>();
    objects.push_back(go);
  }
  // Twice over: the second round answers from what the first worked out.
  for (int round = 0; round < 2; ++round)
    for (GameObject* go : objects) {
      SCOPED_TRACE(go->name() + " round " + std::to_string(round));
      std::vector<Listener*> expected;
      for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        EXPECT_EQ(ComponentCast<Listener>(c), dynamic_cast<Listener*>(c));
        EXPECT_EQ(ComponentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c));
        EXPECT_EQ(ComponentCast<Hearing>(c), dynamic_cast<Hearing*>(c));
        if (auto* l = dynamic_cast<Listener*>(c)) expected.push_back(l);
      }
      EXPECT_EQ(go->GetComponents<Listener>(), expected);
      ASSERT_NE(go->GetComponent<Listener>(), nullptr);
      EXPECT_EQ(go->GetComponent<Listener>()->Heard(), go->name() == "o1" ? 2 : 1);
      PaddedHearing* padded = nullptr;
      for (int i = 0; i < go->componentCount() && !padded; ++i)
        padded = dynamic_cast<PaddedHearing*>(go->GetComponentAt(i));
      EXPECT_EQ(go->GetComponent<PaddedHearing>(), padded);
      EXPECT_EQ(go->GetComponent<OtherMarker>(), nullptr);
    }
  EXPECT_EQ(ComponentCast<Listener>(nullptr), nullptr);
}
