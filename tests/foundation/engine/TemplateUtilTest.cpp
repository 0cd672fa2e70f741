/*
 * Checks how templates and assets are loaded by path, cloned and placed, and how plain objects and
 * primitives are made or looked up. SetUp registers two templates by name with builder functions,
 * which stand behind the later Instantiate and CreateSceneObject calls. Failures matter as much as
 * successes: a missing asset is logged, and then depending on the helper gives an empty result or
 * an exception.
 */
#include "foundation/engine/TemplateUtil.h"

#include "foundation/engine/ResourceAssetProvider.h"
#include "foundation/runtime/Errors.h"
#include "platform/anim/Collider.h"
#include "platform/engine/Templates.h"
#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;
using engine::GameObject;
using engine::Vector3;

namespace {

class TemplateUtilTest : public foundation_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The builder fills in the root it is given, so a Label child on a clone proves that it ran.
    // The registry is static and outlives a test, which is why TearDown clears it.
    engine::Templates::Register("UI/Toast", [](GameObject& root) {
      GameObject::Create("Label", root.transform());
    });
    engine::Templates::Register("Box", [](GameObject&) {});
  }
  void TearDown() override {
    engine::Templates::Clear();
    SceneTest::TearDown();
  }
};

TEST_F(TemplateUtilTest, LoadLogsEmptyAndMissingPaths) {
  EXPECT_EQ(TemplateUtil::Load<engine::TextAsset>(""), nullptr);
  // An empty path and a path that finds nothing are logged in different words, and both give null
  // instead of throwing.
  EXPECT_TRUE(LogContains("[KORVI::TemplateUtil] Load:: res="));
  EXPECT_EQ(TemplateUtil::Load<engine::TextAsset>("No/Such"), nullptr);
  EXPECT_TRUE(LogContains("[KORVI::TemplateUtil] Load:: not loaded, res=No/Such"));
  EXPECT_FALSE(TemplateUtil::LoadTemplate("No/Such"));
  // On success LoadTemplate hands back the path itself, as a checked key for later use.
  EXPECT_EQ(TemplateUtil::LoadTemplate("UI/Toast"), "UI/Toast");
}

