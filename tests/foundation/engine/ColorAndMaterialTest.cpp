/*
 * Tests colour arithmetic, extraction of dominant colours from textures, and the cache that swaps
 * renderer materials for visual effects. The colour tests are pure calculations or work on small
 * textures with known pixel counts. The material tests run in a scene and follow one shared
 * manager, which registers an object's renderers, shows cloned materials and later restores the
 * base ones. What they check is which material object is shown, not just how it looks.
 */
#include <gtest/gtest.h>

#include "foundation/engine/ColorHelpers.h"
#include "foundation/engine/MaterialCache.h"
#include "foundation/runtime/Errors.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;
using engine::GameObject;

namespace {

// Compares each channel with a small tolerance, because the conversions accumulate float rounding.
void ExpectColor(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-5);
  EXPECT_NEAR(a.g, b.g, 1e-5);
  EXPECT_NEAR(a.b, b.b, 1e-5);
  EXPECT_NEAR(a.a, b.a, 1e-5);
}

TEST(ColorHelpers, DarkenLightenMixAndBytes) {
  // Darken subtracts 0.2 from each colour channel and stops at 0; Lighten adds 0.2 and stops at 1.
  // Alpha is left alone.
  ExpectColor(ColorExtension::Darken({0.1f, 0.5f, 1, 0.7f}), {0, 0.3f, 0.8f, 0.7f});
  ExpectColor(ColorExtension::Lighten({0.9f, 0.5f, 0, 1}), {1, 0.7f, 0.2f, 1});
  ExpectColor(ColorUtil::GetColor(255, 0, 0, 0.5f), {1, 0, 0, 0.5f});
  // The ratio is the weight of the first colour: 0.25 of black and 0.75 of white give 0.75.
  ExpectColor(ColorUtil::MixColor(Color::black(), Color::white(), 0.25f), {0.75f, 0.75f, 0.75f, 1});
  // A channel of 0.5 is 127.5 on the byte scale and rounds up to 128, which is 80 in hex.
  EXPECT_EQ(ColorExtension::ToHex({1, 0.5f, 0, 1}), "#FF8000");
  EXPECT_EQ(ColorThief::ColorToHex(Color32(10, 171, 255, 0)), "#0AABFF");
}

TEST(ColorHelpers, HslConversions) {
  struct Case {
    Color rgb;
    ColorHSL hsl;
  };
  // Hue may be negative: for red 1, green 0, blue 0.5 it is 60 * (0 - 0.5) / 1 = -30, and it is
  // not shifted to 330.
  const Case cases[] = {{{1, 0, 0.5f}, {-30, 1, 0.5f}},
                        {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
                        {{0, 1, 0}, {120, 1, 0.5f}},
                        {{0.2f, 0.4f, 0.8f}, {220, 0.6f, 0.5f}}};
  for (const auto& c : cases) {
    ColorHSL h = ColorUtil::RGBToHSL(c.rgb);
    EXPECT_NEAR(h.h, c.hsl.h, 1e-3);
    EXPECT_NEAR(h.s, c.hsl.s, 1e-5);
    EXPECT_NEAR(h.l, c.hsl.l, 1e-5);
  }
  ExpectColor(ColorUtil::HSLToRGB(0, 1, 0.5f), {1, 0, 0, 1});
  ExpectColor(ColorUtil::HSLToRGB({220, 0.6f, 0.5f}), {0.2f, 0.4f, 0.8f, 1});
  // With zero saturation the hue has no effect, and each channel equals the lightness.
  ExpectColor(ColorUtil::HSLToRGB(77, 0, 0.3f), {0.3f, 0.3f, 0.3f, 1});
}

TEST(ColorThief, ColorTestTolerance) {
  // The difference is averaged over red, green and blue: 255 of 765 is 33.3 percent, so 34 accepts
  // and 33 rejects. Alpha differs in the first pair and does not count.
  EXPECT_TRUE(ColorThief::ColorTest(Color32(255, 0, 0, 255), Color32(0, 0, 0, 0), 34));
  EXPECT_FALSE(ColorThief::ColorTest(Color32(255, 0, 0, 255), Color32(0, 0, 0, 255), 33));
  // Saturation is (max - min) / max, here (200 - 50) / 200. Black has a max of 0 and must give 0
  // instead of dividing by it.
  EXPECT_DOUBLE_EQ(ColorThief::GetColorSaturation(Color32(200, 100, 50, 255)), 0.75);
  EXPECT_EQ(ColorThief::GetColorSaturation(Color32(0, 0, 0, 255)), 0);
}

TEST(ColorThief, DominantColoursOfRedBlueAndTranslucentGreen) {
  engine::Texture2D t(10, 10);
  std::vector<Color32> px;
  for (int i = 0; i < 60; i++) px.emplace_back(255, 0, 0, 255);
  for (int i = 0; i < 30; i++) px.emplace_back(0, 0, 255, 255);
  for (int i = 0; i < 10; i++) px.emplace_back(0, 255, 0, 128);
  t.SetPixels32(px);
  auto colors = ColorThief::GetColors32FromImage(&t, 5, 10, 1, 100);
  ASSERT_TRUE(colors);
  // Colours come ordered by pixel count, 60 red before 30 blue. The half-transparent green pixels
  // are left out.
  EXPECT_EQ(*colors, (std::vector<Color32>{Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)}));
  auto hex = ColorThief::GetHexColorsFromImage(&t, 1, 10, 1, 100);
  EXPECT_EQ(*hex, std::vector<std::string>{"#FF0000"});

  // The first result stays the caller's own after a second call.
  engine::Texture2D other(1, 1);
  other.SetPixel32(0, 0, Color32(1, 2, 3, 255));
  auto second = ColorThief::GetColors32FromImage(&other, 5, 10, 1, 100);
  EXPECT_EQ(colors->size(), 2u);
  EXPECT_EQ(second->size(), 1u);

  engine::Texture2D clear(2, 2);
  // A texture with no usable pixels gives an empty result, while a null texture or a limit of 0
  // throws.
  EXPECT_FALSE(ColorThief::GetColors32FromImage(&clear, 5, 10, 1, 100));
  try {
    ColorThief::GetColors32FromImage(nullptr, 5, 10, 1, 100);
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Texture null");
  }
  try {
    ColorThief::GetColors32FromImage(&t, 0, 10, 1, 100);
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "maxColorAmount must be higher than 0");
  }
}

