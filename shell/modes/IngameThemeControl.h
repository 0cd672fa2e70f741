#pragma once
// IngameThemeControl: shows the objects of the in-game theme of the current
// level and follows it through ChangeCurLevelID once Init has run. Each theme
// entry names the level it belongs to; a level without an entry shows none.

#include <vector>

#include "foundation/data/Value.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "shell/core/GameEventType.h"

class IngameThemeControl : public engine::Behaviour {
 public:
  struct ThemeInfo {
    /// The level id the entry belongs to (the lookup key).
    int stageType = -1;
    std::vector<engine::Ref<engine::GameObject>> objs;  // weak
    engine::Ref<engine::ui::UILabel> lblBestMove;        // weak
    engine::Ref<engine::ui::UILabel> lblCurMove;         // weak
  };

  std::vector<ThemeInfo> themeInfos;
  int stageType = -1;

  /// Subscribes to the game events and switches to the stored current level.
  void Init();
  /// Hides the objects of every theme, then shows those of `type`'s entry.
  void SetTheme(int type);
  /// The first entry for `type`, or null.
  const ThemeInfo* GetThemeInfo(int type) const;
  /// The labels of the current theme, or null when it has no entry.
  engine::ui::UILabel* GetLabel_BestMove() const;
  engine::ui::UILabel* GetLabel_CurMove() const;

  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);
};