TEST_F(TemplateUtilTest, ClonesAreNamedAfterTheTemplateAndPlacedInTheWorld) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  // Position and rotation are in world space: under a parent at x = 10, the clone still ends up at
  // x = 1, so its local x is -9. The name is the last part of the path.
  GameObject* toast = TemplateUtil::Instantiate("UI/Toast", parent->transform(), {1, 2, 3}, {0, 90, 0});
  EXPECT_EQ(toast->name(), "Toast");
  EXPECT_EQ(toast->transform()->parent(), parent->transform());
  EXPECT_EQ(toast->transform()->position(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(toast->transform()->rotation() == engine::Quaternion::Euler(0, 90, 0));
  EXPECT_NE(toast->transform()->Find("Label"), nullptr);

  GameObject* box = TemplateUtil::Instantiate("Box");
  // A live object can serve as the template as well. The copy keeps the plain name, with no suffix
  // added.
  GameObject* copy = TemplateUtil::Instantiate(box, parent->transform(), {5, 0, 0});
  EXPECT_EQ(copy->name(), "Box");
  EXPECT_EQ(copy->transform()->position(), (Vector3{5, 0, 0}));

  // Here a missing template is an error for the caller, while LoadTemplate just returns an empty
  // result. The message is logged before the exception leaves.
  EXPECT_THROW(TemplateUtil::Instantiate("No/Such"), ArgumentError);
  EXPECT_TRUE(LogContains("not loaded, res=No/Such"));
}

TEST_F(TemplateUtilTest, GetOrCreateTransformFindsOrMakesObjects) {
  engine::Transform* c1 = TemplateUtil::GetOrCreateTransform("a/b/c");
  // Just the last part of the path becomes the name, and the new object is a root.
  EXPECT_EQ(c1->gameObject()->name(), "c");
  EXPECT_EQ(c1->parent(), nullptr);
  engine::Transform* c2 = TemplateUtil::GetOrCreateTransform("a/b/c");
  EXPECT_NE(c1, c2);  // the path's upper levels are never made, so it never matches
  // Two objects named c exist by now, and the lookup gives the first one made.
  EXPECT_EQ(TemplateUtil::GetOrCreateTransform("c"), c1);

  GameObject* parent = GameObject::Create("P");
  GameObject* hidden = GameObject::Create("Hidden", parent->transform());
  hidden->SetActive(false);
  // A child of the given parent is found even while it is inactive, so no second Hidden is made.
  EXPECT_EQ(TemplateUtil::GetOrCreateTransform("Hidden", parent->transform()), hidden->transform());
  engine::Transform* made = TemplateUtil::GetOrCreateTransform("New", parent->transform());
  EXPECT_EQ(made->parent(), parent->transform());
  EXPECT_EQ(TemplateUtil::GetOrCreateTransform("New", parent->transform()), made);

  // Renaming never creates: an unknown name gives null, and a known one returns the renamed
  // transform.
  EXPECT_EQ(TemplateUtil::RenameTransform("Missing", "X"), nullptr);
  EXPECT_EQ(TemplateUtil::RenameTransform("P", "Q"), parent->transform());
  EXPECT_EQ(parent->name(), "Q");

  GameObject* e = TemplateUtil::CreateEmpty("", parent->transform(), {1, 1, 1}, {});
  // An empty name falls back to a default one.
  EXPECT_EQ(e->name(), "GameObject");
  EXPECT_EQ(e->transform()->position(), (Vector3{1, 1, 1}));
}

TEST_F(TemplateUtilTest, ResourceProviderLogsAndCreates) {
  EXPECT_EQ(ResourceAssetProvider::Load<engine::TextAsset>(""), nullptr);
  EXPECT_TRUE(LogContains("[NOMRA::ResourceAssetProvider] Load:: name="));
  EXPECT_EQ(ResourceAssetProvider::Load<engine::TextAsset>("", "Folder"), nullptr);
  EXPECT_TRUE(LogContains("[NOMRA::ResourceAssetProvider] Load:: path=Folder, name="));
  EXPECT_EQ(ResourceAssetProvider::Load<engine::TextAsset>("Nope", "Folder"), nullptr);
  EXPECT_TRUE(LogContains("[NOMRA::ResourceAssetProvider] Load:: not loaded, path=Folder, name=Nope"));

  GameObject* parent = GameObject::Create("P");
  // The folder comes after the name and is joined in front of it, so this asks for the registered
  // "UI/Toast".
  GameObject* toast = ResourceAssetProvider::CreateSceneObject(parent->transform(), "Toast", "UI");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->name(), "Toast");
  EXPECT_EQ(toast->transform()->parent(), parent->transform());
  // Unlike TemplateUtil::Instantiate, a template that is not found gives null here, so callers
  // have to check the result.
  EXPECT_EQ(ResourceAssetProvider::CreateSceneObject("Nothing"), nullptr);
}

}  // namespace

namespace {
TEST_F(TemplateUtilTest, PrimitivesShareOneMeshPerKind) {
  // The mesh store is static and may already hold a cube from earlier use. The check below
  // therefore allows a growth of zero or one; two cubes must not add two meshes.
  size_t before = TemplateUtil::primitiveMeshCount();
  GameObject* a = TemplateUtil::CreatePrimitive(PrimitiveType::Cube);
  GameObject* b = TemplateUtil::CreatePrimitive(PrimitiveType::Cube);
  EXPECT_EQ(a->name(), "Cube");
  EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh, b->GetComponent<MeshFilter>()->sharedMesh);
  EXPECT_NE(a->GetComponent<MeshRenderer>(), nullptr);
  // A collider is added just on request, by the second argument, as for the sphere below.
  EXPECT_EQ(a->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_LE(TemplateUtil::primitiveMeshCount(), before + 1);
  StepFrames(1);  // the temporary object that made the mesh is gone
  EXPECT_EQ(GameObject::Find("Cube"), a);
  GameObject* ball = TemplateUtil::CreatePrimitive(PrimitiveType::Sphere, true);
  EXPECT_NE(ball->GetComponent<engine::SphereCollider>(), nullptr);
}
}  // namespace
