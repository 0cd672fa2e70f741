#include "shell/popup/PopupLayout.h"

#include <algorithm>

#include "platform/engine/DesignSize.h"
#include "platform/render/Font.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

using engine::GameObject;
using engine::Transform;
namespace ui = engine::ui;
namespace Make = engine::ui::Make;

namespace PopupLayout {
namespace {

constexpr int kTitleHeight = 88;
constexpr int kTitleMaxWidth = 440;
/// The ribbon's painted ends, which the title text keeps clear of.
constexpr int kTitleEnds = 52;
constexpr int kTitleFontSize = 40;
/// How much lower than a quarter of its height over the frame's top edge the ribbon hangs.
constexpr float kTitleDrop = 10;
constexpr int kButtonWidth = 240;
constexpr int kButtonHeight = 96;
constexpr int kButtonGap = 24;
constexpr int kButtonFontSize = 36;

ui::UIWidget* TouchSwallower(GameObject* go) {
  auto* w = go->AddComponent<ui::UIWidget>();
  w->SetDimensions(engine::kDesignWidth * 2, engine::kDesignHeight * 2);
  w->raycastTarget = true;
  return w;
}

engine::Vector2Int FrameSize(const Transform* frame) {
  const auto* w = frame->gameObject()->GetComponent<ui::UIWidget>();
  return w ? engine::Vector2Int{w->width(), w->height()} : engine::Vector2Int{};
}

/// A label centred on `parent` that shrinks its text into width x height.
ui::UILabel* FittedLabel(Transform* parent, std::string text, int fontSize, int width, int height) {
  ui::UILabel* label = Make::Label(parent, "Label", std::move(text), fontSize);
  label->overflowMethod = ui::Overflow::ShrinkContent;
  label->alignment = ui::LabelAlignment::Center;
  label->maxLineCount = 1;
  label->SetDimensions(width, height);
  return label;
}

}  // namespace

GameObject* CreatePopupObject(Transform* parent, const std::string& name, int frameWidth, int frameHeight,
                              bool animated) {
  GameObject* popup = Make::Child(parent, name);
  popup->AddComponent<ui::UIPanel>();
  TouchSwallower(Make::Child(popup, "Backdrop"));

  ui::UISprite* body = Make::Sprite(popup, "Frame", "Popup_Frame", {frameWidth, frameHeight});
  body->raycastTarget = true;
  if (animated) {
    // The fade is the popup panel's, so that the panels inside it (a list's) fade with the frame.
    auto* alpha = popup->AddComponent<ui::TweenAlpha>();
    alpha->from = 0;
    alpha->to = 1;
    alpha->duration = kOpenSeconds;
    alpha->SetEnabled(false);
    auto* scale = body->gameObject()->AddComponent<ui::TweenScale>();
    scale->from = engine::Vector3(0.8f, 0.8f, 1);
    scale->to = engine::Vector3(1, 1, 1);
    scale->duration = kOpenSeconds;
    scale->method = ui::UITweener::Method::EaseOut;
    scale->SetEnabled(false);
  }
  popup->SetActive(false);
  return popup;
}

Transform* Frame(GameObject* popup) { return popup ? popup->transform()->Find("Frame") : nullptr; }

GameObject* CreateBlock(Transform* parent) {
  GameObject* block = Make::Child(parent, "Block");
  auto* panel = block->AddComponent<ui::UIPanel>();
  panel->SetDepth(5000);
  TouchSwallower(block);
  block->SetActive(false);
  return block;
}

ui::UILabel* Title(Transform* frame, std::string text) {
  const engine::Vector2Int size = FrameSize(frame);
  const int width = std::min(kTitleMaxWidth, size.x - 2 * kMargin);
  // The ribbon overlaps the frame's top edge a little, as a banner pinned to it; its text stays on the frame.
  ui::UISprite* ribbon = Make::At(Make::Sprite(frame, "Title", "Popup_Title", {width, kTitleHeight}), 0,
                                  size.y / 2.0f - kTitleHeight / 4.0f - kTitleDrop);
  ui::UILabel* label =
      FittedLabel(ribbon->transform(), std::move(text), kTitleFontSize, width - 2 * kTitleEnds, kTitleHeight - 24);
  label->font = engine::Font::Load("Fonts/FontRef_Header");
  return label;
}

std::vector<ui::UIButton*> ButtonRow(Transform* frame, const std::vector<RowButton>& buttons) {
  std::vector<ui::UIButton*> made;
  if (buttons.empty()) return made;
  const engine::Vector2Int size = FrameSize(frame);
  const int count = static_cast<int>(buttons.size());
  const int width = std::min(kButtonWidth, (size.x - 2 * kMargin - kButtonGap * (count - 1)) / count);
  const float y = -size.y / 2.0f + kMargin + kButtonHeight / 2.0f;
  for (int i = 0; i < count; ++i) {
    const RowButton& b = buttons[i];
    const float x = (i - (count - 1) / 2.0f) * (width + kButtonGap);
    ui::UIButton* button = Make::At(Make::Button(frame, b.name, b.sprite, {width, kButtonHeight}, b.onClick), x, y);
    // Nudged up a little: the sprite's darker lip is at its bottom.
    Make::At(FittedLabel(button->transform(), b.text, kButtonFontSize, width - 2 * kCaptionPadding, kButtonHeight - 32),
             0, 3);
    made.push_back(button);
  }
  return made;
}

ui::ScrollList List(Transform* frame, int rowHeight) {
  const engine::Vector2Int size = FrameSize(frame);
  const float top = size.y / 2.0f - kTitleBand, bottom = -size.y / 2.0f + kButtonBand;
  const engine::Vector2Int view{size.x - 2 * kMargin, static_cast<int>(top - bottom)};
  ui::UISprite* inset = Make::At(Make::Sprite(frame, "ListInset", "Panel_Inner", view), 0, (top + bottom) / 2);
  // The list lies on the inset, so its rows draw above it.
  return Make::ScrollList(inset, "List", view, rowHeight);
}

}  // namespace PopupLayout
