#include "app/SplashScenes.h"

#include <cstddef>
#include <functional>
#include <vector>

#include "game/flows/SceneSplash.h"
#include "game/flows/SceneSplashLight.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "ui/localization/LocalizedText.h"

using namespace engine;
namespace Make = engine::ui::Make;

namespace {

// Decodes assets that a later frame needs, one a frame, in frames that have
// little else to do, so that no single frame of the start-up carries several
// decodes. What it loads stays in the assets' own caches.
class AssetWarmer : public Behaviour {
 public:
  std::vector<std::function<void()>> loads;
  void Update() override {
    if (next_ < loads.size()) loads[next_++]();
  }

 private:
  std::size_t next_ = 0;
};

void Warm(std::vector<std::function<void()>> loads) {
  GameObject::Create("AssetWarmer")->AddComponent<AssetWarmer>()->loads = std::move(loads);
}

void BuildLight() {
  // The splash draws from both atlases: one is decoded in this scene's first
  // frame, which draws nothing, the other in the splash's own.
  Warm({[] { SpriteAtlas::Load(Make::kUIAtlas); }});
  auto* light = GameObject::Create("SceneSplashLight")->AddComponent<SceneSplashLight>();
  light->sceneName = SplashScenes::kSplashSceneName;
}

void BuildSplash() {
  GameObject* uiRoot = ui::UIRoot::CreateWithCamera(engine::LayerMask::kUI);
  auto* background = Make::Sprite(uiRoot, "Background", "Fill_White", {kDesignWidth, kDesignHeight});
  background->color = Color(250 / 255.0f, 236 / 255.0f, 214 / 255.0f, 1);
  auto* cat = Make::Sprite(uiRoot, "Cat", SpriteAtlas::Load("Atlas/Game"), "Cat_001", {154 * 3, 77 * 3});
  cat->SetDepth(2);
  auto* name = Make::At(Korvi::Localized(Make::Label(uiRoot, "lblTitle", "", 72), "Title_Name"), 0, -260);
  name->font = Font::Load("Fonts/FontRef_Header");
  name->color = Color(120 / 255.0f, 72 / 255.0f, 64 / 255.0f, 1);
  auto* loading = Make::At(Make::Sprite(uiRoot, "loading", "Loading_Mark", {96, 96}), 0, -480);
  loading->SetDepth(3);

  // The lobby starts with its music; its decode waits in the splash's idle frames.
  Warm({[] {
    if (const SoundKitItem* music = SoundKit::Shared().FindItem("BGM_Main")) AudioClip::Load(music->resource);
  }});
  auto* splash = GameObject::Create("SceneSplash")->AddComponent<SceneSplash>();
  splash->loading = loading->gameObject();
}

}  // namespace

void SplashScenes::Register() {
  SceneManager::RegisterScene(kLightSceneName, &BuildLight);
  SceneManager::RegisterScene(kSplashSceneName, &BuildSplash);
}
