#include "game/art/TutorialTemplates.h"

#include <memory>
#include <string>

#include "game/play/TutorialCoin.h"
#include "game/play/TutorialHint.h"
#include "game/screens/common/EdgeBar.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UITexture.h"
#include "ui/localization/LocalizedText.h"

using engine::GameObject;
using engine::Vector3;
namespace Make = engine::ui::Make;
namespace ui = engine::ui;

namespace {

// Over the game view's own panels and under the first popup's (the popup
// control's DEPTH_BASE): a popup opened while an overlay is up is drawn over
// it and takes its own touches, and the back key closes that popup first.
constexpr int kOverlayDepth = 9;
constexpr int kBoxWidth = 560;
constexpr int kBoxHeight = 240;
const engine::Color32 kDim(40, 28, 24, 110);
const engine::Color kText(120 / 255.0f, 72 / 255.0f, 64 / 255.0f, 1);

// The overlay object: its own panel over the view, a backdrop, the message
// box at `boxAt` and the pointer's tip at `pointerAt` (both relative to the
// overlay's origin). Returns the overlay's root with btnClose set.
template <class Tutorial>
Tutorial* Build(engine::Transform* parent, const std::string& name, const char* messageKey, Vector3 boxAt,
                Vector3 pointerAt) {
  GameObject* root = Make::Child(parent, name);
  root->AddComponent<ui::UIPanel>()->SetDepth(kOverlayDepth);
  auto* dim = Make::Child(root, "Backdrop")->AddComponent<ui::UITexture>();
  dim->mainTexture = std::make_shared<engine::Texture2D>(1, 1);
  dim->mainTexture->Fill(kDim);
  dim->mainTexture->Apply();
  dim->SetDimensions(engine::kDesignWidth * 3, engine::kDesignHeight * 3);
  dim->raycastTarget = true;

  ui::UISprite* box = Make::At(Make::Sprite(root, "Box", "Popup_Frame", {kBoxWidth, kBoxHeight}), boxAt.x, boxAt.y);
  box->raycastTarget = true;
  ui::UILabel* text = Make::At(Korvi::Localized(Make::Label(box, "lblDesc", "", 32), messageKey), 0, 40);
  text->color = kText;
  text->overflowMethod = ui::Overflow::ShrinkContent;
  text->SetDimensions(kBoxWidth - 60, 120);
  ui::UIButton* close = Make::At(Make::Button(box, "btnClose", "Button_Green", {200, 80}, nullptr), 0, -70);
  Korvi::Localized(Make::Label(close, "Label", "", 32), "@common.ok");
  Make::At(Make::Sprite(root, "Pointer", "Tutorial_Pointer"), pointerAt.x, pointerAt.y);

  auto* tutorial = root->AddComponent<Tutorial>();
  tutorial->btnClose = close;
  return tutorial;
}

}  // namespace

TutorialHint* TutorialTemplates::CreateTutorialHint(engine::Transform* parent) {
  // The hint button sits at the bottom right of the game view, on its bottom
  // bar: the overlay is a bottom bar as well, so the pointer follows the button when the bar is lifted.
  TutorialHint* tutorial =
      Build<TutorialHint>(parent, "TutorialHint", "Tutorial_Hint_Desc", {0, -200, 0}, {250, -460, 0});
  EdgeBar::Attach(tutorial->gameObject(), Korvi::UISpan::SpanType::bottom);
  return tutorial;
}

TutorialCoin* TutorialTemplates::CreateTutorialCoin(engine::Transform* parent) {
  // Its coin lies on the bottom row's second cell, left of the screen's
  // centre: the message leans right to stay on the screen, and the pointer's
  // tip stops at the coin's top edge.
  return Build<TutorialCoin>(parent, "TutorialCoin", "Tutorial_Coin_Desc", {120, 300, 0}, {0, 40, 0});
}
