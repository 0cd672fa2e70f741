#pragma once
// Panels of the navigation framework on the headless UI: panel types filled
// into PanelTemplates in memory (a 400 x 300 panel with a white body, with or
// without an opening tween), the start-up templates registered, and a
// navigation controller on the UI root over a scene-root panel.

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"
#include "shell/popup/PopupLayout.h"
#include "tests/ui/UITestBase.h"
#include "ui/navigation/NavigationTemplates.h"
#include "ui/navigation/PanelTemplates.h"
#include "ui/navigation/SceneInfos.h"
#include "ui/navigation/UINavigationController.h"
#include "ui/navigation/UIPanelController.h"

class NavigationTest : public UITest {
 public:
  static constexpr int kPanelWidth = 400, kPanelHeight = 300;
  static constexpr engine::Color kRootColor{0.2f, 0.4f, 1, 1};

  void SetUp() override {
    UITest::SetUp();
    Korvi::NavigationTemplates::Register();
    Korvi::PanelTemplates::instance().templates.clear();
    Korvi::SceneInfos::instance().scenes.clear();
    Korvi::SceneInfos::instance().titleSceneType.clear();
    auto& backdrops = Korvi::PanelBackdropTemplates::instance();
    backdrops.table.clear();
    backdrops.items = {{"Transparent", Korvi::NavigationTemplates::TRANSPARENT_BACKDROP},
                       {"Gray", Korvi::NavigationTemplates::GRAY_BACKDROP},
                       {"Black", Korvi::NavigationTemplates::BLACK_BACKDROP}};
  }

  /// Fills the panel into `go`: a 400 x 300 panel rect with a white body; with
  /// `tween` seconds above 0 the body fades in over that time.
  static Korvi::UIPanelController* BuildPanel(engine::GameObject& go, const Korvi::UIPanelControllerConfig& config,
                                              float tween, engine::Color body = engine::Color::white(),
                                              engine::Vector2Int size = {kPanelWidth, kPanelHeight}) {
    go.AddComponent<engine::ui::UIPanel>();
    go.AddComponent<engine::ui::UIWidget>()->SetDimensions(size.x, size.y);
    engine::ui::UISprite* sprite = engine::ui::Make::Sprite(&go, "Body", Korvi::NavigationTemplates::FILL_SPRITE, size);
    sprite->color = body;
    if (tween > 0) {
      auto* fade = sprite->gameObject()->AddComponent<engine::ui::TweenAlpha>();
      fade->from = 0;
      fade->to = 1;
      fade->duration = tween;
      fade->SetEnabled(false);
    }
    auto* panel = go.AddComponent<Korvi::UIPanelController>();
    panel->config = config;
    return panel;
  }

  /// A panel made straight under the UI root (not pushed); it wakes with `config`.
  Korvi::UIPanelController* DirectPanel(const Korvi::UIPanelControllerConfig& config, float tween) {
    engine::GameObject* go = Child("Panel", root);
    go->SetActive(false);
    Korvi::UIPanelController* panel = BuildPanel(*go, config, tween);
    go->SetActive(true);
    return panel;
  }

  /// Registers the template "Test/<type>" and lists it in PanelTemplates.
  static void AddPanelType(const std::string& type, Korvi::UIPanelControllerConfig config = {}, float tween = 0,
                           engine::Color body = engine::Color::white()) {
    const std::string path = "Test/" + type;
    engine::Templates::Register(path,
                                [config, tween, body](engine::GameObject& go) { BuildPanel(go, config, tween, body); });
    Korvi::PanelTemplates::instance().templates.push_back({type, path});
  }

  /// A full-screen blue scene-root panel under the UI root, then the controller on the UI root;
  /// `setup` sets the controller's fields before it wakes.
  Korvi::UINavigationController* MakeController(
      const std::function<void(Korvi::UINavigationController&)>& setup = nullptr,
      Korvi::UIPanelControllerConfig rootConfig = {}) {
    engine::GameObject* scenePanel = Child("RootPanel", root);
    rootPanel = BuildPanel(*scenePanel, rootConfig, 0, kRootColor, {engine::kDesignWidth, engine::kDesignHeight});
    root->SetActive(false);
    auto* nav = root->AddComponent<Korvi::UINavigationController>();
    if (setup) setup(*nav);
    root->SetActive(true);
    return nav;
  }

  /// The start-up loading cover under the UI root.
  Korvi::LoadingController* AddCover() {
    engine::GameObject* go = Korvi::UIPanelController::AddChild(root, Korvi::NavigationTemplates::LOADING_COVER);
    return go->GetComponent<Korvi::LoadingController>();
  }
  /// The start-up fade under the UI root.
  Korvi::TranstionController* AddTransition() {
    engine::GameObject* go = Korvi::UIPanelController::AddChild(root, Korvi::NavigationTemplates::TRANSITION);
    return go->GetComponent<Korvi::TranstionController>();
  }
  /// The popup manager's input block as the blocker panel.
  engine::ui::UIPanel* AddBlocker() {
    return PopupLayout::CreateBlock(root->transform())->GetComponent<engine::ui::UIPanel>();
  }

  Korvi::UIPanelController* rootPanel = nullptr;
};
