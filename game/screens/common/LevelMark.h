#pragma once
// The mark of the game view that tells a home level from a travel one.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UISprite.h"

class LevelMark : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UISprite> iconLevel;  // weak: shown for home levels
  engine::Ref<engine::ui::UISprite> icon;       // weak: shown for the others

  /// Shows the icon of the current level's kind; called when a puzzle is built.
  void Set();
};
