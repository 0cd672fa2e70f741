/*
 * Builds the hidden coin and the "+1" labels that go with it. The coin is a registered template:
 * BuildCoin fills a root with collider, pictures and clip, and hands the pictures and the
 * animation to its IngameCoin. The labels are no template; CreateCoinPlusLabels makes them at once
 * under the given parent and returns them with their tweens already wired.
 */
#include "game/art/CoinTemplates.h"

#include <string>

#include "game/play/IngameCoinControl.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIPanel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Make = engine::ui::Make;

namespace {

constexpr const char* kAtlas = "Atlas/Game";
constexpr float kCell = 0.77f;
// Below the blocks' body (0) and states (1).
constexpr int kCoinOrder = -1;
constexpr float kRiseSeconds = 0.8f;
constexpr int kCoinPlusDepth = 40;
const Color kPlusColour{1.0f, 0.82f, 0.25f, 1};

GameObject* Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector3 at, float scale) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  if (auto atlas = engine::SpriteAtlas::Load(kAtlas)) renderer->sprite = atlas->GetSharedSprite(sprite);
  renderer->sortingOrder = kCoinOrder;
  return go;
}

void BuildCoin(GameObject& root) {
  root.SetTag("Coin");
  auto* box = root.AddComponent<engine::BoxCollider>();
  // The pictures sit at the root's origin, so a coin's root marks the middle of its cell, whereas
  // a block's root marks a corner.
  box->size = {kCell, kCell, 0.2f};
  auto* coin = root.AddComponent<IngameCoin>();

  GameObject* normal = Picture(root, "Normal", "Coin", {}, 1);
  // An undrawn parent, so that the enlarged coin and its sparkle can be shown, hidden or moved as
  // one.
  GameObject* touch = GameObject::Create("Touch", root.transform());
  Picture(*touch, "Coin", "Coin", {}, 1.1f);
  Picture(*touch, "Sparkle", "Sparkle", {0.2f, 0.2f, 0}, 1);
  coin->states = {normal, touch};

  auto* anim = root.AddComponent<engine::Animation>();
  // Turned off so that the clip does not run as soon as the coin appears; it has to be started
  // through `anim`.
  anim->playAutomatically = false;
  anim->AddClipResource("LAniCoin_Get");
  coin->anim = anim;
}

}  // namespace

void CoinTemplates::Register() { engine::Templates::Register("Coin/IngameCoin", &BuildCoin); }

std::vector<engine::Ref<IngameCoinPlus>> CoinTemplates::CreateCoinPlusLabels(engine::Transform* uiParent) {
  std::vector<engine::Ref<IngameCoinPlus>> labels;
  // A panel of their own, so that they are drawn whatever lies under the parent, above the view.
  GameObject* layer = Make::Child(uiParent, "CoinPlusLabels");
  layer->AddComponent<engine::ui::UIPanel>()->SetDepth(kCoinPlusDepth);
  for (int i = 0; i < kCoinPlusLabels; i++) {
    // The label, its fade and its rise share one object, so the rise moves what fades.
    engine::ui::UILabel* label = Make::Label(layer, "CoinPlus", "+1", 44);
    label->color = kPlusColour;
    GameObject* go = label->gameObject();
    auto* plus = go->AddComponent<IngameCoinPlus>();
    plus->lblDesc = label;
    auto* alpha = go->AddComponent<engine::ui::TweenAlpha>();
    alpha->from = 1;
    alpha->to = 0;
    alpha->duration = kRiseSeconds;
    // Easing in keeps the label readable at first and leaves most of the fade to the end of the
    // 0.8 seconds.
    alpha->method = engine::ui::UITweener::Method::EaseIn;
    plus->tweenAlpha = alpha;
    auto* pos = go->AddComponent<engine::ui::TweenPosition>();
    // Starts fast and slows down, the reverse of the fade. Only the easing is chosen here; end
    // points and duration are left at the component's defaults.
    pos->method = engine::ui::UITweener::Method::EaseOut;
    plus->tweenPos = pos;
    labels.emplace_back(plus);
  }
  return labels;
}
