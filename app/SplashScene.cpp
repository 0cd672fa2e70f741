/*
 * Builds a simple splash screen in code and animates it. RegisterScene stores a builder under the
 * scene's name; run for that scene, it makes the UI root with its camera, a screen object carrying
 * the SplashView, and the widgets under it. It hands the cat's transform and rest height to the
 * view, and Update moves the cat from those two values.
 */
#include "app/SplashScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"

using namespace engine;

namespace {

constexpr int kUILayer = 5;  // the engine's built-in "UI" layer

GameObject* Child(GameObject* parent, const std::string& name, Vector3 position) {
  GameObject* go = GameObject::Create(name, parent->transform());
  go->SetLayer(kUILayer);
  go->transform()->SetLocalPosition(position);
  return go;
}

// A flat-coloured area: a texture of one pixel stretched over the widget.
void AddColourBlock(GameObject* parent, const std::string& name, Vector3 position, int width, int height,
                    Color32 colour, int depth) {
  auto* block = Child(parent, name, position)->AddComponent<ui::UITexture>();
  block->mainTexture = std::make_shared<Texture2D>(1, 1);
  block->mainTexture->Fill(colour);
  block->mainTexture->Apply();
  block->SetDimensions(width, height);
  block->SetDepth(depth);
}

}  // namespace

void SplashView::RegisterScene() {
  SceneManager::RegisterScene(kSceneName, [] {
    GameObject* root = ui::UIRoot::CreateWithCamera(kUILayer);
    GameObject* screen = Child(root, "Splash", {});
    screen->AddComponent<ui::UIPanel>();
    auto* view = screen->AddComponent<SplashView>();
    ui::UICamera::SetFallThrough(screen);

    AddColourBlock(screen, "Background", {}, kDesignWidth, kDesignHeight, Color32(250, 236, 214, 255), 0);
    constexpr int kFloorHeight = 460;
    // The y is the block's centre: half of 460 minus half the design height, which puts the lower
    // edge of the centred floor on the bottom edge of the screen.
    AddColourBlock(screen, "Floor", {0, (kFloorHeight - kDesignHeight) / 2.0f, 0}, kDesignWidth, kFloorHeight,
                   Color32(238, 214, 186, 255), 1);

    GameObject* cat = Child(screen, "Cat", {0, 40, 0});
    auto* sprite = cat->AddComponent<ui::UISprite>();
    sprite->SetAtlas(SpriteAtlas::Load("Atlas/Game"));
    sprite->SetSpriteName("Cat_001");
    sprite->SetDimensions(154 * 3, 77 * 3);
    sprite->SetDepth(2);
    view->cat = cat->transform();
    // Must equal the y given to the cat above, or the first Update makes it jump.
    view->catRestY = 40;

    auto* title = Child(screen, "Title", {0, -300, 0})->AddComponent<ui::UILabel>();
    title->font = Font::Load("Fonts/FontRef_Header");
    title->SetFontSize(72);
    title->SetDimensions(kDesignWidth, 120);
    title->color = Color(120 / 255.0f, 72 / 255.0f, 64 / 255.0f, 1);
    title->SetText("Cushion");
    title->SetDepth(3);
  });
}

void SplashView::Update() {
  Transform* t = cat.get();
  if (!t) return;
  Vector3 p = t->localPosition();
  // Works from the rest height, not the last position, so rounding never adds up. The offset is a
  // whole number from -6 to 6 and repeats about every 3.14 seconds: at time 0.5, 6 * sin(1) is
  // about 5.05, rounded to 5, so a rest height of 40 gives 45.
  p.y = catRestY + static_cast<float>(std::lround(6.0 * std::sin(Time::time() * 2.0)));
  t->SetLocalPosition(p);
}

void SplashView::OnKey(KeyCode key) {
  if (key == KeyCode::Escape) Application::Quit();
}
