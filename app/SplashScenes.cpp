#include "app/SplashScenes.h"

#include "game/flows/SceneSplash.h"
#include "game/flows/SceneSplashLight.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Font.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"

using namespace engine;
namespace Make = engine::ui::Make;

namespace {

constexpr int kUILayer = 5;  // the engine's built-in "UI" layer

void BuildLight() {
  auto* light = GameObject::Create("SceneSplashLight")->AddComponent<SceneSplashLight>();
  light->sceneName = SplashScenes::kSplashSceneName;
}

void BuildSplash() {
  GameObject* uiRoot = ui::UIRoot::CreateWithCamera(kUILayer);
  auto* background = Make::Sprite(uiRoot, "Background", "Fill_White", {kDesignWidth, kDesignHeight});
  background->color = Color(250 / 255.0f, 236 / 255.0f, 214 / 255.0f, 1);
  auto* cat = Make::Sprite(uiRoot, "Cat", SpriteAtlas::Load("Atlas/Game"), "Cat_001", {154 * 3, 77 * 3});
  cat->SetDepth(2);
  auto* name = Make::At(Make::Label(uiRoot, "lblTitle", ui::Localization::Get("Title_Name"), 72), 0, -260);
  name->font = Font::Load("Fonts/FontRef_Header");
  name->color = Color(120 / 255.0f, 72 / 255.0f, 64 / 255.0f, 1);
  auto* loading = Make::At(Make::Sprite(uiRoot, "loading", "Loading_Mark", {96, 96}), 0, -480);
  loading->SetDepth(3);

  auto* splash = GameObject::Create("SceneSplash")->AddComponent<SceneSplash>();
  splash->loading = loading->gameObject();
}

}  // namespace

void SplashScenes::Register() {
  SceneManager::RegisterScene(kLightSceneName, &BuildLight);
  SceneManager::RegisterScene(kSplashSceneName, &BuildSplash);
}
