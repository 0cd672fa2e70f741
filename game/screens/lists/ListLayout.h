#pragma once
// The pooled lists of the level and stage views as their builders make them:
// a clipped, vertically scrolling panel with a wrap content, the list's
// component and its row template; and the row templates themselves.

#include <string>

#include "game/screens/cats/LevelCatImageList.h"
#include "game/screens/lists/CustomWrapContent.h"
#include "game/screens/lists/ScrollViewBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

namespace ListLayout {

/// A list view of `view` units centred at (0, y) under `parent`, rows `row` tall from `rowTemplate`.
template <class List>
List* Make(engine::GameObject* parent, const std::string& name, engine::Vector2Int view, int row, float y,
           const std::string& rowTemplate) {
  namespace Make = engine::ui::Make;
  engine::GameObject* root = Make::Child(parent, name, {0, y, 0});
  auto* panel = Make::Child(root, "Clip")->AddComponent<engine::ui::UIPanel>();
  panel->SetDepth(2);
  panel->clipping = engine::ui::Clipping::SoftClip;
  panel->clipSoftness = {0, 0};
  panel->baseClipRegion = engine::Vector4(0, 0, static_cast<float>(view.x), static_cast<float>(view.y));
  auto* scroll = panel->gameObject()->AddComponent<engine::ui::UIScrollView>();
  scroll->movement = engine::ui::UIScrollView::Movement::Vertical;
  scroll->contentPivot = engine::ui::Pivot::Top;
  engine::GameObject* content = Make::Child(panel, "Content", {0, view.y / 2.0f - row / 2.0f, 0});
  auto* wrap = content->AddComponent<CustomWrapContent>();
  wrap->itemSize = row;
  auto* list = root->AddComponent<List>();
  list->scrollView = scroll;
  list->wrapContent = wrap;
  list->itemTemplate = rowTemplate;
  return list;
}

/// Registers the rows of the level lists and the stage pages.
void RegisterTemplates();

/// Gives `list` columns x rows places for cat thumbnails `size` units across,
/// filled row by row from the top left and centred on the list's object. Each
/// place shows the cat's picture when owned, else the same picture darkened.
void CatPlaces(LevelCatImageList* list, int columns, int rows, int size);

}  // namespace ListLayout
