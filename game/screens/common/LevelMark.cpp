#include "game/screens/common/LevelMark.h"

#include "game/manager/GameManager.h"
#include "platform/engine/GameObject.h"
#include "shell/storage/UserStorage.h"

void LevelMark::Set() {
  const bool levelMode = GameManager::IsLevelMode(UserStorage::CurLevelID());
  if (iconLevel) iconLevel->gameObject()->SetActive(levelMode);
  if (icon) icon->gameObject()->SetActive(!levelMode);
  engine::Ref<engine::ui::UISprite> shown = levelMode ? iconLevel : icon;
  // Which artwork each kind carries is not decided yet, so the mark stays blank.
  if (shown) shown->SetSpriteName("");
}
