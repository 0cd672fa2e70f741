/*
 * Builds the navigation framework's backdrops, loading cover and scene fade in code. Register ties
 * each template path to a builder function, which receives an object and adds the components to
 * it. The cover and the fade are wired to their controllers through a tween that is disabled here
 * and started by the controller later.
 */
#include "ui/navigation/NavigationTemplates.h"

#include "platform/anim/Collider2D.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"
#include "ui/navigation/LoadingController.h"
#include "ui/navigation/TranstionController.h"

namespace Korvi {

namespace ui = engine::ui;
namespace Make = engine::ui::Make;
using engine::GameObject;

namespace {

constexpr engine::Vector2Int kFullScreen{engine::kDesignWidth, engine::kDesignHeight};

/// A full-screen sprite of the fill colour on `go` itself, taking touches.
ui::UISprite* Fill(GameObject& go, engine::Color color) {
  auto* sprite = go.AddComponent<ui::UISprite>();
  sprite->SetAtlas(engine::SpriteAtlas::Load(Make::kUIAtlas));
  sprite->SetSpriteName(NavigationTemplates::FILL_SPRITE);
  sprite->SetDimensions(kFullScreen.x, kFullScreen.y);
  sprite->color = color;
  sprite->raycastTarget = true;
  return sprite;
}

// Sprite, button and collider all sit on the root, so the whole backdrop is one touchable object.
// Even the fully transparent backdrop gets them and takes touches.
void Backdrop(GameObject& root, engine::Color color) {
  Fill(root, color);
  auto* button = root.AddComponent<ui::UIButton>();
  // A backdrop keeps its look when touched.
  button->hover = button->pressed = color;
  // No time is spent on a colour change between button states.
  button->duration = 0;
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->size = engine::Vector2(static_cast<float>(kFullScreen.x), static_cast<float>(kFullScreen.y));
}

// The fade runs from 0 to 1 in 0.25 seconds. LoadingController plays it forward for Opening and in
// reverse for Closing, so from must stay the hidden end and to the shown end.
void LoadingCover(GameObject& root) {
  auto* panel = root.AddComponent<ui::UIPanel>();
  panel->SetDepth(NavigationTemplates::LOADING_DEPTH);
  GameObject* mask = Make::Child(&root, "Mask");
  Fill(*mask, engine::Color(0.1f, 0.07f, 0.06f, 0.85f));
  auto* fade = root.AddComponent<ui::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.25f;
  // Stays off until LoadingController plays it.
  fade->SetEnabled(false);
  ui::UISprite* icon = Make::Sprite(&root, "widLoading", "Icon_Retry", {96, 96});
  icon->SetDepth(1);
  auto* spin = icon->gameObject()->AddComponent<ui::TweenRotation>();
  spin->from = engine::Vector3(0, 0, 0);
  // One full turn each second. The end angle looks the same as the start, so the loop shows no
  // jump.
  spin->to = engine::Vector3(0, 0, -360);
  spin->duration = 1;
  spin->style = ui::UITweener::Style::Loop;
  auto* cover = root.AddComponent<LoadingController>();
  cover->animMask = fade;
  cover->widLoading = icon;
  // UINavigationController activates the cover before it starts the opening animation.
  root.SetActive(false);
}

// The colours set here are only the starting setup: TranstionController writes from, to and
// duration anew for every fade.
void Transition(GameObject& root) {
  auto* panel = root.AddComponent<ui::UIPanel>();
  panel->SetDepth(NavigationTemplates::TRANSITION_DEPTH);
  GameObject* fill = Make::Child(&root, "Fade");
  Fill(*fill, engine::Color(0, 0, 0, 0));
  auto* tween = fill->AddComponent<ui::TweenColor>();
  tween->from = engine::Color(0, 0, 0, 0);
  tween->to = engine::Color(0, 0, 0, 1);
  tween->SetEnabled(false);
  auto* transition = root.AddComponent<TranstionController>();
  transition->tweenColor = tween;
  root.SetActive(false);
}

}  // namespace

// The three backdrops share one builder and differ only in the alpha of their black: 0, 0.5 and
// 0.85.
void NavigationTemplates::Register() {
  engine::Templates::Register(TRANSPARENT_BACKDROP, [](GameObject& go) { Backdrop(go, engine::Color(0, 0, 0, 0)); });
  engine::Templates::Register(GRAY_BACKDROP, [](GameObject& go) { Backdrop(go, engine::Color(0, 0, 0, 0.5f)); });
  engine::Templates::Register(BLACK_BACKDROP, [](GameObject& go) { Backdrop(go, engine::Color(0, 0, 0, 0.85f)); });
  engine::Templates::Register(LOADING_COVER, LoadingCover);
  engine::Templates::Register(TRANSITION, Transition);
}

}  // namespace Korvi