TEST(ColorThief, UnitingAddsToEverySimilarKeptEntry) {
  using CA = ColorThief::ColorAmount;
  std::vector<std::shared_ptr<CA>> in{std::make_shared<CA>(CA{Color32(100, 0, 0, 255), 5}),
                                      std::make_shared<CA>(CA{Color32(160, 0, 0, 255), 3}),
                                      std::make_shared<CA>(CA{Color32(130, 0, 0, 255), 2})};
  auto out = ColorThief::UniteSimilarColors(in, 5);  // 130 is within 5 % of both, 100 and 160 are not
  ASSERT_EQ(out.size(), 2u);
  // The middle entry's 2 is added to both neighbours, giving 5 + 2 and 3 + 2. The amounts then sum
  // to 12, although only 10 went in.
  EXPECT_EQ(out[0]->amount, 7);
  EXPECT_EQ(out[1]->amount, 5);
  EXPECT_EQ(out[0], in[0]);  // the same record, not a copy
}

TEST(ColorThief, RemoveBorderClearsTheConnectedBackground) {
  engine::Texture2D t(6, 6);
  t.Fill(Color32(255, 255, 255, 255));
  // A 2 by 2 black block in the centre leaves 36 - 4 = 32 white pixels connected to the edge.
  for (int y = 2; y < 4; y++)
    for (int x = 2; x < 4; x++) t.SetPixel32(x, y, Color32(0, 0, 0, 255));
  ColorThief::RemoveBorder(&t, Color32(255, 255, 255, 255), 10);
  int cleared = 0, black = 0;
  for (Color32 c : t.GetPixels32()) {
    // Cleared pixels also have zero colour channels, so alpha is what separates them from the
    // black block.
    cleared += c == Color32(0, 0, 0, 0);
    black += c == Color32(0, 0, 0, 255);
  }
  EXPECT_EQ(cleared, 32);
  EXPECT_EQ(black, 4);
  EXPECT_THROW(ColorThief::RemoveBorder(nullptr, Color32(), 10), ArgumentError);
}

class MaterialCacheTest : public foundation_test::SceneTest {
 protected:
  // Each object gets its own material, so a change seen on one cannot come from sharing with
  // another.
  GameObject* WithRenderer(const char* name) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->material = engine::Material::Create("Sprites/Default");
    r->material->name = "Base";
    return go;
  }
  static engine::Renderer* R(GameObject* go) { return go->GetComponent<engine::Renderer>(); }
};

