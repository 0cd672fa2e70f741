/*
 * Builds widget objects in code from small steps: Child makes the object and copies the parent's
 * layer, AddWidget puts a widget on it and takes its depth from the ancestors, and the makers on
 * top of these set the look and hook up callbacks. Depth is read from the parent chain once, at
 * creation, so a parent's widget has to exist, with its final depth, before its children are made.
 */
#include "platform/widgets/Make.h"

#include "platform/widgets/UIPanel.h"

namespace engine::ui {
namespace {

/// One above the nearest widget at or above `t` inside its panel.
int DepthUnder(const Transform* t) {
  // The widget test comes before the panel test, so an object carrying both counts as a widget.
  // Under a sprite at depth 3 the answer is 4, also through plain objects in between; meeting the
  // panel first gives 0.
  for (; t; t = t->parent()) {
    if (auto* w = t->gameObject()->GetComponent<UIWidget>()) return w->depth() + 1;
    if (t->gameObject()->GetComponent<UIPanel>()) return 0;
  }
  return 0;
}

/// The panel that draws what is made under `t`, or null.
UIPanel* PanelAbove(const Transform* t) {
  for (; t; t = t->parent())
    if (auto* p = t->gameObject()->GetComponent<UIPanel>()) return p;
  return nullptr;
}

template <class W>
W* AddWidget(GameObject* go) {
  auto* w = go->AddComponent<W>();
  // Starts at the parent, since the object already carries the new widget and would otherwise be
  // measured against itself.
  w->SetDepth(DepthUnder(go->transform()->parent()));
  return w;
}

UIWidget* TouchArea(GameObject* go, int width, int height) {
  auto* area = AddWidget<UIWidget>(go);
  area->SetDimensions(width, height);
  area->raycastTarget = true;
  return area;
}

}  // namespace

// Needs the view and grid that Make::ScrollList filled in. The walk up from a row meets the view's
// panel before any widget, so the touch area gets depth 0 and the widgets made under the row start
// at 1, above it.
GameObject* ScrollList::AddRow(const std::string& name) const {
  GameObject* row = Make::Child(grid, name);
  TouchArea(row, static_cast<int>(grid->cellWidth), static_cast<int>(grid->cellHeight));
  row->AddComponent<UIDragScrollView>()->scrollView = view;
  grid->repositionNow = true;
  return row;
}

namespace Make {

GameObject* Child(Parent parent, const std::string& name, Vector3 position) {
  GameObject* go = GameObject::Create(name, parent.transform());
  if (parent.transform()) go->SetLayer(parent.transform()->gameObject()->layer());
  go->transform()->SetLocalPosition(position);
  return go;
}

UILabel* Label(Parent parent, const std::string& name, std::string text, int fontSize) {
  auto* label = AddWidget<UILabel>(Child(parent, name));
  label->overflowMethod = Overflow::ResizeFreely;
  label->SetFontSize(fontSize);
  label->SetText(std::move(text));
  return label;
}

UISprite* Sprite(Parent parent, const std::string& name, const std::string& spriteName, Vector2Int size) {
  return Sprite(parent, name, SpriteAtlas::Load(kUIAtlas), spriteName, size);
}

UISprite* Sprite(Parent parent, const std::string& name, std::shared_ptr<SpriteAtlas> atlas,
                 const std::string& spriteName, Vector2Int size) {
  auto* sprite = AddWidget<UISprite>(Child(parent, name));
  sprite->SetAtlas(std::move(atlas));
  sprite->SetSpriteName(spriteName);
  // Can be asked for once atlas and name are both set; a null result is treated as a sprite
  // without a border.
  const engine::Sprite* s = sprite->GetAtlasSprite();
  sprite->type = s && s->hasBorder() ? SpriteType::Sliced : SpriteType::Simple;
  // Both sides must be positive: {120, 0} ignores the 120 and takes the sprite's own size.
  if (size.x > 0 && size.y > 0)
    sprite->SetDimensions(size.x, size.y);
  else
    sprite->MakePixelPerfect();
  return sprite;
}

UIButton* Button(Parent parent, const std::string& name, const std::string& spriteName, Vector2Int size,
                 EventDelegate::Callback onClick) {
  // The sprite comes first: the button reads its colour and sprite as its normal look.
  UISprite* sprite = Sprite(parent, name, spriteName, size);
  auto* button = sprite->gameObject()->AddComponent<UIButton>();
  if (onClick) EventDelegate::Add(button->onClick, std::move(onClick));
  return button;
}

UIButton* Button(Parent parent, const std::string& name, const std::string& spriteName,
                 EventDelegate::Callback onClick) {
  return Button(parent, name, spriteName, {}, std::move(onClick));
}

UIToggle* Toggle(Parent parent, const std::string& name, const std::string& backSprite, const std::string& checkSprite,
                 bool on, std::function<void(bool)> onChange) {
  UISprite* back = Sprite(parent, name, backSprite);
  UISprite* check = Sprite(back, "Checkmark", checkSprite);
  // The toggle may have woken inside AddComponent, before it knew its check
  // mark, so the mark's look is set here rather than left to it.
  check->SetAlpha(on ? 1.0f : 0.0f);
  auto* toggle = back->gameObject()->AddComponent<UIToggle>();
  toggle->activeSprite = check;
  toggle->startsActive = on;
  // Runs while `onChange` is not yet in the list, so the starting value cannot reach the caller's
  // callback.
  toggle->Set(on, false);
  // The list lives in the toggle, so the toggle outlives every call of it.
  if (onChange) EventDelegate::Add(toggle->onChange, [toggle, onChange] { onChange(toggle->value()); });
  return toggle;
}

// The grid's offset puts the top edge of the first row on the top edge of the view: with a view
// 300 tall and rows of 60, the centre is at y (300 - 60) / 2 = 120 and the row's top at 150, half
// the view's height.
ui::ScrollList ScrollList(Parent parent, const std::string& name, Vector2Int viewSize, int rowHeight) {
  GameObject* list = Child(parent, name);
  UIPanel* outer = PanelAbove(list->transform());

  // A sibling of the view, not its child, so it stays in place when the view's object moves and is
  // not cut by its clipping.
  GameObject* background = Child(list, "Background");
  TouchArea(background, viewSize.x, viewSize.y);

  GameObject* viewObject = Child(list, "View");
  auto* panel = viewObject->AddComponent<UIPanel>();
  panel->SetDepth(outer ? outer->depth() + 1 : 1);
  panel->clipping = Clipping::SoftClip;
  panel->baseClipRegion = Vector4(0, 0, static_cast<float>(viewSize.x), static_cast<float>(viewSize.y));
  auto* view = viewObject->AddComponent<UIScrollView>();
  view->movement = UIScrollView::Movement::Vertical;
  view->disableDragIfFits = true;
  background->AddComponent<UIDragScrollView>()->scrollView = view;

  // The first row's centre half a row below the view's top edge.
  GameObject* rows = Child(viewObject, "Grid", {0, (viewSize.y - rowHeight) / 2.0f, 0});
  auto* grid = rows->AddComponent<UIGrid>();
  grid->arrangement = UIGrid::Arrangement::Vertical;
  grid->cellWidth = static_cast<float>(viewSize.x);
  grid->cellHeight = static_cast<float>(rowHeight);
  return {view, grid};
}

}  // namespace Make
}  // namespace engine::ui
