/*
 * Holds one builder function for each toast template and registers them under their paths. Both
 * builders start from Strip, which makes the shared look, and then add the toast component that
 * decides how the toast ends.
 */
#include "ui/toast/ToastTemplates.h"

#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "ui/anim/AnimationEndListener.h"
#include "ui/toast/ToastMessage.h"

namespace Korvi {

namespace ui = engine::ui;
namespace Make = engine::ui::Make;
using engine::GameObject;

namespace {

// Used both as the root's position and as the animated toast's pos, so the place the layer gives
// it and the one its Show sets agree.
constexpr engine::Vector3 kShownAt{0, -60, 0};

/// The strip on the toast's own object and the message label above it.
ui::UILabel* Strip(GameObject& root) {
  root.transform()->SetLocalPosition(kShownAt);
  auto* strip = root.AddComponent<ui::UISprite>();
  strip->SetAtlas(engine::SpriteAtlas::Load(Make::kUIAtlas));
  strip->SetSpriteName("Panel_Inner");
  strip->type = ui::SpriteType::Sliced;
  // Stacked toasts are 100 apart by default, so strips 88 high leave a gap of 12.
  strip->SetDimensions(560, 88);
  strip->color = engine::Color(0.16f, 0.12f, 0.1f, 0.92f);
  ui::UILabel* label = Make::Label(&root, "lblMessage", "", 32);
  label->color = engine::Color::white();
  return label;
}

void PlainToast(GameObject& root) {
  ui::UILabel* label = Strip(root);
  root.AddComponent<ToastMessage>()->lblMessage = label;
}

void AnimatedToast(GameObject& root) {
  ui::UILabel* label = Strip(root);
  auto* anim = root.AddComponent<engine::Animation>();
  // Playback is left to the toast's Show, which also times the end from the same moment.
  anim->playAutomatically = false;
  // The clip is set only if the resource yielded a state.
  if (auto* state = anim->AddClipResource(ToastTemplates::ANIMATION_CLIP)) anim->SetClip(state->clip);
  auto* listener = root.AddComponent<AnimationEndListener>();
  listener->anim = anim;
  auto* toast = root.AddComponent<ToastMessageAnim>();
  toast->lblMessage = label;
  toast->anim = listener;
  toast->pos = kShownAt;
}

}  // namespace

void ToastTemplates::Register() {
  engine::Templates::Register(PLAIN, PlainToast);
  engine::Templates::Register(ANIMATED, AnimatedToast);
}

}  // namespace Korvi