TEST_F(MaterialCacheTest, ShaderStatesFollowTheCalls) {
  auto* m = MaterialCacheManager::instance();
  EXPECT_EQ(MaterialCacheManager::instance(), m);
  GameObject* obj = WithRenderer("Obj");
  auto base = R(obj)->material;

  m->SetGray(obj);
  auto gray = R(obj)->material;
  EXPECT_EQ(gray->name, "Base_Clone");
  EXPECT_EQ(gray->look(), engine::DrawLook::Grayscale);
  m->SetGray(obj);
  EXPECT_EQ(R(obj)->material, gray);  // one clone, shown again

  m->SetAlpha(obj, 0.3f);  // keeps the gray shader
  EXPECT_EQ(R(obj)->material, gray);
  EXPECT_FLOAT_EQ(gray->color.a, 0.3f);
  // Full alpha shows the base material again, dropping the gray look too, but the object stays
  // registered.
  m->SetAlpha(obj, 1);
  EXPECT_EQ(R(obj)->material, base);
  EXPECT_TRUE(m->IsRegistered(obj));

  m->SetBrightness(obj, 0.5f);
  auto lit = R(obj)->material;
  // Brightness needs a different shader and so a different clone. The factor lands in the colour
  // channels, and alpha stays 1.
  EXPECT_NE(lit, gray);
  EXPECT_EQ(lit->shader->name, "KORVI/UnlitAlpha");
  ExpectColor(lit->color, {0.5f, 0.5f, 0.5f, 1});

  m->SetTint(obj, {1, 0, 0, 1});
  EXPECT_EQ(R(obj)->material->look(), engine::DrawLook::Tint);
  EXPECT_EQ(R(obj)->material->drawColor(), (Color{1, 0, 0, 1}));
  m->SetWhite(obj, 0.4f);
  EXPECT_EQ(R(obj)->material->look(), engine::DrawLook::White);

  // Unlike full alpha, this also ends the registration.
  m->RevertMaterial(obj);
  EXPECT_EQ(R(obj)->material, base);
  EXPECT_FALSE(m->IsRegistered(obj));
  m->RevertMaterial(obj);  // unregistered: nothing
}

TEST_F(MaterialCacheTest, ObjectsWithoutRenderersAndLaterRenderers) {
  auto* m = MaterialCacheManager::instance();
  GameObject* empty = GameObject::Create("Empty");
  m->SetGray(empty);
  m->SetAlpha(empty, 0.5f);
  EXPECT_FALSE(m->IsRegistered(empty));
  // Effects quietly skip an object without renderers, but SetMaterial requires a registered one
  // and throws.
  EXPECT_THROW(m->SetMaterial(empty, nullptr), KeyNotFoundError);

  GameObject* obj = WithRenderer("Obj");
  m->SetGray(obj);
  GameObject* late = WithRenderer("Late");
  late->transform()->SetParent(obj->transform());
  auto lateMaterial = R(late)->material;
  m->SetTint(obj, Color::red());  // re-registers, collecting the late renderer too
  EXPECT_NE(R(late)->material, lateMaterial);
  // The object is already registered, so SetAlpha works on the renderers collected earlier and
  // does not search the children again.
  m->SetAlpha(obj, 0.5f);
  GameObject* later = WithRenderer("Later");
  later->transform()->SetParent(obj->transform());
  auto laterMaterial = R(later)->material;
  m->SetAlpha(obj, 0.2f);
  EXPECT_EQ(R(later)->material, laterMaterial);  // added after registration: keeps its own
}

TEST_F(MaterialCacheTest, DestroyedTargetsDoNotStayRegistered) {
  auto* m = MaterialCacheManager::instance();
  GameObject* obj = WithRenderer("Obj");
  m->SetGray(obj);
  EXPECT_EQ(m->registeredCount(), 1u);
  engine::Object::DestroyImmediate(obj);
  m->SetGray(WithRenderer("Other"));
  // The count would be 2 if the destroyed object were kept. Its entry is gone by the time another
  // object has been registered.
  EXPECT_EQ(m->registeredCount(), 1u);
}

TEST_F(MaterialCacheTest, SortingLayerComponentAppliesOnStart) {
  GameObject* a = WithRenderer("A");
  GameObject* b = WithRenderer("B");
  GameObject* holder = GameObject::Create("Holder");
  auto* s = holder->AddComponent<RendererSortingLayer>();
  s->target = R(a);
  s->targets = {R(b)};
  s->sortingLayer = "Default";
  s->sortingOrderInLayer = 7;
  // The component applies its settings when it starts, so they are filled in before this first
  // frame. Both the single target and the list must receive the order.
  StepFrames(1);
  EXPECT_EQ(R(a)->sortingOrder, 7);
  EXPECT_EQ(R(b)->sortingOrder, 7);
}

}  // namespace
